/*
 * Shows a key's document groups in a two-column grid with the number format in a field below, and
 * hands both to the load and save functions of the core. LoadConfig and ClearConfig fill the
 * widgets through Show, and Config reads them back, so SaveConfig stores what the page holds at
 * that moment. A missing format appears as one blank, which SaveDocFormat trims away again.
 */
#include "masters/setup/screens/dlg_doc_format.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kDocFormatTemplate = 10776;
constexpr int kDocFormatField = 10303;
constexpr int kGroupCodeWidth = 100;
// The code column's 100 and 42 more; resizeEvent gives the name column what remains.
constexpr int kGroupGridReserved = 142;
const QColor kDocGridLineColor(236, 255, 245);
// A cleared page shows one blank as the format.
const QString kBlankFormat = QStringLiteral(" ");

}  // namespace

CDlgDocFormat::CDlgDocFormat(QWidget* parent)
    : CMyBaseDialog(kDocFormatTemplate, parent), m_Grid(new CKInputListWnd(this)), m_Format(new QLineEdit(this))
{
    m_Grid->setObjectName(QStringLiteral("1"));
    m_Grid->SetLineColor(kDocGridLineColor);
    m_Grid->AddColumn(0, AppText("TC_COL_GROUP"), kGroupCodeWidth, kGridText);
    m_Grid->AddColumn(1, AppText("TC_COL_GROUP_NAME"), kGroupCodeWidth, kGridText);
    m_Format->setObjectName(QString::number(kDocFormatField));
    auto* example = new QLabel(AppText("TC_DOC_EXAMPLE"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(AppText("TC_DOC_GROUPS"), this));
    layout->addWidget(m_Grid, 1);
    layout->addWidget(new QLabel(AppText("TC_DOC_FORMAT"), this));
    layout->addWidget(m_Format);
    layout->addWidget(example);
    // The page starts in the state that a later clear brings back, blank format included.
    ClearConfig();
}

void CDlgDocFormat::Show(const CDocFormatConfig& config)
{
    // Rows of the configuration shown before would otherwise remain below a shorter one.
    m_Grid->DeleteAllRows();
    for (int row = 0; row < config.Groups.size(); ++row) {
        m_Grid->SetData(config.Groups[row].GoupCode, 0, row);
        m_Grid->SetData(config.Groups[row].GoupDesc, 1, row);
    }
    m_Format->setText(config.DocFormat);
}

void CDlgDocFormat::LoadConfig(const QString& key)
{
    CDocFormatConfig config;
    LoadDocFormat(App().MainDataSource, key, config);
    if (config.DocFormat.isEmpty())
        config.DocFormat = kBlankFormat;
    Show(config);
}

void CDlgDocFormat::ClearConfig()
{
    CDocFormatConfig blank;
    blank.DocFormat = kBlankFormat;
    Show(blank);
}

CDocFormatConfig CDlgDocFormat::Config() const
{
    CDocFormatConfig config;
    config.DocFormat = m_Format->text();
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row)
        config.Groups << CDocGroupLine{m_Grid->GetData(0, row), m_Grid->GetData(1, row)};
    return config;
}

bool CDlgDocFormat::SaveConfig(const QString& key) { return SaveDocFormat(App().MainDataSource, key, Config()); }

void CDlgDocFormat::resizeEvent(QResizeEvent* event)
{
    CMyBaseDialog::resizeEvent(event);
    // A grid 500 wide leaves 358 for the name column; at 142 or less the column still gets a width
    // of 1.
    m_Grid->SetColumnWidth(1, qMax(1, m_Grid->width() - kGroupGridReserved));
}

void CDlgDocFormat::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the page inside its form.
    if (event->key() == Qt::Key_Escape) {
        // An accepted key event does not travel on to the parent widget, so the enclosing form
        // does not receive it either.
        event->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
