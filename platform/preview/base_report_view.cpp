/*
 * Runs a report into a paged model and serves the screen, printer and export from that one model.
 * A run opens the data, declares the bands, lays the user's saved columns over them, sets the
 * paging and then lets the derived view add rows. Layout and colour changes are written to the
 * local store first and take effect by running the report again. The run flag is shared by the
 * fill, the progress dialog's Cancel and the guards against a second run.
 */
#include "platform/preview/base_report_view.h"

#include <QFileInfo>
#include <QPrinter>
#include <QVBoxLayout>

#include "platform/core/message_service.h"
#include "platform/core/private_file.h"
#include "platform/core/save_file_path.h"
#include "platform/core/ui_services.h"
#include "platform/core/ui_texts.h"
#include "platform/db/dates.h"
#include "platform/preview/dlg_report_layout.h"
#include "platform/preview/kx_rep_process_dlg.h"
#include "platform/preview/report_dialogs.h"
#include "platform/preview/report_screen.h"
#include "platform/report/report_export.h"
#include "platform/report/report_text_print.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kEmptyResultPosition = 10;
constexpr int kEmptyResultWeight = 700;  // bold

// Full page puts the painter's origin at the paper's edge rather than at the printable area, so
// margins are left to the layout.
void preparePrinter(QPrinter& printer, const CReportPageLayout& layout)
{
    printer.setFullPage(true);
    printer.setPageLayout(layout.pageLayout());
}

}  // namespace

CBaseReportView::CBaseReportView(QWidget* parent) : QWidget(parent), m_screen(new CReportScreen(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    // The handlers go through this object when called, so a derived view's overrides of these
    // virtuals are reached once it is constructed.
    m_model.SetPageCloseHandler([this] { OnAddPageSummery(); });
    m_screen->SetLinkHandler([this](int column, int level, const QString& text) { OnCallTrans(column, level, text); });
    // The three members are refilled in place by later runs, so their addresses hold for the life
    // of the view.
    m_screen->SetReport(&m_model, &m_layout, &m_heading);
}

CBaseReportView::~CBaseReportView() = default;

// The trailing unnamed parameter is accepted and ignored, as are those of AddColumn, AddRow and
// AddFreedomRow.
void CBaseReportView::InsertColumnData(int column, const QString& caption, int width, int align, int)
{
    m_model.InsertColumnData(column, caption, width, align);
}

void CBaseReportView::AddColumn(int indent, int) { m_model.AddColumn(indent); }

void CBaseReportView::InsertRowData(int column, QStringView text) { m_model.InsertRowData(column, text); }

void CBaseReportView::AddRow(const QString& links, int level, int summary, int weight, int, int, int)
{
    m_model.AddRow(links, level, summary, weight);
}

void CBaseReportView::InsertFreedomRowData(int position, const QString& text)
{
    m_model.InsertFreedomRowData(position, text);
}

void CBaseReportView::AddFreedomRow(int weight, int, int, int) { m_model.AddFreedomRow(weight); }

int CBaseReportView::OnReFilter()
{
    // A report asked for again while it fills (F5 while the progress dialog shows)
    // would reopen the rowset under the walk: the filling one goes on alone.
    if (m_bRunning || !ShowParameterDialog())
        return 0;
    return RunReport();
}

// Returns 1 when data was opened, and 0 both for an empty result, which still refills the report,
// and for a call refused during a run.
int CBaseReportView::RunReport()
{
    // Tested here as well as in OnReFilter, because refresh and the layout commands come straight
    // to this method.
    if (m_bRunning)
        return 0;
    const bool hasData = OpenReportData() != 0;
    fill(hasData);
    return hasData ? 1 : 0;
}

void CBaseReportView::AddEmptyResultRows()
{
    InsertFreedomRowData(kEmptyResultPosition,
                         UiText(QStringLiteral("REPORT_NOTHING_MATCHES"), QStringLiteral("No rows match")));
    AddFreedomRow(kEmptyResultWeight);
}

// The order matters: bands must exist before a layout can be laid over them, the page layout needs
// their number, and paging must be set before the first row because pages close while rows are
// added.
void CBaseReportView::fill(bool hasData)
{
    m_model.Clear();
    // The program's bands are declared either way: a saved layout is laid over them, so
    // that columns a newer program added still show.
    const bool userLayout = LoadUserDefine() != 0;
    DefaultData();
    if (!userLayout)
        AddDefaultHeaderItem();
    applyUserLayout();
    m_layout = CReportPageLayout(m_PrintSettings, int(m_model.bands().size()));
    m_model.SetPaging(m_layout.rowsPerPage(), m_pageFootRows);
    if (hasData) {
        m_bRunning = true;
        {
            // Cancel clears the flag through StopRun, and RunProcess has to notice it; nothing
            // here breaks off the walk. The inner block destroys the dialog before the flag is
            // cleared and the screen refreshed.
            CKXRepProcessDlg progress([this] { StopRun(); }, this);
            RunProcess(&progress);
        }
        m_bRunning = false;
    } else {
        AddEmptyResultRows();
    }
    m_screen->SetReport(&m_model, &m_layout, &m_heading);
}

// The heading is a snapshot taken during the fill: a changed remark or option in the settings
// reaches screen, print and PDF with the next run.
void CBaseReportView::AddDefaultHeaderItem()
{
    m_heading.company = GetPageVariable(QStringLiteral("COMPANY"), QString());
    m_heading.title = GetPageVariable(QStringLiteral("TITLE"), QString());
    m_heading.date = GetPageVariable(QStringLiteral("DATE"), QString());
    m_heading.remark = m_PrintSettings.Remark;
    m_heading.showDate = m_PrintSettings.parameter.showDate != 0;
    m_heading.showPageNumbers = m_PrintSettings.parameter.showPageNumbers != 0;
    m_heading.verticalLines = m_PrintSettings.parameter.verticalLines != 0;
}

// Names match in any letter case. PAGE and PAGES are worked out at the moment of the call, from
// the page on the screen and the pages closed so far in the model.
QString CBaseReportView::GetPageVariable(const QString& name, const QString& defaultText, int)
{
    const QString key = name.toUpper();
    if (key == QLatin1String("COMPANY"))
        return m_CompanyName;
    if (key == QLatin1String("TITLE"))
        return m_ReportTitle;
    if (key == QLatin1String("DATE")) {
        // In the company's year type, as every other date of the report.
        const QDateTime now = CurrentDateTime();
        const QString printed = UiText(QStringLiteral("REPORT_PRINT_DATE"), QStringLiteral("Printed %1"))
                                    .arg(dates::toDisplay(now.date(), CKMergeEdit::CompanyYearType()) + u' ' +
                                         now.toString(QStringLiteral("HH:mm")));
        if (m_PrintSettings.ReportUserName.isEmpty())
            return printed;
        // Both texts go into one arg call, so a percent sign with a digit inside the first is not
        // taken for a place marker.
        return UiText(QStringLiteral("REPORT_PRINTED_BY"), QStringLiteral("%1 by %2"))
            .arg(printed, m_PrintSettings.ReportUserName);
    }
    if (key == QLatin1String("PAGE"))
        return QString::number(GetCurrentPage());
    if (key == QLatin1String("PAGES"))
        return QString::number(GetPageCount());
    return defaultText;
}

// A null source switches user layouts off: loading finds nothing, and the layout and colour
// commands return at once.
void CBaseReportView::SetUserLayoutStore(CZDataSource* local, const QString& user)
{
    m_pLocalSource = local;
    m_UserName = user;
}

int CBaseReportView::LoadUserDefine()
{
    // Emptied first, so an early return leaves no layout of an earlier run for applyUserLayout to
    // find.
    m_userLayout = {};
    if (!m_pLocalSource || m_ReportKey.isEmpty() || m_PrintSettings.parameter.useProgramLayout)
        return 0;
    return LoadReportLayout(*m_pLocalSource, m_UserName, m_ReportKey, m_userLayout) && !m_userLayout.isEmpty();
}

CReportBandLayout CBaseReportView::programBand(int band) const
{
    CReportBandLayout layout;
    const auto& columns = m_model.bands()[size_t(band)].columns;
    for (size_t c = 0; c < columns.size(); ++c) {
        CReportLayoutColumn column;
        // The column's index in the program's declaration, which still identifies it after a user
        // layout has moved it elsewhere.
        column.column = int(c);
        column.caption = columns[c].caption;
        column.width = columns[c].width;
        column.align = columns[c].align;
        layout << column;
    }
    return layout;
}

// Records two layouts for each band, the program's and the one in effect, and changes the model
// just for bands with a saved layout. Both lists get an entry either way, so a band number indexes
// them alike.
void CBaseReportView::applyUserLayout()
{
    m_programBands.clear();
    m_shownBands.clear();
    for (int band = 0; band < int(m_model.bands().size()); ++band) {
        // Has to be read before SetBandLayout below replaces the model's columns with the user's.
        m_programBands.push_back(programBand(band));
        const auto saved = m_userLayout.bands.constFind(band);
        const bool hasSaved = saved != m_userLayout.bands.constEnd();
        m_shownBands.push_back(EffectiveBandLayout(m_programBands.back(), hasSaved ? &saved.value() : nullptr));
        if (!hasSaved)
            continue;
        std::vector<ReportColumn> columns;
        std::vector<int> sources;
        const CReportBandLayout& shown = m_shownBands.back();
        for (int place = 0; place < shown.size(); ++place) {
            const CReportLayoutColumn& column = shown[place];
            if (!column.shown)
                continue;
            columns.push_back(ReportColumn{column.caption, column.width, column.align, QColor(column.colour)});
            // Tells where a shown column takes its text from. A program column keeps its declared
            // index, so the report's InsertRowData calls need not know about the user's order. A
            // table column gets a slot above kOwnerSlot by its place, hidden columns counted: the
            // fourth column of the layout uses kOwnerSlot + 3 even if the second is hidden.
            sources.push_back(column.isTableColumn() ? CReportModel::kOwnerSlot + place : column.column);
        }
        m_model.SetBandLayout(band, std::move(columns), std::move(sources));
    }
}

void CBaseReportView::OnRepUserLayout()
{
    // The bands are recorded by a fill, so the command does nothing before the first run.
    if (!m_pLocalSource || m_ReportKey.isEmpty() || m_programBands.empty())
        return;
    // The detail band, the last the report declares.
    const int band = int(m_programBands.size()) - 1;
    CDlgReportLayout dialog(CReportLayoutEditor(m_programBands[size_t(band)], m_shownBands[size_t(band)],
                                                TableColumnsForLayout(m_UserDefineTable)),
                            this);
    if (!ReportDialogs().layout(dialog))
        return;
    const CReportLayoutEditor& editor = dialog.editor();
    CReportUserLayout layout;
    // Read from the store again rather than taken from m_userLayout, which is empty while the
    // options ask for the program's layout; saving that would lose the other bands' columns.
    LoadReportLayout(*m_pLocalSource, m_UserName, m_ReportKey, layout);
    if (editor.isReset())
        layout.bands.remove(band);
    else
        layout.bands[band] = editor.columns();
    // With no band left the stored entry is removed instead of saved empty. The report runs again
    // only when the store accepted the change.
    if (layout.isEmpty() ? ResetReportLayout(*m_pLocalSource, m_UserName, m_ReportKey)
                         : SaveReportLayout(*m_pLocalSource, m_UserName, m_ReportKey, layout))
        RunReport();
}

void CBaseReportView::OnRepColorCol()
{
    const int clicked = m_screen->SelectedColumn();
    if (!m_pLocalSource || m_ReportKey.isEmpty() || m_shownBands.empty() || clicked < 0)
        return;
    const int band = int(m_shownBands.size()) - 1;
    CReportBandLayout columns = m_shownBands[size_t(band)];
    // The clicked column counts the shown columns only.
    int place = -1;
    // Turns the clicked number into a place in the full list. With columns shown, hidden, shown
    // and a click on 1, the first is counted as 0, the hidden one is skipped without counting, and
    // the third matches, giving place 2.
    for (int p = 0, shown = 0; p < columns.size() && place < 0; ++p)
        if (columns[p].shown && shown++ == clicked)
            place = p;
    if (place < 0)
        return;
    QColor colour(columns[place].colour);
    if (!ReportDialogs().chooseColour(this, colour))
        return;
    columns[place].colour = colour.name();
    CReportUserLayout layout;
    LoadReportLayout(*m_pLocalSource, m_UserName, m_ReportKey, layout);
    // The whole band is stored, hidden columns included, so a band that had no saved layout gets
    // one from here on.
    layout.bands[band] = columns;
    if (SaveReportLayout(*m_pLocalSource, m_UserName, m_ReportKey, layout))
        RunReport();
}

void CBaseReportView::InsertOwnerRowData(const CZRowset* rowset, int level)
{
    InsertOwnerTexts(OwnerRowTexts(rowset, level));
}

QMap<int, QString> CBaseReportView::OwnerRowTexts(const CZRowset* rowset, int level) const
{
    if (!rowset || m_shownBands.empty())
        return {};
    // A level outside the bands falls to the nearest one: with three bands, level 7 uses band 2
    // and level -1 uses band 0.
    const size_t band = size_t(std::clamp(level, 0, int(m_shownBands.size()) - 1));
    return TableCellTexts(m_shownBands[band], *rowset);
}

void CBaseReportView::InsertOwnerTexts(const QMap<int, QString>& texts)
{
    // The keys must be places in the shown band, hidden columns counted, to meet the slots
    // applyUserLayout gave the table columns.
    for (auto it = texts.begin(); it != texts.end(); ++it)
        m_model.InsertRowData(CReportModel::kOwnerSlot + it.key(), it.value());
}

// The screen counts pages from 0, the toolbar and dialogs from 1; the commands below convert
// between the two.
int CBaseReportView::GetCurrentPage() const { return m_screen->CurrentPage() + 1; }

int CBaseReportView::GetPageCount() const { return m_model.pageCount(); }

void CBaseReportView::OnRepPrevPage() { m_screen->ShowPage(m_screen->CurrentPage() - 1); }

void CBaseReportView::OnRepNextPage() { m_screen->ShowPage(m_screen->CurrentPage() + 1); }

void CBaseReportView::OnRepFirstPage() { m_screen->ShowPage(0); }

void CBaseReportView::OnRepLastPage() { m_screen->ShowPage(GetPageCount() - 1); }

void CBaseReportView::OnRepGotoPage()
{
    const int page = ReportDialogs().askPage(this, GetCurrentPage(), GetPageCount());
    // Zero or less leaves the page as it is; an answer of 3 shows index 2.
    if (page > 0)
        m_screen->ShowPage(page - 1);
}

void CBaseReportView::OnRepExportData()
{
    if (!MayPrint())
        return RefusePrint();
    const QString path =
        UiServices().saveFileName(this, UiText(QStringLiteral("REPORT_EXPORT"), QStringLiteral("Export the report")),
                                  OfferedFilePath(m_ReportFolder, m_ReportTitle, QStringLiteral("pdf")),
                                  QStringLiteral("PDF (*.pdf);;CSV (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    // The typed suffix decides, not the filter picked in the dialog: anything but csv, even no
    // suffix, is written as PDF. CSV takes the rows alone, without page layout or heading.
    const bool written = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
                             ? ExportReportCsv(m_model, path, &error)
                             : ExportReportPdf(m_model, m_layout, m_heading, path, &error);
    if (!written)
        ShowMessage(
            UiText(QStringLiteral("REPORT_EXPORT_FAILED"), QStringLiteral("The report could not be written: %1"))
                .arg(error));
}

// Opens the data again with the settings in hand, without the parameter dialog; ignored while a
// run is going on.
void CBaseReportView::OnRepRefash() { RunReport(); }

void CBaseReportView::OnRepFindData()
{
    const QString text = ReportDialogs().askFindText(this, m_lastFind);
    if (text.isEmpty())
        return;
    // Kept even if the search fails, so the next search offers the same text.
    m_lastFind = text;
    if (!m_screen->Find(text))
        ShowMessage(
            UiText(QStringLiteral("REPORT_NOT_FOUND"), QStringLiteral("\"%1\" is not in the report.")).arg(text));
}

void CBaseReportView::CopySelection() { m_screen->CopySelection(); }

bool CBaseReportView::PrintOn(QPrinter& printer) const
{
    const int last = GetPageCount() - 1;
    int first = 0;
    int to = last;
    // A from page of 0 means no range was set, and all pages are printed. Otherwise the range is
    // cut to the report: pages 2 to 9 of 5 give indexes 1 to 4, and an end before the start prints
    // the start page alone.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(printer.fromPage() - 1, last);
        to = std::clamp(printer.toPage() - 1, first, last);
    }
    const bool painted = PaintReportPages(printer, m_model, m_layout, m_heading, first, to);
    KeepFilePrivate(printer.outputFileName());  // printed to a PDF file
    return painted;
}

void CBaseReportView::RefusePrint() const
{
    ShowMessage(UiText(QStringLiteral("REPORT_PRINT_NOT_ALLOWED"),
                       QStringLiteral("You do not have the right to print or export reports.")));
}

void CBaseReportView::OnFilePrint()
{
    if (!MayPrint())
        return RefusePrint();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_layout);
    printer.setDocName(m_ReportTitle);
    // A cancelled dialog skips PrintOn and so shows no failure message.
    if (ReportDialogs().printDialog(this, printer) && !PrintOn(printer))
        ShowMessage(UiText(QStringLiteral("REPORT_PRINT_FAILED"), QStringLiteral("The report could not be printed.")));
}

void CBaseReportView::OnFilePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_layout);
    printer.setDocName(m_ReportTitle);
    // The preview opens even without the print right, which is passed along for the preview's own
    // print command. Pages are painted by PrintOn, as for a real print.
    ReportDialogs().preview(
        this, printer, [this](QPrinter* target) { PrintOn(*target); }, MayPrint());
}

void CBaseReportView::OnMyPrint()
{
    if (!MayPrint())
        return RefusePrint();
    // Without the quick-print flag this is the ordinary print command, which tests the right once
    // more.
    if (!m_QuickPrint)
        return OnFilePrint();
    QString error;
    if (!QuickPrintReport(m_model, m_heading, m_PrintSettings, QuickPrintDevicePath(m_PrintSettings.PrinterPort),
                          &error))
        ShowMessage(error);
}
