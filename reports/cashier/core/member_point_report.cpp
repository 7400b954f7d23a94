/*
 * Lists members' bills with their purchase totals and mark counters, under a bold header per
 * member and with a subtotal after each. The query sorts by member code, and CMemberPointWalk
 * relies on that: it starts a new group whenever the code changes and keeps sums for the open
 * member only. The view frame hands the walk to the report through makeWalk. The summed fields,
 * their point-or-amount flags and the band's columns are matched by index, so they must change
 * together.
 */
#include "reports/cashier/core/member_point_report.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"
#include "reports/core/exact_total.h"
#include "reports/core/group_key_order.h"
#include "reports/core/name_lookups.h"

namespace {

constexpr int kPointNormalWeight = 400;
constexpr int kPointBoldWeight = 700;

// Bill columns read in order: the total, then the counters as the columns show them.
const char* const kMemberPointSums[] = {"GRANDTOTAL", "SUMMARKCOUNT1", "SUMMARKVALUE1", "SUMMARKCOUNT2",
                                        "SUMMARKVALUE2"};
// Whether each summed field is a point count (whole numbers) rather than an amount.
constexpr bool kIsPointCount[] = {false, true, false, true, false};

}  // namespace

// Joins bills to customers in the WHERE clause, so a bill whose code has no KXAr row drops out, as
// do cancelled bills and those with a POSStatus of zero or less. The aliases are the names the
// walk looks its columns up by.
ReportRangeQuery MemberPointRangeQuery(DbEngine engine)
{
    ReportRangeQuery query;
    query.baseSelect = QStringLiteral(
                           "SELECT KXARInvoice.ArCode AS ARCODE, KXARInvoice.DocDate AS DOCDATE,"
                           " KXARInvoice.DocNo AS DOCNO, KXARInvoice.GrandTotal AS GRANDTOTAL,"
                           " KXARInvoice.SumMarkCount1 AS SUMMARKCOUNT1, KXARInvoice.SumMarkCount2 AS SUMMARKCOUNT2,"
                           " KXARInvoice.SumMarkValue1 AS SUMMARKVALUE1, KXARInvoice.SumMarkValue2 AS SUMMARKVALUE2"
                           " FROM KXARInvoice, KXAr WHERE (KXARInvoice.ArCode = KXAr.Code) AND ") +
                       QLatin1String(kMemberCondition) +
                       QStringLiteral(
                           " AND (KXARInvoice.ArCode IS NOT NULL) AND (KXARInvoice.IsCancel = 0)"
                           " AND (KXARInvoice.POSStatus > 0) ");
    query.ranges = {
        {RangeKind::Code, "KXARInvoice.ArCode", "FROM_AR", "TO_AR"},
        {RangeKind::Date, "KXARInvoice.DocDate", "FROM_DATE", "STOPDATE", "%s   %s"},
    };
    // The base statement already has a WHERE clause, so the ranges continue it with AND.
    query.join = RangeJoin::ParenthesizedAnd;
    // The member code must come first: if a member's bills were scattered, the walk would print a
    // header and subtotal for each stretch of them.
    query.tail = QStringLiteral(" ORDER BY ") + GroupKeyOrder(QStringLiteral("KXARInvoice.ArCode"), engine) +
                 QStringLiteral(", KXARInvoice.DocDate, KXARInvoice.DocNo");
    return query;
}

ReportViewFrame MemberPointViewFrame()
{
    ReportViewFrame frame;
    frame.reportKey = QStringLiteral("REPORTMEMBERPOINT_2");
    frame.title = {ReportTitle::Form::Key, QStringLiteral("41100")};
    frame.orientation = 1;
    // The five amount columns follow the order of kMemberPointSums, since the walk writes them by
    // counting up from kMemberPointColTotal.
    frame.bands = {{{{QStringLiteral("AR_CODE"), 400}, {QStringLiteral("AR_NAME"), 600}}, 0},
                   {{{QStringLiteral("DOCDATE"), 200},
                     {QStringLiteral("DOCNO"), 300},
                     {QStringLiteral("MEMBERPOINT_PURCHASES"), 280, 2},
                     {QStringLiteral("SUMMARKCOUNT1"), 280, 2},
                     {QStringLiteral("SUMMARKVALUE1"), 280, 2},
                     {QStringLiteral("SUMMARKCOUNT2"), 280, 2},
                     {QStringLiteral("SUMMARKVALUE2"), 280, 2}},
                    20}};
    frame.userDefineTable = QStringLiteral("KXARInvoice");
    // No page summaries: the walk closes members only.
    frame.rows.style = ReportStyle::Newer;
    frame.makeWalk = [](CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals) {
        return std::make_unique<CMemberPointWalk>(sink, names, std::move(text), decimals);
    };
    frame.preloadedNames = {ArNameLookup()};
    frame.asksOnFirstShow = true;
    return frame;
}

ReportDialogFrame MemberPointDialogFrame(DbEngine engine)
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("41100")};
    frame.baseTable = QStringLiteral("KXARINVOICE");
    frame.query = MemberPointRangeQuery(engine);
    frame.pictureFile = QLatin1String(kMemberPointPictureFile);
    // The dates above the members.
    frame.rowOrder = {kMemberPointRangeDate, kMemberPointRangeMember};
    return frame;
}

CMemberPointWalk::CMemberPointWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals)
    : m_sink(sink), m_names(names), m_text(std::move(text)), m_decimals(decimals)
{
}

// Writes the whole report in one pass. For bills of A, A and B it gives header A, two bills, a
// subtotal counting 2, header B, one bill and the closing total of B. The sums and counts are
// cleared first, so nothing carries over from an earlier run.
void CMemberPointWalk::Run(CZRowset& rowset)
{
    m_group = {};
    m_groupCount = 0;
    m_count = 0;
    std::array<int, 5> summed{};
    for (size_t i = 0; i < summed.size(); ++i)
        summed[i] = rowset.columnIndex(QLatin1String(kMemberPointSums[i]));
    // GetFieldValue is given the column index plus one, while value() in the loop takes the plain
    // index; the two kinds of number must not be mixed.
    const int codeColumn = rowset.columnIndex(QStringLiteral("ARCODE")) + 1;
    const int dateColumn = rowset.columnIndex(QStringLiteral("DOCDATE")) + 1;
    const int docNoColumn = rowset.columnIndex(QStringLiteral("DOCNO")) + 1;
    const NameLookup arName = ArNameLookup();
    QString member;
    bool ranOut = false;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        const QString code = rowset.GetFieldValue(codeColumn);
        // The count test forces a header for the first bill, when there is no previous member to
        // compare with. Codes that SameCode treats as equal stay in one group, headed by the
        // spelling of its first bill.
        if (m_count == 0 || !SameCode(code, member)) {
            // The old member's subtotal has to be written before any cell of the new header,
            // because both are built up in the same sink.
            if (m_count > 0)
                AddSubtotal(false);
            m_sink.InsertRowData(0, code);
            m_sink.InsertRowData(1, m_names.Name(arName, code));
            m_sink.AddRow(QString(), kMemberPointHeaderLevel, 0, kPointBoldWeight);
            member = code;
        }
        m_sink.InsertRowData(kMemberPointColDate, rowset.GetFieldValue(dateColumn));
        m_sink.InsertRowData(kMemberPointColDocNo, rowset.GetFieldValue(docNoColumn));
        for (size_t i = 0; i < summed.size(); ++i) {
            // Point counts are handled as whole numbers and amounts with the report's decimals.
            // AddSubtotal makes the same choice, and must, since units only make sense with the
            // decimals they were made with.
            const int decimals = kIsPointCount[i] ? 0 : m_decimals;
            const qint64 units = ExactTotal::UnitsOf(rowset.value(summed[i]).toDouble(), decimals);
            // The sum takes the converted units that the cell shows, so a subtotal agrees with the
            // bills printed above it.
            m_group[i] += units;
            m_sink.InsertRowData(kMemberPointColTotal + int(i), AmountUnitsView(units, decimals));
        }
        m_sink.AddRow(QString(), kMemberPointBillLevel, 0, kPointNormalWeight);
        ++m_groupCount;
        ++m_count;
        m_sink.StepIt();
        if (!rowset.FetchRow()) {
            // Set only when fetching fails after a bill was written. An empty rowset never enters
            // the loop and so gets no subtotal.
            ranOut = true;
            break;
        }
    }
    // A run the user stopped leaves its last member open.
    if (ranOut)
        AddSubtotal(true);
}

// Writes the open member's sums and starts afresh. The last flag changes only the label, which
// then has no line count; the figures are still that one member's and not a total of the report.
void CMemberPointWalk::AddSubtotal(bool last)
{
    m_sink.InsertRowData(kMemberPointColDocNo,
                         last ? m_text(QStringLiteral("GROUP_TOTAL"))
                              : m_text(QStringLiteral("MEMBERPOINT_TOTAL_LINES")).arg(m_groupCount));
    for (size_t i = 0; i < m_group.size(); ++i)
        m_sink.InsertRowData(kMemberPointColTotal + int(i),
                             AmountUnitsView(m_group[i], kIsPointCount[i] ? 0 : m_decimals));
    m_sink.AddRow(QString(), kMemberPointBillLevel, 1, kPointNormalWeight);
    // Cleared after the row is written, so the next member's first bill adds to zero.
    m_group = {};
    m_groupCount = 0;
}
