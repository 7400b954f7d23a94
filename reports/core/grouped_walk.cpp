/*
 * Walks a rowset once and turns it into report rows in a sink: group headers, detail lines,
 * subtotals and totals. Run resolves the columns first, then for each row closes and opens the
 * groups whose key changed and has AddDetail place the line and add its amounts to the group, page
 * and grand tallies. The rows must come sorted by the group keys, outermost first, as a key that
 * returns later starts a new group. The Older style writes counted sums and page summaries, the
 * Newer style its own total rows.
 */
#include "reports/core/grouped_walk.h"

#include <algorithm>

#include "framework/core/amount_helpers.h"
#include "platform/core/amount_text.h"
#include "platform/db/folded_code.h"
#include "platform/db/stored_value.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

}  // namespace

void PreloadReportNames(const GroupedReport& report, CNameLookups& names)
{
    for (const GroupLevel& level : report.groups)
        names.Preload(level.name);
    for (const DetailColumn& column : report.details)
        names.Preload(column.name);
}

// The sums are zeroed but not removed, so their positions still match the summed columns.
void CGroupedWalk::Tally::Reset()
{
    count = 0;
    for (ExactTotal& sum : sums)
        sum.Reset();
}

CGroupedWalk::CGroupedWalk(const GroupedReport& report, CReportRowSink& sink, CNameLookups& names, ReportKeyText text)
    : m_report(report), m_sink(sink), m_names(names), m_text(std::move(text))
{
    m_keys.resize(report.groups.size());
    m_rawKeys.resize(report.groups.size());
    m_groups.assign(report.groups.size(), NewTally());
    m_page = NewTally();
    m_grand = NewTally();
}

// Holds one sum per summed column, in the order of the details. With columns A (text), B (summed),
// C (not summed) and D (summed), D's sum is sums[1]; AddDetail and PutSums count the same way.
CGroupedWalk::Tally CGroupedWalk::NewTally() const
{
    Tally tally;
    for (const DetailColumn& column : m_report.details) {
        if (column.summed)
            tally.sums.emplace_back(m_report.decimals);
    }
    return tally;
}

// Groups take the levels from 0, so the details come right after the innermost: level 2 under two
// groups, 0 without groups.
int CGroupedWalk::DetailLevel() const { return m_report.groups.isEmpty() ? 0 : int(m_report.groups.size()); }

bool CGroupedWalk::SameKey(const GroupLevel& level, const QString& a, const QString& b) const
{
    // Most rows repeat the key exactly; only a difference is worth folding.
    return a == b || (level.keyIsCode && SameCode(a, b));
}

void CGroupedWalk::Run(CZRowset& rowset)
{
    m_page.Reset();
    m_grand.Reset();
    for (Tally& group : m_groups)
        group.Reset();
    // Columns found by name once, not on every row.
    m_keyColumns.clear();
    m_nameColumns.clear();
    for (const GroupLevel& level : m_report.groups) {
        // Stored column numbers start at 1, as GetFieldValue takes them; value() counts from 0,
        // hence the "- 1" where it is called. A name column of 0 stands for none.
        m_keyColumns.push_back(rowset.columnIndex(level.keyField) + 1);
        m_nameColumns.push_back(level.nameField.isEmpty() ? 0 : rowset.columnIndex(level.nameField) + 1);
    }
    m_detailColumns.clear();
    m_detailNames.clear();
    m_numberColumns.clear();
    m_detailUnits.clear();
    m_addedUnits.clear();
    m_subtractedUnits.clear();
    // Fields become slots in a shared list of number columns, so a field used by several details
    // is read and rounded once per row.
    const auto sourcesOf = [&](const QStringList& fields) {
        std::vector<int> sources;
        for (const QString& field : fields)
            sources.push_back(NumberSource(rowset.columnIndex(field) + 1));
        return sources;
    };
    for (const DetailColumn& column : m_report.details) {
        const int number = rowset.columnIndex(column.field) + 1;
        m_detailColumns.push_back(number);
        m_detailNames.push_back(column.name.IsEmpty() ? nullptr : &m_names.Table(column.name));
        // The -1 of a text column is never used as an index: AddDetail leaves such a column before
        // it reaches the units.
        m_detailUnits.push_back(column.number ? NumberSource(number) : -1);
        m_addedUnits.push_back(column.number ? sourcesOf(column.addedFields) : std::vector<int>{});
        m_subtractedUnits.push_back(column.number ? sourcesOf(column.subtractedFields) : std::vector<int>{});
    }
    // Sized only now, since NumberSource was still adding columns in the loop above.
    m_rowUnits.assign(m_numberColumns.size(), 0);
    bool first = true;
    // Stays false when the sink stops the walk or there was no row at all; the Newer style then
    // writes no closing totals.
    bool ranOut = false;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // The outermost level whose key changed closes every group inside it too.
        int changed = -1;
        // With keys (A, 1) followed by (B, 1) the loop stops at level 0, so both levels are closed
        // and opened again although the inner key is the same.
        for (int level = 0; level < int(m_keys.size()); ++level) {
            // Most rows repeat the stored value of the key: only a different value is
            // turned into its text (a date into the display form) and compared as text.
            // A missing number equals 0 as a value but reads as an empty text.
            const QVariant& raw = rowset.value(m_keyColumns[level] - 1);
            if (!first && zoledb::SameStoredValue(raw, m_rawKeys[level]))
                continue;
            if (first || !SameKey(m_report.groups[level], rowset.GetFieldValue(m_keyColumns[level]), m_keys[level])) {
                changed = level;
                break;
            }
            // The value differs but the text is the same key: remembering the new value lets the
            // next rows with it take the short way.
            m_rawKeys[level] = raw;
        }
        if (changed >= 0) {
            // Inner groups close first, so their subtotals stand above that of the group around
            // them. This must come before AddDetail, or the new row would count in the old groups.
            for (int level = int(m_keys.size()) - 1; level >= changed; --level)
                CloseGroup(level, false);
            for (int level = changed; level < int(m_keys.size()); ++level) {
                m_rawKeys[level] = rowset.value(m_keyColumns[level] - 1);
                OpenGroup(rowset, level, rowset.GetFieldValue(m_keyColumns[level]));
            }
        }
        first = false;
        AddDetail(rowset);
        m_sink.StepIt();
        if (!rowset.FetchRow()) {
            ranOut = true;
            break;
        }
    }
    // The newer style closes its last group only when the rows ran out.
    if (m_report.style == ReportStyle::Older || ranOut) {
        // Passing true puts the label of these final subtotals in the main text column.
        for (int level = int(m_keys.size()) - 1; level >= 0; --level)
            CloseGroup(level, true);
    }
    if (m_report.style == ReportStyle::Newer && ranOut && m_report.closingSubtotal && m_report.groups.isEmpty() &&
        m_grand.count > 0)
        AddNewerTotal(m_grand, DetailLevel());
    // The order fixes the report's end: closing subtotal, summary of the last page, grand total.
    // Without rows only the page summary is written, with a count of 0.
    if (m_report.style == ReportStyle::Older) {
        if (m_report.closingSubtotal && m_report.groups.isEmpty() && m_grand.count > 0)
            AddCountedTotal(QStringLiteral("SUM"), m_grand);
        AddPageSummary();
        if (m_grand.count > 0)
            AddCountedTotal(QStringLiteral("SUM_TOTAL"), m_grand);
    }
}

void CGroupedWalk::AddCountedTotal(const QString& key, const Tally& tally)
{
    m_sink.InsertRowData(m_report.textColumn,
                         m_text(key) + u' ' + QString::number(tally.count) + u' ' + m_text(QStringLiteral("LIST")));
    PutSums(tally);
    m_sink.AddRow(QString(), DetailLevel(), 1, kNormalWeight);
}

// Writes a group's subtotal and clears its tally. On the first row Run closes groups that were
// never opened; their count of 0 ends the call here without a row.
void CGroupedWalk::CloseGroup(int level, bool last)
{
    Tally& group = m_groups[level];
    if (group.count == 0)
        return;
    // A level without a subtotal must still be cleared, or its next group would start with the old
    // count and sums. The Newer style does not look at this setting.
    if (m_report.style == ReportStyle::Older && !m_report.groups[level].subtotal) {
        group.Reset();
        return;
    }
    if (m_report.style == ReportStyle::Older) {
        // The inner text column is used only for a group closed in mid-report, and only when one
        // is set (not negative).
        const int textColumn = last || m_report.innerTextColumn < 0 ? m_report.textColumn : m_report.innerTextColumn;
        m_sink.InsertRowData(textColumn, m_text(QStringLiteral("SUM")) + u' ' + QString::number(group.count) + u' ' +
                                             m_text(QStringLiteral("LIST")));
        PutSums(group);
        m_sink.AddRow(QString(), DetailLevel(), 1, kNormalWeight);
    } else {
        AddNewerTotal(group, DetailLevel());
    }
    group.Reset();
}

void CGroupedWalk::AddNewerTotal(const Tally& tally, int level)
{
    m_sink.InsertRowData(1, m_text(QStringLiteral("GROUP_TOTAL")));
    m_sink.InsertRowData(2, m_text(QStringLiteral("GROUP_ROW_COUNT")).arg(tally.count));
    PutSums(tally);
    m_sink.AddRow(m_report.subtotalLinks, level, 1, kNormalWeight);
}

QString CGroupedWalk::CodeText(const QStringList& keys, const QString& code) const
{
    // The code's leading digits; an empty or unreadable code is 0.
    qsizetype digits = 0;
    while (digits < code.size() && code[digits].isDigit())
        ++digits;
    // "2x" gives position 2 and so the third key, while "x" gives the first. Digits too large for
    // an int also read as 0. A position past the list gives an empty text.
    const int position = digits > 0 ? code.left(digits).toInt() : 0;
    return position < keys.size() ? m_text(keys[position]) : QString();
}

void CGroupedWalk::OpenGroup(const CZRowset& rowset, int level, const QString& key)
{
    const GroupLevel& group = m_report.groups[level];
    // Run compares the following rows with this key, so it is stored as read, not as the text
    // shown for it.
    m_keys[level] = key;
    m_sink.InsertRowData(0, group.keyTextKeys.isEmpty() ? key : CodeText(group.keyTextKeys, key));
    // A name table takes precedence over a name field in the row; with neither, column 1 is not
    // filled here.
    if (!group.name.IsEmpty())
        m_sink.InsertRowData(1, m_names.Name(group.name, key));
    else if (!group.nameField.isEmpty())
        m_sink.InsertRowData(1, rowset.GetFieldValue(m_nameColumns[size_t(level)]));
    const int styleWeight = m_report.style == ReportStyle::Newer ? kBoldWeight : kNormalWeight;
    if (m_report.style == ReportStyle::Newer)
        m_sink.InsertOwnerRowData(rowset, level);
    // A header weight of 0 or less means the style's own: bold for Newer, normal for Older.
    m_sink.AddRow(group.headerLinks, level, 0, group.headerWeight > 0 ? group.headerWeight : styleWeight);
}

// Returns the column's slot and adds the column if it is new: asked for columns 5, 7 and 5, it
// gives 0, 1 and 0.
int CGroupedWalk::NumberSource(int number)
{
    const auto found = std::find(m_numberColumns.begin(), m_numberColumns.end(), number);
    if (found != m_numberColumns.end())
        return int(found - m_numberColumns.begin());
    m_numberColumns.push_back(number);
    return int(m_numberColumns.size()) - 1;
}

// Takes a column number that starts at 1. Without numbersAsText, a NULL or a value that cannot be
// read as a number counts as 0.
double CGroupedWalk::Number(const CZRowset& rowset, int number) const
{
    if (m_report.numbersAsText)
        return AmountFromText(rowset.GetFieldValue(number), m_report.decimals, false);
    return rowset.value(number - 1).toDouble();
}

void CGroupedWalk::AddDetail(const CZRowset& rowset)
{
    m_summed.clear();
    // All amounts of the row are rounded to units here, before any line is put together from them.
    for (size_t k = 0; k < m_numberColumns.size(); ++k)
        m_rowUnits[k] = ExactTotal::UnitsOf(Number(rowset, m_numberColumns[k]), m_report.decimals);
    for (int i = 0; i < m_report.details.size(); ++i) {
        const DetailColumn& column = m_report.details[i];
        if (!column.number) {
            const QString text = rowset.GetFieldValue(m_detailColumns[i]);
            const CNameTable* names = m_detailNames[size_t(i)];
            if (!column.codeTextKeys.isEmpty())
                m_sink.InsertRowData(column.column, CodeText(column.codeTextKeys, text));
            else
                m_sink.InsertRowData(column.column, names ? names->Name(text) : QStringView(text));
            continue;
        }
        // The line shows the amount as the sums add it: rounded to the decimals, and each
        // added amount rounded before the adding.
        ExactTotal line(m_report.decimals);
        // At two decimals 10.005 plus an added 0.005 gives 1001 + 1 = 1002 units, shown as 10.02;
        // rounding after the adding would give 10.01.
        line.AddUnits(m_rowUnits[size_t(m_detailUnits[size_t(i)])]);
        for (int added : m_addedUnits[size_t(i)])
            line.AddUnits(m_rowUnits[size_t(added)]);
        // Rounding is symmetric about zero: the units taken are the amount's units, negated.
        for (int taken : m_subtractedUnits[size_t(i)]) {
            // kNoUnits is the smallest qint64 and has no negative counterpart, so it is passed on
            // as it is and marks the line as overflowed.
            const qint64 units = m_rowUnits[size_t(taken)];
            line.AddUnits(units == ExactTotal::kNoUnits ? units : -units);
        }
        PutAmount(column.column, line);
        // An overflowed line gives kNoUnits, which makes the group, page and grand sums overflow
        // too instead of silently missing an amount.
        if (column.summed)
            m_summed.push_back(line.Units());
    }
    if (m_report.style == ReportStyle::Newer)
        m_sink.InsertOwnerRowData(rowset, DetailLevel());
    // The row is counted after it is placed: when it finds the page full, the summary of
    // the page it closes covers the rows above it and this row starts the next page.
    m_sink.AddRow(m_report.detailLinks, DetailLevel(), 0, kNormalWeight);
    // Position i in m_summed is position i in the tallies: both have one entry per summed column,
    // in column order.
    for (size_t i = 0; i < m_summed.size(); ++i) {
        for (Tally& group : m_groups)
            group.sums[i].AddUnits(m_summed[i]);
        m_page.sums[i].AddUnits(m_summed[i]);
        m_grand.sums[i].AddUnits(m_summed[i]);
    }
    // A row counts at all group levels at once, so an outer group's count already includes its
    // inner groups.
    for (Tally& group : m_groups)
        ++group.count;
    ++m_page.count;
    ++m_grand.count;
}

// The index moves on only at summed columns, which matches the order in which NewTally made the
// sums.
void CGroupedWalk::PutSums(const Tally& tally)
{
    size_t sum = 0;
    for (const DetailColumn& column : m_report.details) {
        if (column.summed)
            PutAmount(column.column, tally.sums[sum++]);
    }
}

void CGroupedWalk::PutAmount(int column, const ExactTotal& amount)
{
    // An overflowed amount shows a text in its cell, since its units no longer mean a figure.
    if (amount.Overflowed())
        m_sink.InsertRowData(column, m_text(QStringLiteral("REPORT_TOTAL_OVERFLOW")));
    else
        m_sink.InsertRowData(column, AmountUnitsView(amount.Units(), m_report.decimals));
}

// Writes the count and sums since the last summary and starts the page tally afresh. In the Newer
// style it returns at once and leaves the tally running.
void CGroupedWalk::AddPageSummary()
{
    if (m_report.style != ReportStyle::Older)
        return;
    m_sink.InsertRowData(m_report.textColumn,
                         m_text(QStringLiteral("SUM_LIST_PAGE")) + u' ' + QString::number(m_page.count) + u' ');
    PutSums(m_page);
    m_sink.AddRow(QString(), DetailLevel(), 1, kNormalWeight);
    // Cleared only after the sums are written; without this the next page would include this one's
    // rows.
    m_page.Reset();
}
