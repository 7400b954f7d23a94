/*
 * Writes the point movement report row by row while keeping one member's running balances. Run
 * reads the sorted movements and, at each change of code, closes the open member and opens the
 * next. OpenMember resets the sums and sets the starting balance, each movement then updates them,
 * and CloseMember prints them. This works only if a member's rows arrive together and the
 * brought-forward record is filled before Run.
 */
#include "reports/cashier/core/point_movement_walk.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"
#include "reports/core/exact_total.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/name_lookups.h"

namespace {

constexpr int kMoveNormalWeight = 400;
constexpr int kMoveBoldWeight = 700;

// A purchase row's counters, in the order of the accumulations.
const char* const kCounterFields[kAccumulationCount] = {"SUMMARKCOUNT1", "SUMMARKCOUNT2", "SUMMARKVALUE1",
                                                        "SUMMARKVALUE2"};
// Must equal the TYPE constant that the purchases select writes; a row of any other type is
// handled as a redemption.
constexpr int kPurchase = 1;
// The units of one whole point or baht.
constexpr qint64 kUnitsPerWhole = 10000;
static_assert(kPointMovementDecimals == 4, "a whole is 10^kPointMovementDecimals units");

// Balances that show as zero at two decimals.
bool ShowsAsZero(const PointBalances& balances)
{
    // Integer division drops what is below a hundredth on either side of zero: 99 units (0.0099)
    // and -99 units count as zero, 100 units (0.01) do not.
    constexpr qint64 kUnitsPerCent = 100;  // kPointMovementDecimals less two
    for (qint64 units : balances)
        if (units / kUnitsPerCent != 0)
            return false;
    return true;
}

}  // namespace

// The sink and the name lookups are held by reference and must outlive the walk.
CPointMovementWalk::CPointMovementWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text,
                                       std::shared_ptr<const CPointBroughtForward> broughtForward)
    : m_sink(sink),
      m_names(names),
      m_broughtForward(std::move(broughtForward)),
      m_purchaseText(text(QStringLiteral("POINTMOVE_PURCHASE"))),
      m_redemptionText(text(QStringLiteral("POINTMOVE_REDEMPTION"))),
      m_broughtForwardText(text(QStringLiteral("POINTMOVE_BROUGHT_FORWARD"))),
      m_memberTotalText(text(QStringLiteral("GROUP_TOTAL")))
{
}

// Division cuts toward zero: 129999 units show as 12 and -5000 units as 0. Sums are kept in full
// units and cut only here, so two movements of 1.5 show as 1 and 1 while their total shows as 3.
void CPointMovementWalk::PutNumber(int column, qint64 units)
{
    // Whole numbers with the fraction cut, as the report shows points and values alike.
    m_sink.InsertRowData(column, AmountUnitsView(units / kUnitsPerWhole, 0));
}

void CPointMovementWalk::Run(CZRowset& rowset)
{
    m_count = 0;
    m_arNames = &m_names.Table(ArNameLookup());
    int counters[kAccumulationCount];
    for (int i = 0; i < kAccumulationCount; ++i)
        counters[i] = rowset.columnIndex(QLatin1String(kCounterFields[i]));
    // These indexes are for GetFieldValue, which counts from 1; the counters above stay zero-based
    // for value().
    const int codeColumn = rowset.columnIndex(QStringLiteral("ARCODE")) + 1;
    const int dateColumn = rowset.columnIndex(QStringLiteral("DOCDATE")) + 1;
    const int docNoColumn = rowset.columnIndex(QStringLiteral("DOCNO")) + 1;
    const int typeColumn = rowset.columnIndex(QStringLiteral("TYPE")) + 1;
    const int rewardColumn = rowset.columnIndex(QStringLiteral("REWARDTYPE")) + 1;
    const int promoColumn = rowset.columnIndex(QStringLiteral("PROMOTYPE")) + 1;
    QString member;
    // Stays false for a result without rows too, so no subtotal is written when no member was
    // opened.
    bool ranOut = false;
    bool first = true;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        const QString code = rowset.GetFieldValue(codeColumn);
        // The first flag is needed because a leading empty code would equal the still empty member
        // and get no header.
        if (first || !SameCode(code, member)) {
            if (!first)
                CloseMember();
            OpenMember(code);
            member = code;
            first = false;
        }
        PointBalances received{};
        PointBalances used{};
        const bool purchase = rowset.GetFieldValueInt(typeColumn) == kPurchase;
        if (purchase) {
            for (int i = 0; i < kAccumulationCount; ++i)
                received[size_t(i)] = ExactTotal::UnitsOf(rowset.value(counters[i]).toDouble(), kPointMovementDecimals);
        } else {
            // Every counter column of a redemption row holds the same quantity, so the types must
            // pick one. With types 1 and 0 and a quantity of 50, used[0] becomes 500000 units and
            // the other three stay zero.
            const int taken =
                RedemptionAccumulation(rowset.GetFieldValueInt(rewardColumn), rowset.GetFieldValueInt(promoColumn));
            used[size_t(taken)] = ExactTotal::UnitsOf(rowset.value(counters[taken]).toDouble(), kPointMovementDecimals);
        }
        m_sink.InsertRowData(kPointMoveColDate, rowset.GetFieldValue(dateColumn));
        m_sink.InsertRowData(kPointMoveColDocNo, rowset.GetFieldValue(docNoColumn));
        m_sink.InsertRowData(kPointMoveColKind, purchase ? m_purchaseText : m_redemptionText);
        for (size_t i = 0; i < size_t(kAccumulationCount); ++i) {
            // With 100 brought forward, a bill of 20 leaves 120 and a redemption of 50 then leaves
            // 70. The balance may go below zero; nothing here stops it.
            m_balance[i] += received[i] - used[i];
            m_received[i] += received[i];
            m_used[i] += used[i];
            PutNumber(PointMoveColumn(int(i), 0), received[i]);
            PutNumber(PointMoveColumn(int(i), 1), used[i]);
            PutNumber(PointMoveColumn(int(i), 2), m_balance[i]);
        }
        m_sink.AddRow(QString(), kPointMoveLineLevel, 0, kMoveNormalWeight);
        // Counts movements alone, so headers, brought-forward rows and subtotals do not enter
        // GrandCount.
        ++m_count;
        m_sink.StepIt();
        if (!rowset.FetchRow()) {
            ranOut = true;
            break;
        }
    }
    // A run the user stopped leaves its last member open.
    if (ranOut)
        CloseMember();
}

void CPointMovementWalk::OpenMember(const QString& code)
{
    m_sink.InsertRowData(0, code);
    m_sink.InsertRowData(1, m_arNames->Name(code));
    m_sink.AddRow(QString(), kPointMoveMemberLevel, 0, kMoveBoldWeight);
    m_received = {};
    m_used = {};
    m_balance = {};
    if (!m_broughtForward || m_broughtForward->statement.isEmpty())
        return;
    // The key must be folded as LoadPointBroughtForward folds it. A member without an entry gets
    // four zeros.
    m_balance = m_broughtForward->balances.value(FoldedCode(code));
    // Only the row is skipped: a tiny remainder stays in the balance and counts in later rows.
    if (ShowsAsZero(m_balance))
        return;
    m_sink.InsertRowData(kPointMoveColKind, m_broughtForwardText);
    for (int i = 0; i < kAccumulationCount; ++i)
        PutNumber(PointMoveColumn(i, 2), m_balance[size_t(i)]);
    m_sink.AddRow(QString(), kPointMoveLineLevel, 0, kMoveNormalWeight);
}

void CPointMovementWalk::CloseMember()
{
    m_sink.InsertRowData(kPointMoveColKind, m_memberTotalText);
    for (int i = 0; i < kAccumulationCount; ++i) {
        PutNumber(PointMoveColumn(i, 0), m_received[size_t(i)]);
        PutNumber(PointMoveColumn(i, 1), m_used[size_t(i)]);
        PutNumber(PointMoveColumn(i, 2), m_balance[size_t(i)]);
    }
    m_sink.AddRow(QString(), kPointMoveLineLevel, 1, kMoveNormalWeight);
}
