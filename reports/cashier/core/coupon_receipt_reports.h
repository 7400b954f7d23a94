#pragma once
// The coupon receipts: every coupon (or run of coupon numbers) the till took in payment
// (KXCOUPONRECEIVE) with its bill, listed by date, or under a bold header of the shift,
// department, cashier or coupon type, each group closed by a counted subtotal. The five
// differ only in what one member table holds: key, header band, columns and order.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "reports/core/report_drill_down.h"
#include "reports/core/report_frame.h"

enum class CouponReceiptKey { Date, Shift, Department, Cashier, CouponType };

// The ranges of every coupon-receipt dialog, in the statement's order.
enum CouponReceiptRange {
    kCouponReceiptDateRange,
    kCouponReceiptCashierRange,
    kCouponReceiptDepartmentRange,
    kCouponReceiptShiftRange,
    kCouponReceiptTypeRange,
};

struct CouponReceiptReport {
    CouponReceiptKey key;
    int command;
    QString itemKey;  // the menu text after the family's "48200"
    QString layoutKey;
    QString pictureFile;
    QString groupColumn;  // the statement's column; "" for the date list
    FrameBand headerBand;
    NameLookup groupName;
};

const QList<CouponReceiptReport>& CouponReceiptReports();
const CouponReceiptReport& CouponReceiptReportOf(CouponReceiptKey key);

// The texts of the coupon types, by code (0 return coupon, 1 general, 2 other).
QStringList CouponTypeTextKeys();

// The statement: the receipts joined to their bills, every typed value bound (the coupon
// type as a whole number), ordered by the key with empty keys first, then by date and
// coupon number.
ReportRangeQuery CouponReceiptRangeQuery(CouponReceiptKey key, DbEngine engine);
ReportDialogFrame CouponReceiptDialogFrame(CouponReceiptKey key, DbEngine engine);
ReportViewFrame CouponReceiptViewFrame(CouponReceiptKey key);

// The bill number of a detail row opens the sale screen on that bill, the tax-invoice
// number the full tax invoice form on that invoice.
std::optional<ReportDrillDown> CouponReceiptDrillDown(CouponReceiptKey key, int column, int level, const QString& text);
