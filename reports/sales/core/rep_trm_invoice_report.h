#pragma once
// The front-store bills with their lines: the saved, not cancelled bills (PosStatus 1 or
// 2) by date and number, cut into runs of one shift, each bill with its payment split
// and, when asked, its uncancelled lines. Runs, pages and the report close with the bill
// count and the sums of the payment columns; the bill discount is shown, never summed.
// The lines of every listed bill come from one statement ordered as the bills are, walked
// beside them.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "reports/core/exact_total.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/report_frame.h"
#include "reports/sales/core/sale_line_reports.h"

// The bands' row levels and the bill band's columns.
enum BillsWithLinesLevel { kBillsShiftLevel = 0, kBillsBillLevel = 1, kBillsLineLevel = 2 };
enum BillsWithLinesColumn {
    kBillColDate = 1,
    kBillColDocNo = 2,
    kBillColDiscount = 3,
    kBillColCashReceived = 4,  // the first of the eight summed columns
    kBillColMoneyTotal = 11,   // the last
};
inline constexpr int kBillSummedColumns = 8;

// The dialog's ranges, in the statement's order.
enum BillsWithLinesRange { kBillsDate = 0, kBillsCashier, kBillsShift, kBillsSalesperson, kBillsMachine, kBillsDepart };

inline constexpr char kBillsWithLinesPictureFile[] = "POSRepTRMInvoice.jpg";

ReportRangeQuery BillsWithLinesRangeQuery();
ReportDialogFrame BillsWithLinesDialogFrame();
// Bands 0 and 1, and the line band when the lines are shown.
ReportViewFrame BillsWithLinesViewFrame(bool showLines);

// The lines of the bills the bills' statement selects, with the same bound values, ordered
// as the bills are and within a bill by item. Empty when it is not a bills' statement.
CReportStatement BillLinesStatement(const CReportStatement& bills);

// The names of the runs' cashiers; the lines' items are named by ItemNameLookup.
NameLookup BillsCashierNames();

// A bill number of a bill row leads to the sale screen on that bill; nothing else leads.
std::optional<ReportDrillDown> BillsWithLinesDrillDown(int column, int level, const QString& text);

class CBillsWithLinesWalk {
public:
    CBillsWithLinesWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals);

    // Adds the rows of the bills from the current one, each followed by its lines when
    // lines is given, until the bills end or the sink stops running; then the last run's
    // subtotal, the page summary and the report total.
    void Run(CZRowset& bills, CZRowset* lines);
    // The summary of the page the engine closes, then a new page count.
    void AddPageSummary();
    int BillCount() const { return m_report.count; }

private:
    struct Tally {
        int count = 0;
        std::vector<ExactTotal> sums;
    };
    // Empties the tally, keeping its room.
    void ClearTally(Tally& tally) const;
    void CloseRun();
    void AddBill(const CZRowset& bills);
    void AddLines(const QString& docNo, CZRowset& lines);
    void PutTally(const QString& countText, const Tally& tally);

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_decimals;
    NameLookup m_cashierName;
    NameLookup m_itemName;
    // Texts put on every run's, page's or bill's row, made once.
    QString m_runWord;
    QString m_listWord;
    QString m_pageWord;
    QString m_billLinks;
    const CNameTable* m_itemNames = nullptr;  // asked on every line: kept for the run
    std::vector<int> m_billColumns;           // the bills' column numbers, by BillField
    // The stored date of the last bill and its display text.
    bool m_dateRead = false;
    QVariant m_date;
    QString m_dateText;
    Tally m_run;
    Tally m_page;
    Tally m_report;
};
