/*
 * Rebuilds customers' point and amount counters from stored bills, returns and redemptions, and
 * separately clears chosen counters with one update. A rebuild opens a transaction, locks the
 * members' rows, sums the documents into a hash keyed by trimmed customer code, then overwrites
 * each member's four counters from it. The hash is the only thing the reading and writing halves
 * share, and nothing is kept until the commit. The clear works in two steps: the statement is
 * built without a database, then executed in its own transaction.
 */
#include "backoffice/core/member_points.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <cmath>

#include "backoffice/core/goods_return_points.h"
#include "framework/core/app_context.h"
#include "platform/core/xhelpers.h"
#include "platform/db/bound_condition.h"
#include "platform/db/zoledb.h"
#include "posting/core/member_counters.h"
#include "posting/core/sale_returns.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// A customer's four counters: SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2.
using Counters = std::array<double, 4>;

// The sign lets one routine serve both directions: 1 for what bills earned, -1 for what returns
// and redemptions take. The three passes only add to the same totals, so their order does not
// change the sums.
void add(Counters& to, const Counters& what, double sign)
{
    for (size_t i = 0; i < to.size(); ++i)
        to[i] += sign * what[i];
}

// The settings the goods returns take points back by.
CGoodsReturnSettings returnSettings(const CMemberPointSettings& settings)
{
    CGoodsReturnSettings returns;
    returns.MemberMode = settings.MemberMode;
    returns.MarkType = settings.MarkType;
    returns.MARKCON = settings.MARKCON;
    returns.ValuePerMark1 = settings.ValuePerMark1;
    returns.ValuePerMark2 = settings.ValuePerMark2;
    returns.AmountPoint = settings.AmountPoint;
    return returns;
}

// What the documents of the run's days leave each customer, by the rule the saves follow
// one document at a time: every live bill (saved at the till, not cancelled) of those days
// adds what it earned to whoever holds its points, less what its live returns take back,
// whenever they were made; every redemption of those days takes what it spent from its
// member. Keyed by customer code.
class HeldCounters {
public:
    // Holds references to the data source and settings, so both must outlive the object; the range
    // is read here only. Bills and redemptions get separate conditions because only bills carry a
    // status and a cancel flag to test.
    HeldCounters(CZDataSource& db, const CMemberPointSettings& settings, const CMemberPointRange& range)
        : m_db(db), m_settings(settings), m_holder(BillPointHolderSql(QStringLiteral("b")))
    {
        m_bills.Add(QStringLiteral("b.PosStatus > 0 AND b.IsCancel = 0"));
        m_bills.AddRange(QStringLiteral("b.DocDate"), range.FromDate, range.ToDate);
        m_redemptions.AddRange(QStringLiteral("DocDate"), range.FromDate, range.ToDate);
    }

    bool Read(QHash<QString, Counters>* byCustomer)
    {
        // Stops at the first pass that fails, leaving the hash partly filled; the caller must then
        // discard it.
        return earned(byCustomer) && returned(byCustomer) && redeemed(byCustomer);
    }

private:
    bool earned(QHash<QString, Counters>* byCustomer)
    {
        CZRowset rows(&m_db);
        if (!rows.OpenForward(QStringLiteral("SELECT %1, SUM(COALESCE(b.SumMarkCount1, 0)),"
                                             " SUM(COALESCE(b.SumMarkCount2, 0)), SUM(COALESCE(b.SumMarkValue1, 0)),"
                                             " SUM(COALESCE(b.SumMarkValue2, 0)) FROM KXArInvoice b%2 GROUP BY %1")
                                  .arg(m_holder, m_bills.Where()),
                              m_bills.Values()))
            return false;
        // GetFieldValue counts columns from 1 and value from 0, so GetFieldValue(1) is the holder
        // while value(1) is the first sum. Bills that no customer holds group under a blank holder
        // and are skipped; a holder met for the first time starts from four zeros.
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            if (const QString holder = rows.GetFieldValue(1).trimmed(); !holder.isEmpty())
                add((*byCustomer)[holder],
                    {rows.value(1).toDouble(), rows.value(2).toDouble(), rows.value(3).toDouble(),
                     rows.value(4).toDouble()},
                    1);
        return true;
    }

    // Each bill with a live return gives back from its holder what its returns take
    // together (SaleReturnedPoints, as the notes and the full tax invoice count it).
    bool returned(QHash<QString, Counters>* byCustomer)
    {
        QList<QPair<QString, QString>> bills;  // bill, holder
        {
            // The bills are gathered in a scope of their own so that this rowset is gone before
            // SaleReturnedPoints works on the same data source for each of them.
            CZRowset rows(&m_db);
            // EXISTS gives one row per bill however many return lines it has. A join would list a
            // bill with three lines three times and take its returns back three times over.
            if (!rows.OpenForward(
                    QStringLiteral("SELECT b.DocNo, %1 FROM KXArInvoice b%2 AND %1 IS NOT NULL AND EXISTS (SELECT 1"
                                   " FROM KXCreditNoteSub c WHERE c.InvoiceNo = b.DocNo AND COALESCE(c.IsCancel, 0) = 0"
                                   " AND COALESCE(c.TransState, 0) = 0 AND %3)")
                        .arg(m_holder, m_bills.Where(), ReturnLineNoteStands(QStringLiteral("c"))),
                    m_bills.Values()))
                return false;
            for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
                bills.append({rows.GetFieldValue(1), rows.GetFieldValue(2).trimmed()});
        }
        const CGoodsReturnSettings returns = returnSettings(m_settings);
        for (const auto& [bill, holder] : std::as_const(bills)) {
            CReturnPoints taken;
            if (!SaleReturnedPoints(m_db, bill, returns, &taken))
                return false;
            // Takes the bill's returns off in one step: a bill that earned 12 points with 5 taken
            // back leaves its holder 7. The order must match Counters, both marks before both
            // amounts.
            add((*byCustomer)[holder], {double(taken.Mark1), double(taken.Mark2), taken.Amount1, taken.Amount2}, -1);
        }
        return true;
    }

    bool redeemed(QHash<QString, Counters>* byCustomer)
    {
        CZRowset rows(&m_db);
        // The four sums stand in the order of Counters: REWARDTYPE 1 spends points and 0 spends
        // amounts, PromoType picks the first or second of each. A row of any other type adds 0 to
        // all four.
        if (!rows.OpenForward(
                QStringLiteral("SELECT ArCode, SUM(CASE WHEN REWARDTYPE = 1 AND PromoType = 0 THEN MARKUSE ELSE 0 END),"
                               " SUM(CASE WHEN REWARDTYPE = 1 AND PromoType = 1 THEN MARKUSE ELSE 0 END),"
                               " SUM(CASE WHEN REWARDTYPE = 0 AND PromoType = 0 THEN MARKUSE ELSE 0 END),"
                               " SUM(CASE WHEN REWARDTYPE = 0 AND PromoType = 1 THEN MARKUSE ELSE 0 END)"
                               " FROM KXMMBREWARDSUB%1 GROUP BY ArCode")
                    .arg(m_redemptions.Where()),
                m_redemptions.Values()))
            return false;
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            if (const QString member = rows.GetFieldValue(1).trimmed(); !member.isEmpty())
                add((*byCustomer)[member],
                    {rows.value(1).toDouble(), rows.value(2).toDouble(), rows.value(3).toDouble(),
                     rows.value(4).toDouble()},
                    -1);
        return true;
    }

    CZDataSource& m_db;
    const CMemberPointSettings& m_settings;
    const QString m_holder;
    CBoundCondition m_bills;
    CBoundCondition m_redemptions;
};

// The members of the range, locked before the documents are read: a till that saves a bill
// meanwhile adds its points after this run's commit, onto counters that do not hold them.
QStringList membersInRange(CZDataSource& db, const CMemberPointRange& range, bool* ok)
{
    CBoundCondition where;
    where.Add(QStringLiteral("COALESCE(MemberID, '') <> ''"));
    where.AddRange(QStringLiteral("Code"), range.FromMember, range.ToMember);
    QStringList codes;
    // The lock clause goes last because SQL wants it after ORDER BY. The ok flag tells a failed
    // query from a range without members, as both return an empty list.
    CZRowset rows(&db);
    *ok = rows.OpenForward(QStringLiteral("SELECT Code FROM KXAr") + where.Where() + QStringLiteral(" ORDER BY Code") +
                               stockjob::ForUpdate(db),
                           where.Values());
    // Codes are kept as stored, untrimmed, since the update finds its row by them; only the hash
    // lookup trims.
    for (bool more = *ok && !rows.IsEOF(); more; more = rows.FetchRow())
        codes << rows.GetFieldValue(1);
    return codes;
}

// The member's counters set to what the documents leave it. What the till keeps (MarkType)
// decided what each bill earned when it was sold: a counter it no longer keeps still holds
// what was earned before.
bool writeCounters(CZDataSource& db, int amountDecimals, const QString& code, const Counters& held)
{
    // Points are written whole, halves rounding away from zero, so 12.5 becomes 13; amounts keep
    // the company's decimals. Nothing holds a counter at zero: 10 earned and 15 redeemed writes
    // -5. Only a negative result from Execute counts as failure.
    return db.Execute(QStringLiteral("UPDATE KXAr SET SumOfMark1 = ?, SumOfMark2 = ?, SumOfAmount1 = ?,"
                                     " SumOfAmount2 = ? WHERE Code = ?"),
                      {qint64(std::llround(held[0])), qint64(std::llround(held[1])), XRound(held[2], amountDecimals),
                       XRound(held[3], amountDecimals), code}) >= 0;
}

}  // namespace

CMemberPointSettings CurrentMemberPointSettings()
{
    const CPosConfig& pos = App().posConfig;
    CMemberPointSettings settings;
    settings.MemberMode = pos.MemberMode;
    settings.MarkType = pos.MarkType;
    settings.ValuePerMark1 = pos.ValuePerMark1;
    settings.ValuePerMark2 = pos.ValuePerMark2;
    settings.MARKCON = pos.MARKCON;
    settings.AmountPoint = App().companyConfig.AmountPoint;
    return settings;
}

CMemberPointRun ReprocessMemberPoints(CZDataSource& db, const CMemberPointSettings& settings,
                                      const CMemberPointRange& range, const MemberPointProgress& progress)
{
    CMemberPointRun run;
    CZTransaction transaction(db);
    if (!transaction.StartTransaction()) {
        run.Error = db.lastError();
        return run;
    }
    bool listed = false;
    // Must come before HeldCounters reads; summing first would let a bill saved in between be
    // overwritten by totals that lack it.
    const QStringList members = membersInRange(db, range, &listed);
    QHash<QString, Counters> held;
    if (!listed || !HeldCounters(db, settings, range).Read(&held)) {
        // The error is read before the abort, so that the rollback cannot replace it.
        run.Error = db.lastError();
        transaction.Abort();
        return run;
    }
    for (const QString& code : members) {
        // The counters are replaced, not adjusted: a member without documents in the run's days
        // gets zeros, and a shorter span of days leaves only what those days hold.
        if (!code.isEmpty() && !writeCounters(db, settings.AmountPoint, code, held.value(code.trimmed()))) {
            run.Error = db.lastError();
            transaction.Abort();
            return run;
        }
        // Blank codes are counted too, so the progress reaches the total. After a cancel this
        // still tells how far the run came, although its updates were undone, and Error stays
        // empty.
        ++run.Members;
        if (progress && !progress(run.Members, int(members.size()))) {
            transaction.Abort();
            run.Cancelled = true;
            return run;
        }
    }
    // A range without members also commits and ends Ok with 0 members.
    run.Ok = transaction.Commit();
    if (!run.Ok)
        run.Error = db.lastError();
    return run;
}

SqlScript BuildClearSQL(const CClearPointsChoice& choice)
{
    SqlScript statement;
    QStringList counters;
    if (choice.ClearMark1)
        counters << QStringLiteral("SumOfMark1 = 0");
    if (choice.ClearMark2)
        counters << QStringLiteral("SumOfMark2 = 0");
    if (choice.ClearAmount1)
        counters << QStringLiteral("SumOfAmount1 = 0");
    if (choice.ClearAmount2)
        counters << QStringLiteral("SumOfAmount2 = 0");
    // Without a ticked counter the SET list would be empty and the statement invalid, so the
    // caller gets an empty script.
    if (counters.isEmpty())
        return statement;
    CBoundCondition where;
    where.AddRange(QStringLiteral("Code"), choice.FromCustomer, choice.ToCustomer);
    where.AddRange(QStringLiteral("GroupCode"), choice.FromGroup, choice.ToGroup);
    where.AddRange(QStringLiteral("MemberID"), choice.FromMemberId, choice.ToMemberId);
    where.AddRange(QStringLiteral("TypeCode"), choice.FromType, choice.ToType);
    where.AddRange(QStringLiteral("BeginDate"), choice.FromBeginDate, choice.ToBeginDate);
    // With ClearMark1 and ClearAmount2 ticked this reads SET SumOfMark1 = 0, SumOfAmount2 = 0. The
    // values must come from the same condition as the text, so that they match its placeholders.
    statement.sql = QStringLiteral("UPDATE KXAr SET ") + counters.join(QStringLiteral(", ")) + where.Where();
    statement.values = where.Values();
    return statement;
}

int ExecuteClear(CZDataSource& db, const SqlScript& statement, QString* why)
{
    CZTransaction transaction(db);
    // Starting at -1 sends a transaction that did not start down the same path as a failed update.
    // An update that matches no customer gives 0, which is committed and is not an error.
    int changed = -1;
    if (transaction.StartTransaction())
        changed = transaction.Execute(statement.sql, statement.values);
    if (changed < 0 || !transaction.Commit()) {
        if (why)
            *why = db.lastError();
        return -1;
    }
    return changed;
}
