#pragma once
// The report view every report derives from: it holds the report's rows (a CReportModel),
// its print settings and fonts, and runs a report:
//   ShowParameterDialog -> OpenReportData -> the report emptied -> DefaultData (or the
//   user's saved layout) -> RunProcess with a progress dialog.
// A run whose data opens empty (nothing matched, or the statement was refused) still
// replaces what was shown: the heading, then AddEmptyResultRows in place of RunProcess,
// so no earlier run's rows outlive it on the screen or in an export.
// While RunProcess adds rows, pages close as they fill and OnAddPageSummery runs at each
// close, its rows going to the foot of the page it closes (SetPageFootRows keeps room for
// them). The run flag is set while the run may go on; Cancel of the progress dialog
// clears it, and views test it before each row.
//
// The view shows the report page by page; print, preview, PDF and CSV export and the
// quick text print all take the same pages.

#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/report/report_model.h"
#include "platform/report/report_page_layout.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_print_settings.h"
#include "platform/report/report_user_layout.h"

class CReportScreen;
class CKXRepProcessDlg;
class CZDataSource;
class CZRowset;
class QPrinter;

class CBaseReportView : public QWidget {
public:
    explicit CBaseReportView(QWidget* parent = nullptr);
    ~CBaseReportView() override;

    // What the program gives every report.
    void SetDataSource(CZDataSource* source) { m_pDataSource = source; }
    CZDataSource* GetDataSource() const { return m_pDataSource; }
    void SetReportFolder(const QString& folder) { m_ReportFolder = folder; }
    void SetCompanyName(const QString& name) { m_CompanyName = name; }
    void SetReportTitle(const QString& title) { m_ReportTitle = title; }
    QString GetReportTitle() const { return m_ReportTitle; }
    void SetNormalFont(const QFont& font) { m_PrintSettings.fonts.normal = font; }
    void SetColumnFont(const QFont& font) { m_PrintSettings.fonts.column = font; }
    void SetCompanyFont(const QFont& font) { m_PrintSettings.fonts.company = font; }
    void SetReportNameFont(const QFont& font) { m_PrintSettings.fonts.reportName = font; }
    void SetDetailFont(const QFont& font) { m_PrintSettings.fonts.detail = font; }

    // Bands.
    void InsertColumnData(int column, const QString& caption, int width, int align, int = 0);
    void AddColumn(int indent, int = 0);
    // Rows.
    void InsertRowData(int column, QStringView text);
    void AddRow(const QString& links, int level, int summary, int weight, int = 0, int = 0, int = 0);
    void InsertFreedomRowData(int position, const QString& text);
    void AddFreedomRow(int weight, int = 0, int = 0, int = 0);
    // The next rows rows stand on one page (see CReportModel::KeepTogether).
    void KeepRowsTogether(int rows) { m_model.KeepTogether(rows); }
    // Cells of the row being built from the rowset's current row: the columns of the
    // report's table that the user's layout added to the band of the level.
    void InsertOwnerRowData(const CZRowset* rowset, int level);
    // The same cells as texts by column, kept for a row added after the rowset moved on,
    // and put into the row being built.
    QMap<int, QString> OwnerRowTexts(const CZRowset* rowset, int level) const;
    void InsertOwnerTexts(const QMap<int, QString>& texts);
    // Rows the page-close handler adds at each page's foot (page sums).
    void SetPageFootRows(int rows) { m_pageFootRows = rows; }

    // User layouts: kept per user and report key in the local database.
    void SetUserLayoutStore(CZDataSource* local, const QString& user);
    void SetReportKey(const QString& key) { m_ReportKey = key; }
    // The table whose columns a user's layout may add to the report.
    void AddTableForUserDefine(const QString& table) { m_UserDefineTable = table; }
    // Nonzero when the user's saved layout of the report was loaded (unless the report's
    // options ask for the program's layout).
    int LoadUserDefine();
    // The layout dialog over the report's bands; the result is saved (or forgotten, back
    // to the program's) and the report runs again.
    void OnRepUserLayout();
    // Colours the text of the detail band's column last clicked on the screen; kept in
    // the user's layout, and the report runs again.
    void OnRepColorCol();

    // The run flag: views test it before each row.
    bool IsRunning() const { return m_bRunning; }
    void StopRun() { m_bRunning = false; }

    // The run: the parameter dialog first, then RunReport.
    int OnReFilter();
    // Opens the data and fills the report again with the settings it has.
    int RunReport();

    // Pages, counted from 1 as the toolbar shows them.
    int GetCurrentPage() const;
    int GetPageCount() const;
    bool CanPrevPage() const { return GetCurrentPage() != 1; }
    bool CanNextPage() const { return GetCurrentPage() != GetPageCount(); }

    // The report toolbar's commands.
    void OnRepPrevPage();
    void OnRepNextPage();
    void OnRepFirstPage();
    void OnRepLastPage();
    void OnRepGotoPage();
    void OnRepExportData();  // PDF or CSV, by the chosen file's type
    void OnRepRefash();
    void OnRepFindData();
    void OnFilePrint();  // the print dialog, then the printer
    void OnFilePrintPreview();
    void CopySelection();

    // Paints the report on a printer (its chosen page range, or all pages).
    bool PrintOn(QPrinter& printer) const;

    const CReportModel& Model() const { return m_model; }
    const CReportPageLayout& PageLayout() const { return m_layout; }
    const ReportHeading& Heading() const { return m_heading; }
    CReportScreen* Screen() const { return m_screen; }

    // The settings exchanged whole with the parameter and properties dialogs.
    ReportPrintSettings m_PrintSettings;
    int m_QuickPrint = 0;

    // The engine's slots, in order.
    virtual void OnAddPageSummery() {}
    virtual void OnMyPrint();  // quick text print or the print dialog, by the settings
    // Whether the user may print and export the report (Print, the preview's print,
    // Export); every one of them refuses, saying so, when not.
    virtual bool MayPrint() const { return true; }
    virtual void DefaultData() { AddDefaultHeaderItem(); }
    virtual int ShowParameterDialog() = 0;
    virtual int OpenReportData() = 0;
    virtual void RunProcess(CKXRepProcessDlg* progress) { (void)progress; }
    // The rows of a run that found nothing: a line saying so.
    virtual void AddEmptyResultRows();
    // A text of the page header: "COMPANY", "TITLE", "DATE", "PAGE" and "PAGES" are the
    // engine's; any other name gives the default.
    virtual QString GetPageVariable(const QString& name, const QString& defaultText, int = 0);
    virtual void OnCallTrans(int column, int level, const QString& text) { (void)column, (void)level, (void)text; }
    virtual void AddDefaultHeaderItem();

protected:
    CZDataSource* m_pDataSource = nullptr;
    QString m_ReportFolder;
    QString m_CompanyName;
    QString m_ReportTitle;
    QString m_ReportKey;  // names the user's saved layout
    bool m_bRunning = false;

private:
    // Says that the user may not print or export reports.
    void RefusePrint() const;
    // Fills the report again: the rows of the opened data, or the empty report.
    void fill(bool hasData);
    void applyUserLayout();
    // The band's columns as the program declared them.
    CReportBandLayout programBand(int band) const;

    CReportModel m_model;
    CReportPageLayout m_layout;
    ReportHeading m_heading;
    CReportScreen* m_screen = nullptr;
    int m_pageFootRows = 0;
    CZDataSource* m_pLocalSource = nullptr;
    QString m_UserName;
    QString m_UserDefineTable;
    CReportUserLayout m_userLayout;
    std::vector<CReportBandLayout> m_programBands;
    std::vector<CReportBandLayout> m_shownBands;  // as shown, hidden columns included
    QString m_lastFind;
};
