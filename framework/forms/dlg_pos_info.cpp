/*
 * Shows tab-separated texts as a flat list and exports the same rows to a file. OnInitDialog turns
 * the public members into the title, note, count, columns and items, so the caller has to fill
 * them before the dialog runs. Later changes to m_Rows do not reach the list, yet OnExport reads
 * the titles and rows from the members again, together with the cell count that the listing left
 * in m_FieldCount.
 */
#include "framework/forms/dlg_pos_info.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/pos_info_list.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/fit_columns.h"

namespace {

QPushButton* posInfoButton(const QString& caption, int id, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // The id becomes the object name, which is how Control finds the button.
    b->setObjectName(QString::number(id));
    return b;
}

// The number a width text begins with, as the caller's widths are read: "80,200" is 80.
int leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    // A text that is empty or starts with no digit, such as "-5", gives 0, because toInt returns 0
    // for an empty string.
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed.at(end).isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

}  // namespace

CDlgPosInfo::CDlgPosInfo(QWidget* parent)
    : CMyBaseDialog(kPosInfoTemplate, parent),
      m_List(new QTreeWidget(this)),
      m_NoteLabel(new QLabel(this)),
      m_Count(new QLabel(this)),
      m_Export(posInfoButton(QStringLiteral("!EXPORT$Export"), kPosInfoExport, this)),
      m_Cancel(posInfoButton(QStringLiteral("!IDCANCEL$Cancel"), kPosInfoCancel, this))
{
    m_List->setObjectName(QString::number(kPosInfoList));
    m_List->setRootIsDecorated(false);
    m_List->setColumnCount(0);
    // The header stays hidden until SetUpColumns has titles to put in it.
    m_List->header()->hide();
    m_Count->setObjectName(QString::number(kPosInfoCount));
    m_Export->setDefault(true);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Count, 1);
    buttons->addWidget(m_Export);
    buttons->addWidget(m_Cancel);
    m_NoteLabel->setWordWrap(true);
    m_NoteLabel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_NoteLabel);
    layout->addWidget(m_List, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    resize(700, 330);

    connect(m_Export, &QPushButton::clicked, this, &CDlgPosInfo::OnExport);
    connect(m_Cancel, &QPushButton::clicked, this, &CDlgPosInfo::reject);
}

// Searches the children by object name; an id that no child carries gives null.
QWidget* CDlgPosInfo::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

bool CDlgPosInfo::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // If the titles or widths are empty this shows a message and returns, and the rest of the
    // setup still runs.
    SetUpColumns();
    setWindowTitle(m_Caption);
    m_NoteLabel->setText(m_Note);
    m_NoteLabel->setVisible(!m_Note.isEmpty());
    m_Count->setText(QString::number(m_Rows.size()));
    for (const QString& row : m_Rows) {
        const QStringList cells = CutAtTabs(row);
        // Each row overwrites the count, so rows of 3 and then 2 cells leave 2. Without rows it
        // keeps its earlier value, 0 by default.
        m_FieldCount = int(cells.size());
        // The list takes ownership of the item and deletes it, so the pointer is not kept.
        new QTreeWidgetItem(m_List, cells);
    }
    return true;
}

void CDlgPosInfo::SetUpColumns()
{
    if (m_ColumnTitles.isEmpty() || m_ColumnWidths.isEmpty()) {
        ShowMessage(AppText("POSINFO_EMPTY_COLUMNS"));
        return;
    }
    const QStringList titles = CutAtTabs(m_ColumnTitles);
    const QStringList widths = CutAtTabs(m_ColumnWidths);
    m_List->setColumnCount(int(titles.size()));
    m_List->setHeaderLabels(titles);
    m_List->header()->show();
    for (int column = 0; column < titles.size(); ++column) {
        m_List->headerItem()->setTextAlignment(column, Qt::AlignCenter);
        // value() gives an empty text when there are fewer widths than titles, so the lookup stays
        // in range and that column is given width 0.
        m_List->setColumnWidth(column, leadingNumber(widths.value(column)));
    }
    KeepColumnsFitted(*m_List, *m_List->header());
    m_List->setAllColumnsShowFocus(true);
}

void CDlgPosInfo::OnExport()
{
    QString path =
        UiServices().saveFileName(this, AppText("POSINFO_EXPORT_TITLE"), folder(), AppText("POSINFO_TEXT_FILES"));
    // An empty path ends the export without a message and before a file is written.
    if (path.isEmpty())
        return;
    // The suffix is what follows the last dot: "list" becomes "list.txt", while "list.csv" stays
    // as chosen.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    QString error;
    if (ExportPosInfo(path, m_ColumnTitles, m_Rows, m_FieldCount, &error))
        ShowMessage(AppText("POSINFO_EXPORT_DONE"));
    else
        ShowMessage(AppText("POSINFO_EXPORT_FAILED").arg(error));
}
