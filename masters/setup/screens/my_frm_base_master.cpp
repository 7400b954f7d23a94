/*
 * Edits one code table at a time in a grid: choosing a table in the list first settles pending
 * edits, then loads its lines, and a successful save empties the grid and leaves no table chosen.
 * The methods share m_CurrentTable and m_Modified. An empty m_CurrentTable makes loading, saving
 * and printing return at once; m_Modified decides whether the user is asked before switching
 * tables or closing. The list's index is moved here only with its signals blocked, so
 * OnTableChanged is not entered again from its own work.
 */
#include "masters/setup/screens/my_frm_base_master.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/print_runner.h"
#include "masters/setup/core/code_table_text.h"
#include "masters/setup/core/code_tables.h"
#include "masters/setup/screens/dlg_import_export.h"
#include "platform/admin/sample_company_tables.h"
#include "platform/core/message_service.h"
#include "platform/core/running_number.h"
#include "platform/ui/input_list_wnd.h"

namespace {

constexpr int kBaseMasterTemplate = 10773;
constexpr int kBaseMasterGridId = 1;
constexpr int kCodeColumn = 0;
constexpr int kNameColumn = 1;
const QColor kBaseMasterLineColor(236, 236, 255);
const QString kRowOrderColumn = QStringLiteral("RowOrder");
const QString kMasterLayout = QStringLiteral("mstfom.kfm");

// Joins codes for a message, so 01 and 07 read "01, 07"; SaveTable also passes it row numbers
// already turned into text.
QString codeList(const QStringList& codes) { return codes.join(QStringLiteral(", ")); }

}  // namespace

CMyFrmBaseMaster::CMyFrmBaseMaster(QWidget* parent, const QString& sampleFolder)
    : CMyBaseFormView(kBaseMasterTemplate, parent),
      m_SampleFolder(sampleFolder.isEmpty() ? kSampleCompanyFolder : sampleFolder),
      m_Grid(new CKInputListWnd(this)),
      m_TableList(new QComboBox(this))
{
    FormTitle = AppText("53000");
    m_Grid->setObjectName(QString::number(kBaseMasterGridId));
    m_Grid->SetLineColor(kBaseMasterLineColor);
    // A line the grid removed would stay in the table: erasing the code deletes a row.
    m_Grid->SetUserCanDeleteRows(false);
    // Keys pressed in the grid go to its inner view, not to this form, so eventFilter has to watch
    // that view.
    m_Grid->view()->installEventFilter(this);
    // Added rows and changed cells mark the table as modified; other notifications leave the flag
    // alone. ImportText and OnCopyLineAbove set the flag themselves.
    connect(m_Grid, &CKInputListWnd::notify, this, [this](int code, int, int) {
        if (code == kGridRowAdded || code == kGridCellChanged)
            m_Modified = true;
    });
    m_TableList->setObjectName(QString::number(kBaseMasterTableList));
    connect(m_TableList, &QComboBox::currentIndexChanged, this, [this] { OnTableChanged(); });

    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("!CODE_TABLES_SELECT$Select:"), this));
    band->addWidget(m_TableList, 1);
    // A click goes through onCommand with the button's id, so a button and a menu command for the
    // same task share one path.
    const auto addButton = [this, band](int id, const char* caption) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::number(id));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { onCommand(id); });
        band->addWidget(button);
        return button;
    };
    addButton(kBaseMasterImportExport, "!CODE_TABLES_IMPORT_EXPORT$Import/Export");
    addButton(kBaseMasterSave, "!CODE_TABLES_F11_SAVE$F11=Save");
    addButton(kBaseMasterPrint, "!CODE_TABLES_PRINT$Print");
    addButton(kBaseMasterClose, "!CODE_TABLES_CLOSE$Close");
    // The button stays hidden, yet its id still works in onCommand, and F5 calls LoadExamples
    // through OnFormKey.
    addButton(kBaseMasterExamples, "!CODE_TABLES_F5_EXAMPLES$F5=Examples")->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(band);
    layout->addWidget(m_Grid, 1);
}

void CMyFrmBaseMaster::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    m_TableNames.clear();
    m_Grid->AddColumn(kCodeColumn, AppText("CODE"), 150, kGridText);
    m_Grid->AddColumn(kNameColumn, AppText("CODE_TABLES_NAME"), 450, kGridText);
    // Shadow column 0 carries the RowOrder of each loaded line beside the two visible columns;
    // LoadTable fills it and SaveTable hands it back with the line.
    m_Grid->InsertShadowColumn(0, kRowOrderColumn);
    // A combo box selects its first item by itself when it was empty. Blocking signals through the
    // fill and the reset to -1 keeps that from loading a table the user did not choose.
    const QSignalBlocker quiet(m_TableList);
    for (const CCodeTable& table : CodeTables())
        AddTable(CodeTableText(table), QLatin1String(table.Table));
    m_TableList->setCurrentIndex(-1);
}

// Text and table name are appended together, so an index in the list is also the index in
// m_TableNames. Both lookups, in OnTableChanged and ShowTableChoice, depend on this.
void CMyFrmBaseMaster::AddTable(const QString& text, const QString& table)
{
    const QSignalBlocker quiet(m_TableList);
    m_TableList->addItem(text);
    m_TableNames << table;
}

// Shows a choice without loading it. A name that is not in m_TableNames gives index -1, which
// leaves the list with nothing chosen.
void CMyFrmBaseMaster::ShowTableChoice(const QString& table)
{
    const QSignalBlocker quiet(m_TableList);
    m_TableList->setCurrentIndex(int(m_TableNames.indexOf(table)));
}

// Answering no also returns true: the edits stay in the grid with m_Modified still set, and the
// caller goes on to replace or close them. Answering yes runs SaveTable, which on success clears
// m_CurrentTable and the list's choice.
bool CMyFrmBaseMaster::SaveChangesFirst()
{
    if (!m_Modified || !AskYesNo(AppText("CODE_TABLES_SAVE_CHANGES").arg(m_CurrentTable)))
        return true;
    return SaveTable();
}

void CMyFrmBaseMaster::OnTableChanged()
{
    // Taken before SaveChangesFirst, because a successful save sets the list back to no choice and
    // the new selection would be lost.
    const QString chosen = m_TableNames.value(m_TableList->currentIndex());
    const QString previous = m_CurrentTable;
    if (!SaveChangesFirst()) {
        ShowTableChoice(previous);  // the refused changes stay on the screen to be mended
        return;
    }
    m_CurrentTable = chosen;
    // Puts the new choice back in the list after a save has cleared it.
    ShowTableChoice(chosen);
    // LoadTable returns at once for an empty name, so the old table's lines and the modified flag
    // have to be cleared here.
    if (chosen.isEmpty()) {
        m_Grid->DeleteAllRows();
        m_Modified = false;
    }
    LoadTable();
}

void CMyFrmBaseMaster::LoadTable()
{
    if (m_CurrentTable.isEmpty())
        return;
    m_Grid->DeleteAllRows();
    QList<CCodeLine> lines;
    LoadCodeTable(App().MainDataSource, m_CurrentTable, lines);
    // Reset before the check for no lines, so a table without rows also starts as unmodified.
    m_Modified = false;
    if (lines.isEmpty())
        return;
    setWindowTitle(AppText("CODE_TABLES_TITLE").arg(m_CurrentTable).arg(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        m_Grid->SetData(lines[row].Code, kCodeColumn, row);
        m_Grid->SetData(lines[row].Name, kNameColumn, row);
        m_Grid->SetShadowData(lines[row].RowOrder, 0, row);
    }
    m_Grid->Select(kCodeColumn, 0);
    m_Grid->setFocus();
}

// Writes the whole grid to m_CurrentTable. Each refusal returns before the grid is cleared, so the
// user's lines stay on the screen with m_CurrentTable and m_Modified unchanged. With no table
// chosen there is nothing to write and the answer is true.
bool CMyFrmBaseMaster::SaveTable()
{
    if (m_CurrentTable.isEmpty())
        return true;
    // Moving the selection takes in a cell still being edited; without it the loop below would
    // read that cell's old text.
    m_Grid->Select(kCodeColumn, 0);
    QList<CCodeLine> lines;
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row)
        lines.append({m_Grid->GetData(kCodeColumn, row).trimmed(), m_Grid->GetData(kNameColumn, row).trimmed(),
                      m_Grid->GetShadowData(0, row)});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CCodeSaveResult result =
        SaveCodeTable(App().MainDataSource, m_CurrentTable, lines,
                      AppText("53000").remove(QLatin1Char('&')) + QLatin1Char(':') + m_CurrentTable, kCmdCodeTables);
    QApplication::restoreOverrideCursor();
    // Repeated codes and codes in use are tested before the general failure, so the user sees
    // which codes stopped the save instead of only the error text.
    if (!result.Repeated.isEmpty()) {
        ShowMessage(AppText("CODE_TABLES_CODE_TWICE") + QLatin1Char('\n') + codeList(result.Repeated));
        return false;
    }
    if (!result.InUse.isEmpty()) {
        ShowMessage(AppText("CODE_TABLES_CODE_IN_USE") + QLatin1Char('\n') + codeList(result.InUse));
        return false;
    }
    if (!result.Saved) {
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + result.Error);
        return false;
    }
    if (!result.Skipped.isEmpty()) {
        QStringList rows;
        for (int row : result.Skipped)
            rows << QString::number(row + 1);
        ShowMessage(AppText("CODE_TABLES_LINES_SKIPPED") + QLatin1Char('\n') + codeList(rows));
    }
    // The status text is looked up by m_CurrentTable, so it must come before that name is cleared
    // below.
    ShowSavedStatus(m_TableList->itemText(int(m_TableNames.indexOf(m_CurrentTable))));
    m_Grid->DeleteAllRows();
    ShowTableChoice({});
    m_Modified = false;
    m_CurrentTable.clear();
    return true;
}

int CMyFrmBaseMaster::RunDialog(QDialog& dialog) { return m_Runner ? m_Runner(dialog) : dialog.exec(); }

void CMyFrmBaseMaster::OnImportExport()
{
    CDlgImportExport dialog(this);
    if (RunDialog(dialog) != QDialog::Accepted || dialog.Path().isEmpty())
        return;
    if (dialog.Chosen() == CDlgImportExport::Export)
        ExportText(dialog.Path());
    else
        ImportText(dialog.Path());
}

// Writes what the grid shows, unsaved edits included. Unlike SaveTable it does not trim the cells,
// and the row order is left empty.
void CMyFrmBaseMaster::ExportText(const QString& path)
{
    m_Grid->Select(kCodeColumn, 0);  // takes the cell being edited
    QList<CCodeLine> lines;
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row)
        lines.append({m_Grid->GetData(kCodeColumn, row), m_Grid->GetData(kNameColumn, row), {}});
    if (!ExportCodeText(path, lines))
        ShowMessage(AppText("CODE_TABLES_NOT_WRITTEN") + QLatin1Char('\n') + path);
}

void CMyFrmBaseMaster::ImportText(const QString& path)
{
    // The file is read into a separate list first, so a failed read leaves the grid's lines as
    // they were.
    QList<CCodeLine> lines;
    if (!ImportCodeText(path, lines)) {
        ShowMessage(AppText("CODE_TABLES_NOT_READ"));
        return;
    }
    m_Grid->DeleteAllRows();
    for (int row = 0; row < lines.size(); ++row) {
        m_Grid->SetData(lines[row].Code, kCodeColumn, row);
        m_Grid->SetData(lines[row].Name, kNameColumn, row);
    }
    // New lines that no save has stored yet.
    m_Modified = m_Modified || !lines.isEmpty();
}

// Replaces the stored tables after the user agrees. When codes are in use or the load fails, it
// returns before LoadTable, so the grid keeps its lines and m_Modified.
void CMyFrmBaseMaster::LoadExamples()
{
    if (!AskYesNo(AppText("USE_DATAEXAMPLE_DELETEOLEDTA")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList inUse;
    QString error;
    const bool loaded = LoadExampleCodeTables(App().MainDataSource, m_SampleFolder, &inUse, &error);
    // The wait cursor is taken off before a message box can open.
    QApplication::restoreOverrideCursor();
    if (!inUse.isEmpty()) {
        ShowMessage(AppText("CODE_TABLES_EXAMPLES_IN_USE") + QLatin1Char('\n') + codeList(inUse));
        return;
    }
    if (!loaded) {
        ShowMessage(AppText("MSG_SAVE_FAILED") + QLatin1Char('\n') + error);
        return;
    }
    ShowMessage(AppText("SETUP_COMPLETE"));
    // The grid's lines name rows that are gone: a later save must not write through them.
    LoadTable();
}

void CMyFrmBaseMaster::OnCopyLineAbove()
{
    const int row = m_Grid->GetSelectedRow();
    // Covers both no selected row and the first row, which has no line above it.
    if (row <= 0)
        return;
    QString code = m_Grid->GetData(kCodeColumn, row - 1);
    // Steps the code in place and answers false when it cannot. The test comes before the first
    // SetData, so a refusal leaves the selected line unchanged.
    if (!XHighRunning(code)) {
        ShowMessage(AppText("CODE_TABLES_CANNOT_RUN"));
        return;
    }
    m_Grid->SetData(code, kCodeColumn, row);
    m_Grid->SetData(m_Grid->GetData(kNameColumn, row - 1), kNameColumn, row);
    m_Modified = true;
}

// Only TRANS_NAME is replaced, by the chosen table's text in the list; another name comes back as
// it was given.
QString CMyFrmBaseMaster::GetPrintVariable(const QString& name) const
{
    return name == QLatin1String("TRANS_NAME") ? m_TableList->currentText() : name;
}

int CMyFrmBaseMaster::FillPrintTable(CKXTableItem* table) const
{
    // Emptied first so that rows from an earlier fill are not printed again.
    table->clearRows();
    for (int row = 0; row < m_Grid->GetRecordCount(); ++row) {
        table->InsertData(QStringLiteral("CODE"), m_Grid->GetData(kCodeColumn, row));
        table->InsertData(QStringLiteral("NAME"), m_Grid->GetData(kNameColumn, row));
        table->AddNewRow();
    }
    return 1;
}

void CMyFrmBaseMaster::OnPrint(bool toPrinter)
{
    if (m_CurrentTable.isEmpty())
        return;
    // m_PrintForm is a member and still holds the layout of an earlier print, so it is emptied
    // before the file is read again.
    m_PrintForm.DeleteContents();
    if (!m_PrintForm.GetFileData(QDir(App().GetFormFolder()).filePath(kMasterLayout))) {
        ShowMessage(m_PrintForm.LastError());
        return;
    }
    const int rows = m_Grid->GetRecordCount();
    // At least 1, since the page count below divides by it.
    const int perPage = qMax(1, m_PrintForm.GetItemPerPage());
    // Rounds the page count up: 45 rows at 20 per page give (45 + 19) / 20 = 3 pages. An empty
    // grid gives 0, raised to 1 so that one page still prints.
    m_PrintForm.AddDocProperty(qMax(1, (rows + perPage - 1) / perPage), 0, rows);
    CPrintJob job;
    job.pageCount = m_PrintForm.PageTotal();
    job.title = FormTitle;
    job.printPages = [this](QPagedPaintDevice& device, int fromPage, int toPage) {
        // The callbacks capture nothing and get the form back from the owner pointer, which is the
        // this passed to PrintJob below.
        const auto variable = [](void* owner, const QString& name, unsigned) {
            return static_cast<CMyFrmBaseMaster*>(owner)->GetPrintVariable(name);
        };
        const auto table = [](void* owner, CKXTableItem* item, const QString&) {
            return static_cast<CMyFrmBaseMaster*>(owner)->FillPrintTable(item);
        };
        const auto nextDoc = [](void*, int) { return 1; };
        return m_PrintForm.PrintJob(device, this, variable, table, nextDoc, fromPage, toPage);
    };
    if (toPrinter)
        PrintRunner().print(this, job, true);
    else
        PrintRunner().preview(this, job);
}

// The form stays open when a wanted save is refused, so the lines can be mended.
void CMyFrmBaseMaster::OnCloseButton()
{
    if (SaveChangesFirst())
        CloseFormFrame();
}

bool CMyFrmBaseMaster::onCommand(int id)
{
    switch (id) {
    case kBaseMasterImportExport:
        OnImportExport();
        return true;
    case kBaseMasterSave:
    case kCmdRecSave:
        SaveTable();
        return true;
    case kBaseMasterPrint:
    case kCmdFilePrintPreview:
        OnPrint(false);
        return true;
    case kCmdPrint:
    case kCmdFilePrint:
        OnPrint(true);
        return true;
    case kBaseMasterClose:
        OnCloseButton();
        return true;
    case kBaseMasterExamples:
        LoadExamples();
        return true;
    default:
        return CMyBaseFormView::onCommand(id);
    }
}

bool CMyFrmBaseMaster::OnFormKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        OnCopyLineAbove();
        return true;
    case Qt::Key_F5:
        LoadExamples();
        return true;
    case Qt::Key_F11:
        SaveTable();
        return true;
    default:
        return false;
    }
}

// Returning true keeps a handled key from the grid; other keys and events go on to the base class.
bool CMyFrmBaseMaster::eventFilter(QObject* watched, QEvent* event)
{
    // The grid would take F2 to start an edit: the form's keys come first.
    if (watched == m_Grid->view() && event->type() == QEvent::KeyPress &&
        OnFormKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return CMyBaseFormView::eventFilter(watched, event);
}

// Handles the same keys when the focus is outside the grid's view, for example in the table list.
void CMyFrmBaseMaster::keyPressEvent(QKeyEvent* event)
{
    if (OnFormKey(event->key()))
        event->accept();
    else
        CMyBaseFormView::keyPressEvent(event);
}
