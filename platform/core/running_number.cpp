/*
 * Makes the next document number from a format and the numbers already stored. With a format,
 * RunningShape fills in date and group, NextRunningNumber looks for the highest stored run of that
 * shape, and Number writes the one after it. Without one, the highest code is stepped as text by
 * XHighRunning. Nothing is reserved: the same number comes back until a row that holds it is
 * stored.
 */
#include "platform/core/running_number.h"

#include "platform/db/dates.h"
#include "platform/db/schema_names.h"
#include "platform/db/zoledb.h"

namespace {

// The shown year of the date: Buddhist era for year type 0.
int shownYear(const QDate& date, int yearType) { return date.year() + (yearType == dates::kYearBuddhist ? 543 : 0); }

int runLength(const QString& text, int from, QChar letter)
{
    int end = from;
    while (end < text.size() && text[end] == letter)
        ++end;
    return end - from;
}

// Empty text is no number, so it answers false.
bool allDigits(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

// XHighRunning steps a digit by adding one to its character code, which needs plain 0 to 9.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The highest stored code of the column, stepped; empty when there is none to step.
QString steppedHighest(CZDataSource& db, const QString& table, const QString& column)
{
    // MAX of a text column goes by text order: "PS9" ranks above "PS10", so the highest code is
    // also the latest only while the runs keep one width.
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE COALESCE(%1, '') <> ''").arg(column, table)) ||
        rows.IsEOF())
        return {};
    QString code = rows.GetFieldValue(1);
    return XHighRunning(code) ? code : QString();
}

}  // namespace

bool XHighRunning(QString& code)
{
    // Characters after the last digits are passed over and kept: in "INV0099A" the run is "0099".
    int end = int(code.size());
    while (end > 0 && !isAsciiDigit(code[end - 1]))
        --end;
    int begin = end;
    while (begin > 0 && isAsciiDigit(code[begin - 1]))
        --begin;
    if (begin == end)
        return false;
    // A copy, so that code stays as it was when the carry below runs out of digits.
    QString run = code.mid(begin, end - begin);
    int at = int(run.size()) - 1;
    // Carries as on paper: in "0199" both nines become 0 and the 1 then becomes 2, giving "0200".
    for (; at >= 0 && run[at] == QLatin1Char('9'); --at)
        run[at] = QLatin1Char('0');
    if (at < 0)
        return false;
    run[at] = QChar(run[at].unicode() + 1);
    code.replace(begin, end - begin, run);
    return true;
}

QString CRunningShape::Number(int run) const
{
    if (RunWidth == 0)
        return Prefix;
    // Only the "%1" literal goes through arg, so a "%1" inside Prefix or Suffix stays as written.
    return Prefix + QStringLiteral("%1").arg(run, RunWidth, 10, QLatin1Char('0')) + Suffix;
}

// Text is gathered in Prefix until the first run of '#', then in Suffix. "CIYYMM-####" for June
// 2024 in the Buddhist era (2567) gives Prefix "CI6706-", RunWidth 4 and an empty Suffix.
CRunningShape RunningShape(const QString& format, const QDate& date, int yearType, const QString& group)
{
    CRunningShape shape;
    QString* out = &shape.Prefix;
    const int year = shownYear(date, yearType);
    for (int at = 0; at < format.size();) {
        const QStringView rest = QStringView(format).mid(at);
        // Tested before "YY", which would otherwise match twice and write "6767" for 2567.
        if (rest.startsWith(QLatin1String("YYYY"))) {
            *out += QString::number(year).rightJustified(4, QLatin1Char('0'));
            at += 4;
        } else if (rest.startsWith(QLatin1String("YY"))) {
            *out += QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
            at += 2;
        } else if (rest.startsWith(QLatin1String("MM"))) {
            *out += QString::number(date.month()).rightJustified(2, QLatin1Char('0'));
            at += 2;
        } else if (rest.startsWith(QLatin1String("DD"))) {
            *out += QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
            at += 2;
        } else if (format[at] == QLatin1Char('@')) {
            const int width = runLength(format, at, QLatin1Char('@'));
            // A key without a document group drops the run rather than leaving blanks.
            if (!group.isEmpty())
                *out += group.left(width).leftJustified(width, QLatin1Char(' '));
            at += width;
        } else if (format[at] == QLatin1Char('#') && shape.RunWidth == 0) {
            // The first run of '#' is the running number; a later one stands as written.
            shape.RunWidth = runLength(format, at, QLatin1Char('#'));
            out = &shape.Suffix;
            at += shape.RunWidth;
        } else {
            *out += format[at];
            ++at;
        }
    }
    return shape;
}

QString NextRunningNumber(CZDataSource& db, const QString& table, const QString& column, const QString& format,
                          const QDate& date, int yearType, const QString& group)
{
    // Table and column names cannot be bound as values and are written into the SQL text, so this
    // check must come before either query.
    if (!IsSchemaColumn(table, column))
        return {};
    if (format.trimmed().isEmpty())
        return steppedHighest(db, table, column);
    const CRunningShape shape = RunningShape(format, date, yearType, group);
    // Without a run there is nothing to count; the table is not asked, and the number may already
    // be in it.
    if (shape.RunWidth == 0)
        return shape.Prefix;
    const int length = int(shape.Prefix.size()) + shape.RunWidth + int(shape.Suffix.size());
    // The names were checked against the schema; the values are bound.
    CZRowset rows(&db);
    // With prefix and length equal, runs padded with zeros sort as text just as they do as numbers
    // ("0099" before "0100"), so the first row that fits holds the highest.
    if (!rows.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ? ESCAPE '\\' AND LENGTH(%1) = ? ORDER BY %1 DESC")
                       .arg(column, table),
                   {LikePrefix(shape.Prefix), length}))
        return {};
    // Stays 0 when no row fits, which makes the first number run 1.
    int last = 0;
    // The highest number of the shape whose run is all digits; a hand-typed number of the
    // same length that is not of the shape is passed over.
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString stored = rows.GetFieldValue(1);
        // For Prefix "CI6706-" and width 4, "CI6706-0041" gives "0041", so the next is
        // "CI6706-0042"; "CI6706-00A1" is passed over.
        const QString run = stored.mid(shape.Prefix.size(), shape.RunWidth);
        if (stored.endsWith(shape.Suffix, Qt::CaseInsensitive) && allDigits(run)) {
            last = run.toInt();
            break;
        }
    }
    return shape.Number(last + 1);
}

bool IsRunningNumberUsed(CZDataSource& db, const QString& table, const QString& column, const QString& number)
{
    if (number.isEmpty() || !IsSchemaColumn(table, column))
        return false;
    CZRowset rows(&db);
    // A query that fails also answers false, the same as a number not in use.
    return rows.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(column, table), {number}) && !rows.IsEOF();
}
