/*
 * Lists the held bills of a number and date range and deletes the chosen ones. HoldBillListQuery
 * builds the statement and its bound values together, and ReadHoldBills runs it and adds the
 * customer names. DeleteHoldBills repeats a whole attempt on a conflict; each attempt opens its
 * own transaction, deletes lines and headers, writes the log row and commits last.
 */
#include "backoffice/core/clear_hold_bills.h"

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/user_log.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/zoledb.h"

namespace {

// "col = ?" for a from value alone, "col BETWEEN ? AND ?" with a to value; nothing
// without a from value.
void addRange(QStringList& conditions, QVariantList& values, const QString& column, const QVariant& from,
              const QVariant& to)
{
    if (!from.isValid())
        return;
    // Conditions and values grow in step: one placeholder with one value here, two with two below.
    // The placeholders are bound by position, so a change to one list needs the same change to the
    // other.
    if (!to.isValid()) {
        conditions << column + QStringLiteral(" = ?");
        values << from;
        return;
    }
    conditions << column + QStringLiteral(" BETWEEN ? AND ?");
    values << from << to;
}

// A QVariant holding an empty string still counts as valid, so an empty field has to become a
// QVariant without a value for addRange to see it as not filled.
QVariant textOrNone(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
QVariant dateOrNone(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// Starts from a fresh result, so a failure reports ok false and deleted 0 even when headers were
// already deleted in the attempt.
CClearHoldResult holdBillFailure(const QString& table, const QString& error)
{
    CClearHoldResult result;
    result.failedWrite = table;
    result.error = error;
    return result;
}

}  // namespace

CHoldBillQuery HoldBillListQuery(const CHoldBillRanges& ranges)
{
    CHoldBillQuery query;
    QStringList conditions;
    // With numbers A1 to A5 and only a from date, the conditions become "DocNo BETWEEN ? AND ?"
    // and "DocDate = ?", with three values in that order.
    addRange(conditions, query.values, QStringLiteral("DocNo"), textOrNone(ranges.fromDocNo),
             textOrNone(ranges.toDocNo));
    addRange(conditions, query.values, QStringLiteral("DocDate"), dateOrNone(ranges.fromDate),
             dateOrNone(ranges.toDate));
    query.sql = QStringLiteral("SELECT DocNo, DocDate, ArCode, NetDebtAmount FROM TRMHoldingBill");
    // Without a filled range there is no WHERE, and the list holds every held bill.
    if (!conditions.isEmpty())
        query.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    query.sql += QStringLiteral(" ORDER BY DocNo");
    return query;
}

QList<CHoldBillRow> ReadHoldBills(CZDataSource& db, const CHoldBillRanges& ranges)
{
    QList<CHoldBillRow> bills;
    const CHoldBillQuery query = HoldBillListQuery(ranges);
    CZRowset rows(&db);
    if (!rows.Open(query.sql, query.values))
        return bills;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CHoldBillRow bill;
        bill.DocNo = rows.GetFieldValue(QStringLiteral("DocNo"));
        bill.DocDate = rows.GetFieldValue(QStringLiteral("DocDate"));
        bill.ArCode = rows.GetFieldValue(QStringLiteral("ArCode"));
        bill.NetDebtAmount = rows.GetFieldValue(QStringLiteral("NetDebtAmount"));
        bills << bill;
    }
    // The names after the walk: each is a read of its own.
    for (CHoldBillRow& bill : bills)
        bill.ArName = GetArName(bill.ArCode);
    return bills;
}

// The values are matched to CClearHoldLog by position; swapping its two string fields would still
// compile but mix up the user code and the short word.
CClearHoldLog ClearHoldLogFromApp() { return {App().companyConfig.LogBookUse, App().UserCode, AppText("37000")}; }

namespace {

// One attempt. Each failure returns before Commit, and the count starts at 0 again on a repeat, so
// headers of an aborted attempt are not counted twice.
CClearHoldResult deleteHoldBillsOnce(CZDataSource& db, const QStringList& docNos, int listedRows,
                                     const CClearHoldLog& log)
{
    CZTransaction tx(db);
    if (!tx.StartTransaction())
        return holdBillFailure(QStringLiteral("BEGIN"), tx.lastError());
    CClearHoldResult result;
    for (const QString& docNo : docNos) {
        if (docNo.isEmpty())
            continue;
        if (tx.Execute(QStringLiteral("DELETE FROM TRMHoldingBillSUB WHERE DocNo = ?"), {docNo}) < 0)
            return holdBillFailure(QStringLiteral("TRMHoldingBillSUB"), db.lastError());
        // No header found is not a failure: the bill may have gone since the list was read. Three
        // numbers with one already gone give deleted 2.
        const int headers = tx.Execute(QStringLiteral("DELETE FROM TRMHoldingBill WHERE DocNo = ?"), {docNo});
        if (headers < 0)
            return holdBillFailure(QStringLiteral("TRMHoldingBill"), db.lastError());
        result.deleted += headers;
    }
    // Written before the commit, so a log row that fails also keeps the deletes from being
    // committed. The count it carries is listedRows, not the number deleted.
    if (result.deleted > 0 && log.logBookUse != 0 &&
        WriteUserLog(db, log.logBookUse, log.userCode, log.shortWord, 0, 1, kCmdCancelHeldBills, QString(), QString(),
                     listedRows) != 1)
        return holdBillFailure(QStringLiteral("KXUserLogBook"), db.lastError());
    if (!tx.Commit())
        return holdBillFailure(QStringLiteral("COMMIT"), tx.lastError());
    result.ok = true;
    return result;
}

}  // namespace

CClearHoldResult DeleteHoldBills(CZDataSource& db, const QStringList& docNos, int listedRows, const CClearHoldLog& log)
{
    // A till may hold or recall a bill meanwhile: a delete the server aborted for its sake
    // runs again whole.
    CClearHoldResult result;
    // Each run overwrites result, so the caller gets the outcome of the last one; returning ok
    // tells the retry whether the attempt succeeded.
    RunRetryingConflicts(db, [&] {
        result = deleteHoldBillsOnce(db, docNos, listedRows, log);
        return result.ok;
    });
    return result;
}
