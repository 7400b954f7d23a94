#pragma once
// The cashiers' daily collection: every saved front-store bill, day by day and cashier by
// cashier, with what the cashier collected for it (bill amount, cash received, change,
// cash kept, card and charge, coupons, the money total). Its statement is built from the
// ranges of its parameter dialog with every value bound; its walk turns the rows into the
// report's rows: a date row, a cashier row, the bills, a subtotal per cashier and day, the
// page summaries and the grand total. Sums are kept in whole units of the amount
// decimals, so no number of bills loses a satang.

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "framework/core/app_context.h"
#include "reports/core/name_lookups.h"
#include "reports/core/report_ranges.h"

class CZDataSource;
class CZRowset;

// Bands (row levels) of the report and the bill band's columns.
enum CashierCollectionLevel { kCollectionDateLevel = 0, kCollectionCashierLevel = 1, kCollectionBillLevel = 2 };
enum CashierCollectionColumn {
    kColMachineNo = 0,
    kColShiftCode = 1,
    kColDocNo = 2,
    kColBillAmount = 3,
    kColCashReceived = 4,
    kColChange = 5,
    kColCashKept = 6,
    kColCredit = 7,
    kColCharge = 8,
    kColCoupon = 9,
    kColMoneyTotal = 10,
};
inline constexpr int kCollectionAmounts = 8;  // columns 3 to 10

// The report's ranges, in the order the statement takes them.
enum CashierByDateRange {
    kRangeDate = 0,
    kRangeCashier,
    kRangeShift,
    kRangeSalesperson,
    kRangeMachine,
    kRangeDepartment,
};

// The start of the statement: the saved, not cancelled front-store bills. It names the
// columns the report shows rather than every column of the bill, so a year of bills is
// read at the pace of the bare statement.
inline constexpr char kCashierByDateSelect[] =
    "SELECT DocDate, CashierCode, MachineNo, ShiftCode, DocNo, NetDebtAmount, SumCashAmount, ChangeAmount,"
    " SumCreditAmount, ChargeAmount, CoupongAmount FROM KXARInvoice Where IsCancel = 0 AND POSStatus > 0 ";

// The statement of the report over KXArInvoice as its ranges declare it: saved, not
// cancelled front-store bills within the ranges, ordered by date, cashier and shift.
ReportRangeQuery CashierByDateRangeQuery();

// Where the walk puts its rows: the report view, or any model that takes rows alike.
class CCollectionRowSink {
public:
    virtual ~CCollectionRowSink() = default;
    virtual void InsertRowData(int column, const QString& text) = 0;
    virtual void AddRow(const QString& links, int level, int summary, int weight) = 0;
};

class CCashierDailyCollection {
public:
    using Sums = std::array<qint64, kCollectionAmounts>;

    CCashierDailyCollection(CCollectionRowSink& sink, int amountDecimals);

    // The cashiers' names, read once for the run before the walk holds the connection.
    void LoadCashierNames(CZDataSource& source);
    // Walks the rows from the one the rowset stands on to the end, or until goOn says
    // no. step runs once per bill. Ends with the last subtotal, the page summary and the
    // grand total.
    void Run(CZRowset& rows, const std::function<bool()>& goOn, const std::function<void()>& step);
    // The summary row of the page being closed: its bill count and sums, which start
    // again from 0.
    void AddPageSummary();

    int GrandCount() const { return m_grandCount; }
    const Sums& GrandSums() const { return m_grand; }
    // An amount in whole units as the report shows it.
    QString FormatUnits(qint64 units) const;

private:
    void addSubtotal(int textColumn);
    void addSums(const Sums& sums);

    CCollectionRowSink& m_sink;
    int m_decimals;
    std::unique_ptr<CNameLookups> m_names;
    Sums m_group{};
    Sums m_page{};
    Sums m_grand{};
    int m_groupCount = 0;
    int m_pageCount = 0;
    int m_grandCount = 0;
};

// A click on the report: a bill number (bill level, its column, some text) asks the sale
// screen to show that bill; every other click asks nothing.
std::optional<CDrillDownRecord> CashierCollectionDrillDown(int column, int level, const QString& text);
