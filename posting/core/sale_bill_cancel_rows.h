#pragma once
// The rows a cancelled till bill takes with it, whichever way the bill is cancelled (an
// abbreviated tax invoice after the sale, or a full tax invoice in the back office).

#include <QString>

class CZDataSource;

struct CSaleBillCancelRows {
    int itemCount = 0;    // distinct items of the bill's lines, each with its stock request
    QString failedWrite;  // the write that failed ("KXCoupon", ...), empty after a success
    QString error;        // the database's message
};

// Inside the caller's open transaction, after the bill itself was marked: one stock
// request per distinct item of the bill's lines (cancelled lines included), dated with
// the bill's date so the stock from that day onwards is recomputed; the lines marked
// cancelled; the return coupons taken in payment freed; the bill's coupon receipts and
// card rows deleted; the member's points and amounts the bill added taken back; and its
// money rows deleted too when withMoneyRows. False at the first write
// that fails, with rows->failedWrite and rows->error set.
bool CancelSaleBillRows(CZDataSource& db, const QString& docNo, const QString& billDate, bool withMoneyRows,
                        CSaleBillCancelRows* rows);
