#include "backoffice/core/member_points.h"

#include <QStringList>
#include <cmath>

#include "framework/core/app_context.h"
#include "platform/core/amount_text.h"
#include "platform/db/bound_condition.h"
#include "platform/db/zoledb.h"

namespace {

bool collectsPoints(int markType) { return markType == 0 || markType == 2; }
bool collectsAmounts(int markType) { return markType == 1 || markType == 2; }

// The sale lines and the redemptions that count, each narrowed by the run's dates.
struct MemberConditions {
    CBoundCondition saleDates;
    CBoundCondition rewardDates;
};

MemberConditions memberConditions(const CMemberPointRange& range)
{
    MemberConditions conditions;
    conditions.saleDates.AddRange(QStringLiteral("KXArInvoiceSub.DocDate"), range.FromDate, range.ToDate);
    conditions.rewardDates.AddRange(QStringLiteral("DocDate"), range.FromDate, range.ToDate);
    return conditions;
}

// Sale lines of a member's saved till bills that are not voided, of one promotion status.
const QString kSaleLines = QStringLiteral(
    " FROM KXArInvoiceSub WHERE PromoStatus = ? AND PosStatus > 0 AND IsCancel = 0 AND ArCode = ?");
// A member's redemptions of one reward type (1 points spent, 0 an amount) and promotion type.
const QString kRedemptions = QStringLiteral(" FROM KXMMBREWARDSUB WHERE ArCode = ? AND REWARDTYPE = ? AND PromoType = ?");

class MemberReprocess {
public:
    MemberReprocess(CZDataSource& db, const CMemberPointSettings& settings, const CMemberPointRange& range)
        : m_db(db), m_settings(settings), m_conditions(memberConditions(range))
    {
    }

    bool Run(const QString& code)
    {
        if (code.isEmpty())
            return true;
        return m_settings.MARKCON != 0 ? fromTotals(code) : inDatabase(code);
    }

    QString error() const { return m_db.lastError(); }

private:
    double total(const QString& sql, const QVariantList& values, const CBoundCondition& dates)
    {
        CZRowset rows(&m_db);
        if (!rows.Open(sql + dates.And(), QVariantList(values) << dates.Values()) || rows.IsEOF())
            return 0.0;
        return rows.GetFieldValueDouble(1, m_settings.AmountPoint);
    }
    double sales(const QString& code, int promoStatus)
    {
        return total(QStringLiteral("SELECT SUM(Amount)") + kSaleLines + QStringLiteral(" AND TransState = 0"),
                     {promoStatus, code}, m_conditions.saleDates);
    }
    double redeemed(const QString& code, int rewardType, int promoType, bool wholePoints)
    {
        const QString what = wholePoints ? QStringLiteral("SELECT SUM(truncint(MARKUSE))")
                                         : QStringLiteral("SELECT SUM(MARKUSE)");
        return total(what + kRedemptions, {code, rewardType, promoType}, m_conditions.rewardDates);
    }
    bool set(const char* column, const QVariant& value, const QString& code)
    {
        return m_db.Execute(QStringLiteral("UPDATE KXAr SET %1 = ? WHERE Code = ?").arg(QLatin1String(column)),
                            {value, code}) >= 0;
    }
    bool zero(const char* first, const char* second, const QString& code)
    {
        return set(first, 0, code) && set(second, 0, code);
    }

    // Points and amounts worked out here from the member's totals.
    bool fromTotals(const QString& code)
    {
        const int markType = m_settings.MarkType;
        if (markType < 0 || markType > 2)
            return zero("SumOfMark1", "SumOfMark2", code) && zero("SumOfAmount1", "SumOfAmount2", code);
        const double ordinary = sales(code, 0);
        const double promoted = sales(code, 1);
        if (collectsPoints(markType)) {
            if (!pointsFromTotal("SumOfMark1", ordinary, m_settings.ValuePerMark1, redeemed(code, 1, 0, true), code) ||
                !pointsFromTotal("SumOfMark2", promoted, m_settings.ValuePerMark2, redeemed(code, 1, 1, true), code))
                return false;
        } else if (!zero("SumOfMark1", "SumOfMark2", code)) {
            return false;
        }
        if (!collectsAmounts(markType))
            return zero("SumOfAmount1", "SumOfAmount2", code);
        // Without ordinary sales both amount counters stay as they were.
        if (ordinary <= 0)
            return true;
        return set("SumOfAmount1", ordinary - redeemed(code, 0, 0, false), code) &&
               set("SumOfAmount2", promoted - redeemed(code, 0, 1, false), code);
    }

    // Without a value per point the counter stays as it was.
    bool pointsFromTotal(const char* column, double sold, double valuePerMark, double spent, const QString& code)
    {
        if (AmountsEqual(valuePerMark, 0, m_settings.AmountPoint) || valuePerMark < 0)
            return true;
        const qint64 points = qint64(std::trunc(sold / valuePerMark)) - qint64(std::trunc(spent));
        return set(column, points, code);
    }

    // Points and amounts worked out by the database: each line's amount cut to a whole
    // number and divided by the whole value per point before the lines are summed.
    bool inDatabase(const QString& code)
    {
        const int markType = m_settings.MarkType;
        const bool points = collectsPoints(markType);
        const bool amounts = collectsAmounts(markType);
        if (points) {
            if (!pointsInDatabase("SumOfMark1", 0, m_settings.ValuePerMark1, code) ||
                !pointsInDatabase("SumOfMark2", 1, m_settings.ValuePerMark2, code))
                return false;
        } else if (!zero("SumOfMark1", "SumOfMark2", code)) {
            return false;
        }
        if (!amounts)
            return zero("SumOfAmount1", "SumOfAmount2", code);
        return amountInDatabase("SumOfAmount1", 0, code) && amountInDatabase("SumOfAmount2", 1, code);
    }

    // A value per point below 1 would divide by zero: that counter is left as it was.
    bool pointsInDatabase(const char* column, int promo, double valuePerMark, const QString& code)
    {
        const qint64 divisor = qint64(std::trunc(valuePerMark));
        if (divisor < 1)
            return true;
        const CBoundCondition& sale = m_conditions.saleDates;
        const CBoundCondition& reward = m_conditions.rewardDates;
        const QString sql = QStringLiteral(
                                "UPDATE KXAr SET %1 = COALESCE((SELECT SUM(truncint(Amount) / CAST(? AS INTEGER))") +
                            kSaleLines + sale.And() +
                            QStringLiteral("), 0) - COALESCE((SELECT SUM(truncint(MARKUSE))") + kRedemptions +
                            reward.And() + QStringLiteral("), 0) WHERE Code = ?");
        QVariantList values{divisor, promo, code};
        values << sale.Values() << code << 1 << promo << reward.Values() << code;
        return m_db.Execute(sql.arg(QLatin1String(column)), values) >= 0;
    }

    bool amountInDatabase(const char* column, int promo, const QString& code)
    {
        const CBoundCondition& sale = m_conditions.saleDates;
        const CBoundCondition& reward = m_conditions.rewardDates;
        const QString sql = QStringLiteral("UPDATE KXAr SET %1 = COALESCE((SELECT SUM(Amount)") + kSaleLines +
                            sale.And() + QStringLiteral("), 0) - COALESCE((SELECT SUM(MARKUSE)") + kRedemptions +
                            reward.And() + QStringLiteral("), 0) WHERE Code = ?");
        QVariantList values{promo, code};
        values << sale.Values() << code << 0 << promo << reward.Values() << code;
        return m_db.Execute(sql.arg(QLatin1String(column)), values) >= 0;
    }

    CZDataSource& m_db;
    const CMemberPointSettings& m_settings;
    MemberConditions m_conditions;
};

QStringList membersInRange(CZDataSource& db, const CMemberPointRange& range, bool* ok)
{
    CBoundCondition where;
    where.Add(QStringLiteral("COALESCE(MemberID, '') <> ''"));
    where.AddRange(QStringLiteral("Code"), range.FromMember, range.ToMember);
    QStringList codes;
    CZRowset rows(&db);
    *ok = rows.OpenForward(QStringLiteral("SELECT Code FROM KXAr") + where.Where() + QStringLiteral(" ORDER BY Code"),
                           where.Values());
    for (bool more = *ok && !rows.IsEOF(); more; more = rows.FetchRow())
        codes << rows.GetFieldValue(1);
    return codes;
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
    const QStringList members = membersInRange(db, range, &listed);
    if (!listed) {
        run.Error = db.lastError();
        return run;
    }
    MemberReprocess reprocess(db, settings, range);
    for (const QString& code : members) {
        if (!reprocess.Run(code)) {
            run.Error = reprocess.error();
            transaction.Abort();
            return run;
        }
        ++run.Members;
        if (progress && !progress(run.Members, int(members.size()))) {
            transaction.Abort();
            run.Cancelled = true;
            return run;
        }
    }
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
    if (counters.isEmpty())
        return statement;
    CBoundCondition where;
    where.AddRange(QStringLiteral("Code"), choice.FromCustomer, choice.ToCustomer);
    where.AddRange(QStringLiteral("GroupCode"), choice.FromGroup, choice.ToGroup);
    where.AddRange(QStringLiteral("MemberID"), choice.FromMemberId, choice.ToMemberId);
    where.AddRange(QStringLiteral("TypeCode"), choice.FromType, choice.ToType);
    where.AddRange(QStringLiteral("BeginDate"), choice.FromBeginDate, choice.ToBeginDate);
    statement.sql = QStringLiteral("UPDATE KXAr SET ") + counters.join(QStringLiteral(", ")) + where.Where();
    statement.values = where.Values();
    return statement;
}

int ExecuteClear(CZDataSource& db, const SqlScript& statement, QString* why)
{
    CZTransaction transaction(db);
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
