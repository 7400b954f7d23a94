#pragma once
// A report dialog's conditions, declared as a list of ranges and built in the list's
// order: the statement (the base SELECT, one piece per range the user filled, the fixed
// tail) with every typed value bound, and the condition lines that show the values as
// they were typed.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/zoledb.h"
#include "platform/report/report_statement.h"
#include "reports/core/report_key_text.h"

// What a range compares, which decides how its typed texts are bound and the default
// spacing of its condition line.
enum class RangeKind {
    Date,      // a displayed date, bound as a date
    Code,      // a code as typed (items, customers, departments, document numbers)
    Cashier,   // a code, with the cashier lines' spacing
    Quantity,  // a typed number, thousands commas allowed
    Amount,
    Integer,  // a code that is a whole number (a list entry's position), bound as an integer
};

struct ReportRange {
    RangeKind kind = RangeKind::Code;
    QString column;   // as written in the statement: "DocDate", "KXARINVOICE.DocDate"
    QString fromKey;  // text keys that head the condition line
    QString toKey;
    // The condition line with one and with two bounds: "%s" placeholders take the from
    // key's text and the from text, then the to key's text and the to text. Empty: the
    // kind's own spacing.
    QString oneBoundLine;
    QString twoBoundLine;
    // The dialog's labels of the two edits where they differ from the condition line's
    // keys; empty: the label is the condition key's text.
    QString fromLabelKey;
    QString toLabelKey;
};

// How a dialog joins its pieces to its base SELECT.
enum class RangeJoin {
    And,               // " AND  col = ? ": the base SELECT holds a WHERE clause
    Where,             // the first piece opens with " WHERE ", the others with " AND "
    ParenthesizedAnd,  // " AND (col = ?) " (the base SELECT holds a WHERE clause)
    ParenthesizedWhere,
};

struct ReportRangeQuery {
    QString baseSelect;
    QList<ReportRange> ranges;
    QString tail;               // GROUP BY / ORDER BY, appended after the pieces
    QStringList fixedLineKeys;  // condition lines every run ends with
    RangeJoin join = RangeJoin::And;
};

// The two texts a range's edits hold.
struct RangeTexts {
    QString from;
    QString to;
};

// What the builder needs of the program: key texts, the amount decimals numbers are read
// with, the year type dates are shown in and the engine the statement is written for.
struct RangeContext {
    ReportKeyText text;
    int amountDecimals = 2;
    int yearType = 0;
    DbEngine engine = DbEngine::SQLite;  // of the connection the statement runs on
};

struct BuiltReportRanges {
    CReportStatement statement;
    QStringList lines;
};

// The texts are given in the order of query.ranges; a missing one counts as empty. A range
// whose from text is empty adds nothing (its to text alone is ignored); a from alone
// compares for equality; both give BETWEEN with from first.
BuiltReportRanges BuildReportRanges(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                    const RangeContext& context);

// One edit of a dialog's ranges: the range and whether it is the to edit.
struct RangeEditRef {
    int range = -1;
    bool to = false;
};

// The first date of a range that takes part (its from text filled) that cannot be read in
// the year type: bound, it would match no row and give an empty report that looks whole.
std::optional<RangeEditRef> FindUnreadableDate(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                               int yearType);
// The first range that takes part whose to bound comes before its from bound (dates,
// numbers and list positions, both readable; codes and cashiers as db compares a code
// column: without regard to case, in its collation): bound, BETWEEN would match no row.
// Answers its to edit.
std::optional<RangeEditRef> FindReversedRange(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                              int yearType, CZDataSource& db);
