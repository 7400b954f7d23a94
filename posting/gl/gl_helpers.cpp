/*
 * Reads and deletes on behalf of the posting routines, using the caller's data source and keeping
 * no state between calls. The look-ups share one pattern: a failed query and a missing row both
 * give the empty or zero result, so a caller cannot tell them apart. Only the voucher delete
 * reports a failed statement.
 */
#include "posting/gl/gl_helpers.h"

#include <QStringList>

#include "platform/db/field_lookup.h"
#include "platform/db/zoledb.h"

namespace {

double sumOfFirstRow(CZDataSource& db, const QString& sql, const QString& docNo)
{
    CZRowset rs(&db);
    if (!rs.Open(sql, QVariantList{docNo}) || rs.GetRecordCount() < 1)
        return 0.0;
    return rs.value(0).toDouble();
}

}  // namespace

// Both deletes run even if the first fails, so false can mean that header or lines alone are gone.
// A count of 0 is a success: a document posted for the first time has nothing to remove.
bool DeleteOldPostings(CZDataSource& db, const QString& docNo, const QString& bookCode, int source)
{
    if (source != 0) {
        const QVariantList values{docNo, source};
        const bool header =
            db.Execute(QStringLiteral("DELETE FROM KXTrans WHERE DocNo = ? AND Source = ?"), values) >= 0;
        const bool lines =
            db.Execute(QStringLiteral("DELETE FROM KXTransSub WHERE DocNo = ? AND Source = ?"), values) >= 0;
        return header && lines;
    }
    // Source 0 does not narrow the rows enough by itself, so the book is added to the condition
    // and vouchers with the same number in other books stay.
    const QVariantList values{docNo, bookCode, source};
    const bool header =
        db.Execute(QStringLiteral("DELETE FROM KXTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?"), values) >= 0;
    const bool lines =
        db.Execute(QStringLiteral("DELETE FROM KXTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ?"), values) >=
        0;
    return header && lines;
}

bool LoadGLFormat(CZDataSource& db, const QString& formatCode, QString& bookCode, QString& description)
{
    // Cleared first, so that a miss cannot leave the caller with values from an earlier format.
    bookCode.clear();
    description.clear();
    CZRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT GLBookCode, GLDescription FROM KXGLFormat WHERE Code = ?"),
                 QVariantList{formatCode}) ||
        rs.GetRecordCount() < 1)
        return false;
    bookCode = rs.value(0).toString().trimmed();
    description = rs.value(1).toString();
    // A format with a blank book returns false, yet its description has already been filled in.
    return !bookCode.isEmpty();
}

CAccountSeparation GetAccountSeparation(CZDataSource& db, const QString& account)
{
    CAccountSeparation flags;
    // A blank account is answered without a query. The flags then stay 0, which callers such as
    // the cash and bank voucher take as a reason to empty the matching codes.
    if (account.trimmed().isEmpty())
        return flags;
    CZRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT DepartSeparate, ProjectSeparate, AllocateSeparate, JobSeparate "
                                "FROM KXChartofAccount WHERE Code = ?"),
                 QVariantList{account}) ||
        rs.GetRecordCount() < 1)
        return flags;
    flags.DepartSeparate = rs.value(0).toInt();
    flags.ProjectSeparate = rs.value(1).toInt();
    flags.AllocateSeparate = rs.value(2).toInt();
    flags.JobSeparate = rs.value(3).toInt();
    return flags;
}

QString GetMoneyRefNo(CZDataSource& db, const QString& docNo, int kind, int saveFrom)
{
    const QString sql =
        kind == 0 || kind == 2
            ? QStringLiteral("SELECT RefNo FROM KXRecMoney WHERE SaveFrom = ? AND DocNo = ? AND PaymentType = 3")
            : QStringLiteral("SELECT RefNo FROM KXPayMoney WHERE SaveFrom = ? AND DocNo = ? AND PaymentType = 3");
    // The values follow the placeholders, SaveFrom before DocNo, which is the reverse of the
    // parameter order.
    return FirstFieldValue(db, sql, QVariantList{saveFrom, docNo}, QStringLiteral("RefNo")).trimmed();
}

QString GetBankBookAccount(CZDataSource& db, const QString& bookNo)
{
    return FirstFieldValue(db, QStringLiteral("SELECT AccountCode FROM KXBankBook WHERE BookNo = ?"),
                           QVariantList{bookNo}, QStringLiteral("AccountCode"))
        .trimmed();
}

// Lines with another TransState are left out here, as in the grouped posting, so the total covers
// the same live lines.
double SumInvoiceCost(CZDataSource& db, const QString& docNo)
{
    return sumOfFirstRow(
        db, QStringLiteral("SELECT SUM(SumOfCost) FROM KXARInvoiceSub WHERE TransState = 0 AND DocNo = ?"), docNo);
}

double SumCreditNoteCost(CZDataSource& db, const QString& docNo)
{
    return sumOfFirstRow(
        db, QStringLiteral("SELECT SUM(SumOfCost) FROM KXCreditNoteSub WHERE TransState = 0 AND DocNo = ?"), docNo);
}

double SumDebitNoteCost(CZDataSource& db, const QString& docNo)
{
    return sumOfFirstRow(
        db, QStringLiteral("SELECT SUM(SumOfCost) FROM KXDebitNoteSub1 WHERE TransState = 0 AND DocNo = ?"), docNo);
}

double SumLineCost(CZDataSource& db, const QString& docNo, const QString& lineTable)
{
    // The table name comes from a caller: only the stock line tables are spliced in.
    static const QStringList kCostTables{QStringLiteral("KXSTKISSUESUB"),    QStringLiteral("KXSTKISSRETSUB"),
                                         QStringLiteral("KXFINISHGOODSSUB"), QStringLiteral("KXARINVOICESUB"),
                                         QStringLiteral("KXCREDITNOTESUB"),  QStringLiteral("KXDEBITNOTESUB1"),
                                         QStringLiteral("KXDEBITNOTESUB2")};
    // Matching is done in upper case because the list is. For example, KxFinishGoodsSub passes the
    // check and is summed over Amount, while KXARInvoiceSub is summed over SumOfCost.
    const QString table = lineTable.toUpper();
    if (!kCostTables.contains(table))
        return 0.0;
    const QString column =
        table == QLatin1String("KXFINISHGOODSSUB") ? QStringLiteral("Amount") : QStringLiteral("SumOfCost");
    return sumOfFirstRow(
        db, QStringLiteral("SELECT SUM(%1) FROM %2 WHERE TransState = 0 AND DocNo = ?").arg(column, table), docNo);
}

// True means only that the group exists; each of its accounts may still be blank. Callers
// therefore have to test the account they use, as the grouped lines do before writing a row.
bool GetItemAccGroupAccounts(CZDataSource& db, const QString& groupCode, QString& itemAccount, QString& revenueAccount,
                             QString& costAccount)
{
    itemAccount.clear();
    revenueAccount.clear();
    costAccount.clear();
    CZRowset rs(&db);
    if (!rs.Open(QStringLiteral("SELECT ItemAccount, RevenueAccount, CostAccount FROM KXITEMACCGROUP WHERE CODE = ?"),
                 QVariantList{groupCode}) ||
        rs.GetRecordCount() < 1)
        return false;
    // Trimmed so that an account of blanks only counts as empty.
    itemAccount = rs.value(0).toString().trimmed();
    revenueAccount = rs.value(1).toString().trimmed();
    costAccount = rs.value(2).toString().trimmed();
    return true;
}
