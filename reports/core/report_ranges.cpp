/*
 * Turns the texts typed in a dialog into a statement with bound values and the condition lines
 * that print them. BuildReportRanges walks the ranges in order and adds the SQL piece, its values
 * and its line together, so placeholders and values stay in step. The two Find functions check the
 * same texts and name the edit at fault; they skip a range with an empty from text just as the
 * builder does. Both they and the builder read dates the same way, so a check judges the value
 * that would be bound.
 */
#include "reports/core/report_ranges.h"

#include <QDate>
#include <QVariant>

#include "platform/core/typed_number.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/db/zoledb.h"

namespace {

// The value a typed text is bound as. A date that cannot be read is an invalid date,
// bound as NULL, which no row equals: the report then shows nothing rather than rows of a
// range the user did not ask for.
QVariant boundValue(RangeKind kind, const QString& text, const RangeContext& context)
{
    // Codes are bound exactly as typed, blanks included. An Integer text that is no whole number
    // becomes 0, because toInt answers 0 when it fails.
    switch (kind) {
    case RangeKind::Date:
        return dates::fromDisplay(text, context.yearType);
    case RangeKind::Quantity:
    case RangeKind::Amount:
        return ReadTypedNumber(text).value;
    case RangeKind::Integer:
        return text.trimmed().toInt();
    case RangeKind::Code:
    case RangeKind::Cashier:
        break;
    }
    return text;
}

// The to code comes before the from code as the database compares a code column with
// them: citext on PostgreSQL, NOCASE on SQLite.
bool codesReversed(CZDataSource& db, const QString& from, const QString& to)
{
    // The to code is bound first, so 1 means it sorts before the from code: from "b10" to "A5"
    // gives 1 although the cases differ. The bounds are placeholders, so quotes in a code cannot
    // break the statement.
    const QString sql = db.engine() == DbEngine::PostgreSQL
                            ? QStringLiteral("SELECT CASE WHEN CAST(? AS citext) < CAST(? AS citext) THEN 1 ELSE 0 END")
                            : QStringLiteral("SELECT CASE WHEN ? < ? COLLATE NOCASE THEN 1 ELSE 0 END");
    CZRowset rows(&db);
    // A query that fails or has no row counts as not reversed, so the check does not hold up the
    // report.
    return rows.Open(sql, {to, from}) && !rows.IsEOF() && rows.GetFieldValueInt(1) == 1;
}

QString comparison(const ReportRange& range, bool twoBounds)
{
    // The number of placeholders must match the values BuildReportRanges binds for the range: two
    // with a to text, else one.
    return twoBounds ? range.column + QStringLiteral(" BETWEEN ? AND ?") : range.column + QStringLiteral(" = ?");
}

bool parenthesized(RangeJoin join)
{
    return join == RangeJoin::ParenthesizedAnd || join == RangeJoin::ParenthesizedWhere;
}

QString opening(RangeJoin join, bool first)
{
    // Only the first piece written can open the WHERE; with RangeJoin::Where, two filled ranges
    // give " WHERE  a = ?  AND  b = ? ".
    const bool opensWhere = first && (join == RangeJoin::Where || join == RangeJoin::ParenthesizedWhere);
    return opensWhere ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
}

// Without a text function the key itself is shown.
QString keyText(const RangeContext& context, const QString& key) { return context.text ? context.text(key) : key; }

// The condition line formats of a kind: one bound, then two bounds.
QString OneBoundLineFormat(RangeKind kind)
{
    // The blanks are part of the printed line, the one that ends the Date format included.
    switch (kind) {
    case RangeKind::Date:
        return QStringLiteral("%s   %s ");
    case RangeKind::Cashier:
        return QStringLiteral("%s  %s");
    case RangeKind::Code:
    case RangeKind::Quantity:
    case RangeKind::Amount:
    case RangeKind::Integer:
        break;
    }
    return QStringLiteral("%s   %s");
}

QString TwoBoundLineFormat(RangeKind kind)
{
    // Quantity has two blanks before the to key where the default has three; Cashier has two
    // between each key and its value.
    switch (kind) {
    case RangeKind::Quantity:
        return QStringLiteral("%s   %s  %s   %s");
    case RangeKind::Cashier:
        return QStringLiteral("%s  %s   %s  %s");
    case RangeKind::Date:
    case RangeKind::Code:
    case RangeKind::Amount:
    case RangeKind::Integer:
        break;
    }
    return QStringLiteral("%s   %s   %s   %s");
}

// printf's "%s" filled in order with the arguments (other '%' signs are kept).
QString FormatLine(const QString& format, const QStringList& arguments)
{
    QString line;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // Arguments go to the line and are not scanned again, so a "%s" typed by the user prints
        // as it is. A placeholder with no argument left prints nothing.
        if (format[i] == QLatin1Char('%') && i + 1 < format.size() && format[i + 1] == QLatin1Char('s')) {
            if (next < arguments.size())
                line += arguments[next];
            ++next;
            ++i;
        } else {
            line += format[i];
        }
    }
    return line;
}

}  // namespace

BuiltReportRanges BuildReportRanges(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                    const RangeContext& context)
{
    BuiltReportRanges built;
    built.statement.sql = query.baseSelect;
    // True until a piece is written, not just for range 0: when the first ranges are empty, the
    // first filled one still opens the WHERE.
    bool first = true;
    for (qsizetype i = 0; i < query.ranges.size(); ++i) {
        const ReportRange& range = query.ranges[i];
        const RangeTexts typed = i < texts.size() ? texts[i] : RangeTexts{};
        if (XIsStringEmpty(typed.from))
            continue;
        const bool twoBounds = !XIsStringEmpty(typed.to);
        const QString compare = comparison(range, twoBounds);
        built.statement.sql += opening(query.join, first);
        // With RangeJoin::And and both bounds, a DocDate range adds " AND  DocDate BETWEEN ? AND ?
        // "; parenthesized, " AND (DocDate BETWEEN ? AND ?) ".
        built.statement.sql += parenthesized(query.join) ? QLatin1Char('(') + compare + QStringLiteral(") ")
                                                         : QLatin1Char(' ') + compare + QLatin1Char(' ');
        first = false;
        // Values are appended in placeholder order, from before to, range after range; any other
        // order would bind them to the wrong column.
        built.statement.values << boundValue(range.kind, typed.from, context);
        if (twoBounds) {
            built.statement.values << boundValue(range.kind, typed.to, context);
            const QString format = range.twoBoundLine.isEmpty() ? TwoBoundLineFormat(range.kind) : range.twoBoundLine;
            built.lines << FormatLine(
                format, {keyText(context, range.fromKey), typed.from, keyText(context, range.toKey), typed.to});
        } else {
            const QString format = range.oneBoundLine.isEmpty() ? OneBoundLineFormat(range.kind) : range.oneBoundLine;
            built.lines << FormatLine(format, {keyText(context, range.fromKey), typed.from});
        }
    }
    // The tail comes last because GROUP BY and ORDER BY must follow every condition.
    built.statement.sql += query.tail;
    for (const QString& key : query.fixedLineKeys)
        built.lines << keyText(context, key);
    return built;
}

std::optional<RangeEditRef> FindUnreadableDate(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                               int yearType)
{
    for (qsizetype i = 0; i < query.ranges.size() && i < texts.size(); ++i) {
        if (query.ranges[i].kind != RangeKind::Date || XIsStringEmpty(texts[i].from))
            continue;
        // Answers the from edit before the to edit of the same range, and stops at the first
        // failure.
        if (!dates::fromDisplay(texts[i].from, yearType).isValid())
            return RangeEditRef{int(i), false};
        if (!XIsStringEmpty(texts[i].to) && !dates::fromDisplay(texts[i].to, yearType).isValid())
            return RangeEditRef{int(i), true};
    }
    return std::nullopt;
}

std::optional<RangeEditRef> FindReversedRange(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                              int yearType, CZDataSource& db)
{
    // Only the year type matters here, as boundValue asks for no key texts.
    const RangeContext context{{}, 0, yearType};
    for (qsizetype i = 0; i < query.ranges.size() && i < texts.size(); ++i) {
        const RangeKind kind = query.ranges[i].kind;
        if (XIsStringEmpty(texts[i].from) || XIsStringEmpty(texts[i].to))
            continue;
        const QVariant from = boundValue(kind, texts[i].from, context);
        const QVariant to = boundValue(kind, texts[i].to, context);
        // Bounds are compared as their kind is, not as plain text: from "10" to "9" is reversed as
        // a quantity, but not as a code, where "1" sorts before "9". Equal bounds are in order. A
        // date that cannot be read is not called reversed; FindUnreadableDate answers for it. Each
        // filled code range costs one query on db.
        bool reversed = false;
        if (kind == RangeKind::Code || kind == RangeKind::Cashier)
            reversed = codesReversed(db, from.toString(), to.toString());
        else if (kind == RangeKind::Date)
            reversed = from.toDate().isValid() && to.toDate().isValid() && to.toDate() < from.toDate();
        else
            reversed = to.toDouble() < from.toDouble();
        if (reversed)
            return RangeEditRef{int(i), true};
    }
    return std::nullopt;
}
