/*
 * Turns the item lines of one document into voucher rows, one row for each run of lines sharing an
 * item accounting group. The Post...Lines methods choose a line description and pass it to
 * postGroupedLines, which reads the lines sorted by group, totals them, looks up the group's
 * account and writes through WriteVoucherLine. The caller's line counter runs on from call to
 * call, while the sums start again at zero in each. postGroupedLines also notes the tables it
 * reads, and ItemsWithoutAccGroup later searches those for the lines the grouping query left out.
 */
#include "posting/gl/gl_grouped_lines.h"

#include <QStringList>
#include <utility>

#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_posting.h"

namespace {

// SumOfCost replaces HomeAmount for amount kinds other than 0, so account kind 2 with amount kind
// 1 puts the group's cost total on its cost account.
const CGLGroupedLineSource kInvoiceLines{"KXARInvoiceSub", "NetAmount", "HomeAmount", "SumOfCost",
                                         GLGroupAccounts::ByKind};
// The goods-return save keeps the grid's amount of each line in OLDAMOUNT.
const CGLGroupedLineSource kCreditNoteLines{"KXCreditNoteSub", "OLDAMOUNT", "HomeAmount", "SumOfCost",
                                            GLGroupAccounts::ByKind};
const CGLGroupedLineSource kARDebitNoteLines{"KXDebitNoteSub1", "NetAmount", "HomeAmount", "SumOfCost",
                                             GLGroupAccounts::ByKind};
const CGLGroupedLineSource kAPDebitNoteLines{"KXDebitNoteSub2", "NetAmount", "HomeAmount", "SumOfCost",
                                             GLGroupAccounts::ByKind};
// The two flags are singleSum off and homeOnlyForKind0 on. There is no cost column, so for other
// amount kinds the cost total is 0, and the second flag keeps that 0 out of Debit and Credit.
const CGLGroupedLineSource kAPInvoiceLines{
    "KXAPINVOICESUB", "NetAmount", "HomeAmount", nullptr, GLGroupAccounts::ItemAlways, false, true};
const CGLGroupedLineSource kStockRefundLines{
    "KxStkRefundSub", "HomeAmount", "HomeAmount", nullptr, GLGroupAccounts::ItemAlways, true};
// The flags are singleSum on, homeOnlyForKind0 off and byAdjMark on: the Amount total fills both
// currencies, and each call takes only the lines of the AdjMark it is given.
const CGLGroupedLineSource kStockAdjustLines{"KXSTKAdjustSub",           "Amount", "Amount", nullptr,
                                             GLGroupAccounts::StockKind, true,     false,    true};
const CGLGroupedLineSource kFinishGoodsLines{"KXFINISHGOODSSUB",         "Amount", "Amount", nullptr,
                                             GLGroupAccounts::StockKind, true};
// Issues and issue returns are valued at cost, so SumOfCost serves as both the document and the
// home column.
const CGLGroupedLineSource kStockIssueLines{
    "KXSTKISSUESUB", "SumOfCost", "SumOfCost", nullptr, GLGroupAccounts::StockKind, true};
const CGLGroupedLineSource kStockIssueReturnLines{"KXSTKISSRETSUB",           "SumOfCost", "SumOfCost", nullptr,
                                                  GLGroupAccounts::StockKind, true};

// Picks the group's account for a row. An empty result means that no row is written, which covers
// a kind the rule does not know, an account left blank and a group whose look-up filled nothing
// in. Account kind 1 gives the cost account under StockKind but the revenue account under ByKind.
QString groupAccount(CGLPosting& engine, GLGroupAccounts rule, const QString& group, int accountKind)
{
    QString item;
    QString revenue;
    QString cost;
    engine.GetItemAccGroupAccounts(group, item, revenue, cost);
    switch (rule) {
    case GLGroupAccounts::ItemAlways:
        return item;
    case GLGroupAccounts::StockKind:
        return accountKind == 0 ? item : accountKind == 1 ? cost : QString();
    case GLGroupAccounts::ByKind:
        break;
    }
    return accountKind == 0 ? item : accountKind == 1 ? revenue : accountKind == 2 ? cost : QString();
}

}  // namespace

// Shared by all the line routines. accountKind selects the account, amountKind the home figure,
// and side 0 means debit, any other value credit; adjMark counts only for a source with byAdjMark.
// False comes back only when a voucher row could not be written, and rows written before it are
// not undone here.
bool CGLPosting::postGroupedLines(const CGLGroupedLineSource& source, const QString& docNo, const QDate& docDate,
                                  const QString& bookCode, int& lineCounter, double& homeSum, double& docSum,
                                  int accountKind, int amountKind, int side, int adjMark)
{
    homeSum = 0.0;
    docSum = 0.0;
    const QString table = QLatin1String(source.lineTable);
    // Noted before the query runs, so that ItemsWithoutAccGroup covers this table even when the
    // query finds nothing, as happens when no item of the document has a group. The check keeps a
    // table from being listed twice over repeated calls.
    if (!m_groupedLineTables.contains(table))
        m_groupedLineTables << table;
    // Only names from the constant descriptions are spliced into the text; document number and
    // AdjMark are bound. The joins are inner ones, so a line whose item is unknown or has no
    // existing group drops out and adds to no total. The loop below reads the columns by position:
    // 0 document, 1 home, 2 cost, 3 group.
    QString sql =
        QStringLiteral(
            "SELECT %1.%2 AS DocAmount, %1.%3 AS HomeAmount, %4 AS CostAmount, "
            "KXITEMACCGROUP.CODE AS AccGroup FROM %1, KXITEM, KXITEMACCGROUP "
            "WHERE %1.TransState = 0 AND %1.ITEMCODE = KXITEM.CODE "
            "AND KXITEM.ACCGROUPCODE = KXITEMACCGROUP.CODE AND %1.DocNo = ?")
            .arg(table, QLatin1String(source.docColumn), QLatin1String(source.homeColumn),
                 source.costColumn ? table + QLatin1Char('.') + QLatin1String(source.costColumn) : QStringLiteral("0"));
    QVariantList values{docNo};
    if (source.byAdjMark) {
        // Its placeholder follows the one for DocNo, so adjMark must be appended after docNo.
        sql += QStringLiteral(" AND %1.AdjMark = ?").arg(table);
        values << adjMark;
    }
    // The grouping below only compares neighbouring rows. Without this order a group could come up
    // several times and get several voucher rows.
    sql += QStringLiteral(" ORDER BY KXITEMACCGROUP.CODE");
    CZRowset rs(&m_db);
    if (!rs.Open(sql, values))
        return true;  // a line query that cannot run posts nothing, as an empty one

    // With NoWrite at 1 the lines are still read and counted, but no row is written and both sums
    // stay 0.
    const bool write = NoWrite != 1;
    QString group;
    double groupDoc = 0.0;
    double groupHome = 0.0;
    double groupCost = 0.0;
    // Writes the finished group's row; a group without the chosen account writes none.
    auto writeGroup = [&]() -> bool {
        const QString account = groupAccount(*this, source.accounts, group, accountKind);
        if (account.isEmpty())
            return true;
        // For lines with home amounts 100 and 50 and costs 60 and 30, amount kind 0 gives 150 and
        // any other kind 90; a singleSum source gives 150 for every kind.
        const double home = source.singleSum ? groupHome : amountKind == 0 ? groupHome : groupCost;
        const bool homeColumns = !source.homeOnlyForKind0 || amountKind == 0;
        CMakeSQLScript script;
        // amountKind has no effect on these two columns: they carry the document total for every
        // kind.
        script.AddFieldValue(QStringLiteral("FDebit"), side == 0 ? groupDoc : 0.0);
        script.AddFieldValue(QStringLiteral("FCredit"), side == 0 ? 0.0 : groupDoc);
        if (homeColumns) {
            script.AddFieldValue(QStringLiteral("Debit"), side == 0 ? home : 0.0);
            script.AddFieldValue(QStringLiteral("Credit"), side == 0 ? 0.0 : home);
        }
        script.AddFieldForSave(QStringLiteral("LineNumber"), lineCounter);
        script.AddFieldForSave(QStringLiteral("BookCode"), bookCode, kFieldText);
        script.AddFieldValue(QStringLiteral("DocDate"), docDate);
        script.AddFieldForSave(QStringLiteral("DocNo"), docNo, kFieldText);
        script.AddFieldForSave(QStringLiteral("AccountCode"), account, kFieldText);
        script.AddFieldForSave(QStringLiteral("Source"), Source);
        if (!WriteVoucherLine(script))
            return false;
        ++lineCounter;
        // Only debit rows are added up, so a call for the credit side hands back 0 in both sums. A
        // group skipped for want of an account is not in them either.
        if (side == 0) {
            // The purchase invoice's home sum is its lines' home amount whatever it wrote.
            homeSum += source.homeOnlyForKind0 ? groupHome : home;
            docSum += groupDoc;
        }
        return true;
    };

    for (int row = 0; row < rs.GetRecordCount(); ++row, rs.FetchRow()) {
        const QString code = rs.value(3).toString();
        // A change of code closes the previous group, which must be written before its totals are
        // reset below. On the first row there is no previous group.
        if (row > 0 && code != group) {
            if (write && !writeGroup())
                return false;
        }
        if (row == 0 || code != group) {
            group = code;
            groupDoc = groupHome = groupCost = 0.0;
        }
        groupDoc += rs.value(0).toDouble();
        groupHome += rs.value(1).toDouble();
        groupCost += rs.value(2).toDouble();
        // Source lines advance the counter as well as written rows, so LineNumber rises with gaps.
        // Starting from 0 with two lines of group A and one of B, A is written as 2 and B as 4,
        // and the counter ends at 5.
        ++lineCounter;
    }
    // The last group has no following row to close it, so it is written here.
    if (rs.GetRecordCount() > 0 && write)
        return writeGroup();
    return true;
}

bool CGLPosting::PostInvoiceLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                                  double& homeSum, double& docSum, int accountKind, int amountKind, int side)
{
    return postGroupedLines(kInvoiceLines, docNo, docDate, bookCode, lineCounter, homeSum, docSum, accountKind,
                            amountKind, side);
}

bool CGLPosting::PostCreditNoteLines(const QString& docNo, const QDate& docDate, const QString& bookCode,
                                     int& lineCounter, double& homeSum, double& docSum, int accountKind, int amountKind,
                                     int side)
{
    return postGroupedLines(kCreditNoteLines, docNo, docDate, bookCode, lineCounter, homeSum, docSum, accountKind,
                            amountKind, side);
}

bool CGLPosting::PostARDebitNoteLines(const QString& docNo, const QDate& docDate, const QString& bookCode,
                                      int& lineCounter, double& homeSum, double& docSum, int accountKind,
                                      int amountKind, int side)
{
    return postGroupedLines(kARDebitNoteLines, docNo, docDate, bookCode, lineCounter, homeSum, docSum, accountKind,
                            amountKind, side);
}

bool CGLPosting::PostAPDebitNoteLines(const QString& docNo, const QDate& docDate, const QString& bookCode,
                                      int& lineCounter, double& homeSum, double& docSum, int accountKind,
                                      int amountKind, int side)
{
    return postGroupedLines(kAPDebitNoteLines, docNo, docDate, bookCode, lineCounter, homeSum, docSum, accountKind,
                            amountKind, side);
}

bool CGLPosting::PostAPInvoiceLines(const QString& docNo, const QDate& docDate, const QString& bookCode,
                                    int& lineCounter, double& homeSum, double& docSum, int accountKind, int amountKind,
                                    int side)
{
    return postGroupedLines(kAPInvoiceLines, docNo, docDate, bookCode, lineCounter, homeSum, docSum, accountKind,
                            amountKind, side);
}

bool CGLPosting::PostStockRefundLines(const QString& docNo, const QDate& docDate, const QString& bookCode,
                                      int& lineCounter, double& homeSum, double& docSum, int side)
{
    // Both kinds are fixed at 0 because this source takes the item account and its single sum
    // whatever they are.
    return postGroupedLines(kStockRefundLines, docNo, docDate, bookCode, lineCounter, homeSum, docSum, 0, 0, side);
}

bool CGLPosting::PostStockAdjustLines(const QString& docNo, const QDate& docDate, const QString& bookCode,
                                      int& lineCounter, double& sum, int accountKind, int side, int adjMark)
{
    // Dropped after the call: both columns of this source are Amount, so it would only repeat sum.
    double docSum = 0.0;
    return postGroupedLines(kStockAdjustLines, docNo, docDate, bookCode, lineCounter, sum, docSum, accountKind, 0, side,
                            adjMark);
}

bool CGLPosting::PostStockDocLines(const QString& docNo, const QDate& docDate, const QString& bookCode,
                                   int& lineCounter, double& sum, int accountKind, int side, const QString& lineTable)
{
    // Upper case lets callers spell the table in any case. A name outside these three posts
    // nothing and still returns true, with sum at 0 and the counter unchanged.
    const QString table = lineTable.toUpper();
    const CGLGroupedLineSource* source = table == QLatin1String("KXFINISHGOODSSUB") ? &kFinishGoodsLines
                                         : table == QLatin1String("KXSTKISSUESUB")  ? &kStockIssueLines
                                         : table == QLatin1String("KXSTKISSRETSUB") ? &kStockIssueReturnLines
                                                                                    : nullptr;
    sum = 0.0;
    if (!source)
        return true;
    double docSum = 0.0;
    return postGroupedLines(*source, docNo, docDate, bookCode, lineCounter, sum, docSum, accountKind, 0, side);
}

// Lists the items whose lines got into no group, for the tables postGroupedLines has noted, so it
// has to run after the posting calls. An item found in two tables appears twice, since DISTINCT
// works within one table.
QStringList CGLPosting::ItemsWithoutAccGroup(const QString& docNo)
{
    QStringList items;
    for (const QString& table : std::as_const(m_groupedLineTables)) {
        CZRowset rs(&m_db);
        // The left joins keep lines that the grouping query loses. The group code is null when the
        // item is unknown, has no group or names a group that does not exist. A table whose query
        // fails is passed over.
        if (!rs.Open(QStringLiteral("SELECT DISTINCT %1.ITEMCODE FROM %1 LEFT JOIN KXITEM ON %1.ITEMCODE = KXITEM.CODE "
                                    "LEFT JOIN KXITEMACCGROUP ON KXITEM.ACCGROUPCODE = KXITEMACCGROUP.CODE "
                                    "WHERE %1.TransState = 0 AND %1.DocNo = ? AND KXITEMACCGROUP.CODE IS NULL "
                                    "ORDER BY %1.ITEMCODE")
                         .arg(table),
                     QVariantList{docNo}))
            continue;
        for (int row = 0; row < rs.GetRecordCount(); ++row, rs.FetchRow())
            items << rs.value(0).toString().trimmed();
    }
    return items;
}
