/*
 * Undoes what a cancelled bill left in other tables, as one fixed sequence: stock requests are
 * queued from the bill's lines, the listed table writes run in order, the member counters are
 * taken back, and the money rows go last when asked for. The first write that fails ends the
 * sequence, with its name and the database's message left in the result. Nothing here commits or
 * rolls back, so after a false the writes already made stay pending until the caller rolls back.
 */
#include "posting/core/sale_bill_cancel_rows.h"

#include "framework/core/user_log.h"
#include "platform/db/zoledb.h"
#include "posting/core/member_counters.h"

namespace {

// The stock processor's request for an item of a cancelled sale bill.
constexpr int kCancelledSaleProcessType = 11;
constexpr int kCancelledSaleProcessCase = 3;
constexpr int kCouponTypeReturn = 0;

// A write of the cancellation: what it is called in a failure message, and its statement
// on the bill number (and the return coupons' type, when it asks for one).
struct CancelWrite {
    const char* name;
    const char* sql;
    bool byCouponType = false;
};

// The order matters for the coupons: KXCoupon finds its codes through KXCouponReceive, so it must
// run before those rows are deleted. The other way round the subquery would find no codes and the
// coupons would keep their status.
const CancelWrite kCancelWrites[] = {
    {"KXArInvoiceSub", "UPDATE KXArInvoiceSub SET IsCancel = 1 WHERE DocNo = ?"},
    {"KXCoupon",
     "UPDATE KXCoupon SET CouponStatus = 0 WHERE Code IN (SELECT CouponCode FROM KXCouponReceive WHERE DocNo = ? "
     "AND CouponType = ?)",
     true},
    {"KXCouponReceive", "DELETE FROM KXCouponReceive WHERE DocNo = ?"},
    {"KXCreditCard", "DELETE FROM KXCreditCard WHERE DocNo = ?"},
};
const CancelWrite kMoneyWrite = {"KXRECMONEY", "DELETE FROM KXRECMONEY WHERE DocNo = ?"};

bool failed(CSaleBillCancelRows* rows, const QString& write, const QString& error)
{
    rows->failedWrite = write;
    rows->error = error;
    return false;
}

}  // namespace

bool CancelSaleBillRows(CZDataSource& db, const QString& docNo, const QString& billDate, bool withMoneyRows,
                        CSaleBillCancelRows* rows)
{
    *rows = {};
    CZRowset items(&db);
    if (!items.Open(QStringLiteral("SELECT DISTINCT ItemCode FROM KXArInvoiceSub WHERE DocNo = ? ORDER BY ItemCode"),
                    {docNo}))
        return failed(rows, QStringLiteral("KXArInvoiceSub"), db.lastError());
    for (; !items.IsEOF(); items.FetchRow()) {
        // Lines with items A, A and B queue two requests, and itemCount ends at 2.
        if (!QueueStockProcess(db, items.GetFieldValue(1), billDate, kCancelledSaleProcessType,
                               kCancelledSaleProcessCase, 0))
            return failed(rows, QStringLiteral("ProcessStock"), db.lastError());
        ++rows->itemCount;
    }
    const auto run = [&](const CancelWrite& write) {
        // The values follow the order of the question marks: the bill number first, then the
        // coupon type.
        QVariantList values{docNo};
        if (write.byCouponType)
            values << kCouponTypeReturn;
        // Only a negative result is a failure. A bill without coupons or cards touches 0 rows and
        // the sequence goes on.
        return db.Execute(QString::fromLatin1(write.sql), values) >= 0 ||
               failed(rows, QString::fromLatin1(write.name), db.lastError());
    };
    for (const CancelWrite& write : kCancelWrites)
        if (!run(write))
            return false;
    if (!TakeBackBillCounters(db, docNo))
        return failed(rows, QStringLiteral("KXAr"), db.lastError());
    return !withMoneyRows || run(kMoneyWrite);
}
