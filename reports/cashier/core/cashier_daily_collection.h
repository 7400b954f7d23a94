#pragma once
// The cashiers' daily collection: every saved front-store bill, day by day and cashier by
// cashier, with what the cashier collected for it (bill amount, cash received, change,
// cash kept, card and charge, coupons, the money total). Its statement is built from the
// ranges of its parameter dialog with every value bound; the frame's grouped walk turns
// the rows into the report's rows as its descriptor declares, with exact sums.

#include <optional>

#include "framework/core/app_context.h"
#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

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

// The report's page, bands and rows: a date row, a cashier row with the cashier's name,
// the bills, a subtotal per cashier and day (in the shift column, the last one in the
// bill number's), the page summaries and the grand total. A bill's cash received adds its
// change, its card adds the charge, and the money total adds the cash kept, the card with
// its charge and the coupons.
ReportViewFrame CashierByDateViewFrame();

// A click on the report: a bill number (bill level, its column, some text) asks the sale
// screen to show that bill; every other click asks nothing.
std::optional<CDrillDownRecord> CashierCollectionDrillDown(int column, int level, const QString& text);
