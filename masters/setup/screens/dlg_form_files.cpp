/*
 * Edits the form files of a key: one for the slip, one for the withholding tax and a list of
 * general ones. A search in either field or a pick in the grid ends in PickAt, which offers the
 * files of the form folder in a popup placed by the asking field or cell and answers the chosen
 * name. Show and Config carry a CFormFilesConfig to and from the widgets for loading, clearing and
 * saving.
 */
#include "masters/setup/screens/dlg_form_files.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

#include "framework/core/app_context.h"
#include "masters/setup/core/form_file_list.h"
#include "platform/core/ui_services.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kFormFilesTemplate = 10775;
constexpr int kFormGridMargin = 42;
const QColor kFormGridLineColor(236, 255, 245);

// Only the corner needs mapping, as the size is the same in both systems. The popup is placed
// against the screen's geometry, hence global coordinates.
QRect GlobalRect(const QWidget* widget, const QRect& local)
{
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

}  // namespace

CDlgFormFiles::CDlgFormFiles(QWidget* parent)
    : CBaseDialog(kFormFilesTemplate, parent),
      m_Slip(new CKMergeEdit(this)),
      m_WTax(new CKMergeEdit(this)),
      m_Grid(new CKInputListWnd(this))
{
    auto* fields = new QGridLayout;
    int row = 0;
    for (auto [edit, id, label] :
         {std::tuple{m_Slip, kFormSlip, "TC_SLIP_FORM"}, std::tuple{m_WTax, kFormWTax, "TC_WTAX_FORM"}}) {
        edit->setObjectName(QString::number(id));
        edit->InitialLink(nullptr, QString(), QStringLiteral("Code"), QString());
        fields->addWidget(new QLabel(AppText(label), this), row, 0);
        fields->addWidget(edit, row++, 1);
        // The lambda keeps its own copy of the pointer, so each field receives its own choice.
        // Capturing a structured binding like this needs C++20.
        connect(edit, &CKMergeEdit::searchRequested, this, [this, edit] {
            QString chosen;
            if (PickFormFile(chosen, edit))
                edit->SetData(chosen);
        });
    }
    fields->addWidget(new QLabel(AppText("TC_GENERAL_FORMS"), this), row, 0, 1, 2);

    m_Grid->setObjectName(QStringLiteral("1"));
    m_Grid->SetLineColor(kFormGridLineColor);
    m_Grid->AddColumn(0, AppText("TC_COL_FORM_FILE"), 200, kGridPick);
    connect(m_Grid, &CKInputListWnd::notify, this, [this](int code, int column, int row) {
        if (code != kGridPickRequested)
            return;
        QTableView* view = m_Grid->view();
        // visualRect answers in the coordinates of the viewport, so the viewport, not the view,
        // must do the mapping; otherwise the headers would shift the popup. A negative column
        // would give an invalid index and an empty rectangle, hence the lower bound of 0.
        const QRect cell = view->visualRect(view->model()->index(row, qMax(0, column)));
        QString chosen;
        if (PickAt(chosen, GlobalRect(view->viewport(), cell)))
            m_Grid->SetData(chosen, 0, row);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_Grid, 1);
}

// Any id other than kFormSlip gives the withholding-tax field.
CKMergeEdit* CDlgFormFiles::Field(FormFilesField id) const { return id == kFormSlip ? m_Slip : m_WTax; }

bool CDlgFormFiles::PickFormFile(QString& chosen, QWidget* asking)
{
    chosen.clear();
    // Without an asking widget the popup goes to the one that has the focus; with neither there is
    // nowhere to place it, and the answer is false.
    QWidget* widget = asking ? asking : QApplication::focusWidget();
    if (!widget)
        return false;
    return PickAt(chosen, GlobalRect(widget, widget->rect()));
}

bool CDlgFormFiles::PickAt(QString& chosen, const QRect& asking)
{
    // Emptied before the popup opens, so a caller that gets false does not find an older name in
    // it.
    chosen.clear();
    const QStringList files = ListFormFiles(App().GetFormFolder());
    const QRect place = FormFilePopupRect(asking, int(files.size()), UiServices().screenGeometry());
    CKComboPopup popup(AppText("TC_FORM_FILE_NAME") + QStringLiteral(",X,") + QString::number(kFormFilePopupWidth));
    popup.SetEntries(files);
    // The height comes from the computed rectangle and has to be set before Popup, which is given
    // only the top left corner.
    popup.setFixedHeight(place.height());
    // A negative answer means that nothing was chosen; the callers in this class then leave the
    // field or cell as it was.
    if (popup.Popup(place.topLeft()) < 0)
        return false;
    chosen = popup.ChosenText();
    return true;
}

void CDlgFormFiles::Show(const CFormFilesConfig& config)
{
    m_Grid->DeleteAllRows();
    for (int row = 0; row < config.FormFiles.size(); ++row)
        m_Grid->SetData(config.FormFiles[row], 0, row);
    m_Slip->SetData(config.SlipFomName);
    m_WTax->SetData(config.WTaxFomName);
}

void CDlgFormFiles::LoadConfig(const QString& key)
{
    CFormFilesConfig config;
    LoadFormFiles(App().MainDataSource, key, config);
    Show(config);
}

void CDlgFormFiles::ClearConfig() { Show(CFormFilesConfig()); }

CFormFilesConfig CDlgFormFiles::Config() const
{
    CFormFilesConfig config;
    config.SlipFomName = m_Slip->GetData();
    config.WTaxFomName = m_WTax->GetData();
    // Empty rows are taken along here; SaveFormFiles leaves them out.
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row)
        config.FormFiles << m_Grid->GetData(0, row);
    return config;
}

bool CDlgFormFiles::SaveConfig(const QString& key) { return SaveFormFiles(App().MainDataSource, key, Config()); }

void CDlgFormFiles::resizeEvent(QResizeEvent* event)
{
    CBaseDialog::resizeEvent(event);
    // A grid 300 wide gives the single column 258; at 42 or less it still gets a width of 1.
    m_Grid->SetColumnWidth(0, qMax(1, m_Grid->width() - kFormGridMargin));
}

void CDlgFormFiles::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the page inside its form.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}
