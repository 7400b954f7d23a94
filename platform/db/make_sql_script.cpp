/*
 * Turns fields collected one at a time into a single INSERT or UPDATE with '?' placeholders plus
 * the values to bind, and runs it on a data source. Statement texts come from a per-thread cache
 * of shapes checked against the schema, while values given as text are parsed only when the
 * statement is built. A refusal leaves the SQL empty and a reason in the error, and nothing is
 * executed. The collected fields outlive a run, so a caller clears them before starting the next
 * row.
 */
#include "make_sql_script.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "platform/db/dates.h"
#include "platform/db/number_text.h"
#include "platform/db/schema_names.h"

namespace {

// The user log writes its time as "YYYY/MM/DD HH:MM:SS:00": the last pair is hundredths.
QString withoutHundredths(const QString& text)
{
    // "2024/05/03 10:20:30:00" gives "2024/05/03 10:20:30"; a time of only three pairs does not
    // match and comes back unchanged.
    static const QRegularExpression hundredths(QStringLiteral("^(.*\\d:\\d\\d:\\d\\d):\\d\\d$"));
    const QRegularExpressionMatch match = hundredths.match(text);
    return match.hasMatch() ? match.captured(1) : text;
}

// The value to bind for a field given as text; invalid with why when it does not read.
std::optional<QVariant> boundValue(const QString& text, int kind, int yearType, QString* why)
{
    // An empty optional means the text was refused, while an optional holding a null QVariant is a
    // legitimate NULL, so callers test the optional and not the variant.
    const QString trimmed = text.trimmed();
    switch (kind) {
    case kFieldText:
        // Tests and binds the untrimmed text: a text of blanks only is stored as those blanks, not
        // as NULL.
        return text.isEmpty() ? QVariant() : QVariant(text);
    case kFieldNumber: {
        QString digits = trimmed;
        digits.remove(QLatin1Char(','));
        if (digits.isEmpty())
            return QVariant(0.0);
        bool ok = false;
        const double number = digits.toDouble(&ok);
        if (ok)
            return QVariant(number);
        break;
    }
    case kFieldDate: {
        if (trimmed.isEmpty())
            return QVariant(QDate());
        // ISO is tried first; only a text that does not read as ISO is taken in the screen's
        // format, the one reading that depends on yearType.
        QDate date = dates::fromIsoDate(trimmed);
        if (!date.isValid())
            date = dates::fromDisplay(trimmed, yearType);
        if (date.isValid())
            return QVariant(date);
        break;
    }
    case kFieldDateTime: {
        if (trimmed.isEmpty())
            return QVariant(QDateTime());
        const QString plain = withoutHundredths(trimmed);
        QDateTime moment = dates::fromIsoDateTime(plain);
        if (!moment.isValid())
            moment = dates::fromDisplayDateTime(plain, yearType);
        if (moment.isValid())
            return QVariant(moment);
        break;
    }
    default:
        *why = QStringLiteral("unknown field kind %1").arg(kind);
        return std::nullopt;
    }
    *why = QStringLiteral("\"%1\" is not a value of kind %2").arg(text).arg(kind);
    return std::nullopt;
}

// True when table is a table of the company schema and every column one of its columns;
// otherwise false with the unknown name in error.
bool isSchemaColumnList(const QString& table, const QStringList& columns, QString* error)
{
    if (!IsSchemaTable(table)) {
        *error = QStringLiteral("unknown table \"%1\"").arg(table);
        return false;
    }
    for (const QString& column : columns) {
        if (!IsSchemaColumn(table, column)) {
            *error = QStringLiteral("unknown column \"%1\" of %2").arg(column, table);
            return false;
        }
    }
    return true;
}

// The statement text of a row's shape (its kind, table and columns), checked against the
// schema once per shape: a save writes rows of the same few shapes again and again, and
// the check compares every column name with the schema's.
struct ShapeText {
    QString sql;    // with '?' placeholders; empty when the shape was refused
    QString error;  // why it was refused
};

ShapeText makeShapeText(const QString& table, int kind, const QStringList& columns)
{
    ShapeText shape;
    QSet<QString> seen;
    for (const QString& column : columns) {
        // Names differing only in case count as the same column, so "Name" after "NAME" is refused
        // here rather than by the database.
        const QString folded = column.toLower();
        if (seen.contains(folded)) {
            shape.error = QStringLiteral("column \"%1\" given twice").arg(column);
            return shape;
        }
        seen.insert(folded);
    }
    if (!isSchemaColumnList(table, columns, &shape.error))
        return shape;
    if (kind == kScriptInsert) {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        shape.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = ?");
        shape.sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
    }
    return shape;
}

// Shapes come from the program's own code, a few dozen of them; the bound only keeps a
// caller that makes shapes of its own from growing the table without end.
constexpr qsizetype kMostShapes = 512;

const ShapeText& shapeText(const QString& table, int kind, const QStringList& columns)
{
    // One table per thread, so no lock is needed. The returned reference points into it and holds
    // only until this thread's next call, which may insert or clear.
    thread_local QHash<QString, ShapeText> shapes;
    const QString key =
        QString::number(kind) + QLatin1Char(' ') + table + QLatin1Char(' ') + columns.join(QLatin1Char(','));
    const auto found = shapes.constFind(key);
    if (found != shapes.cend())
        return *found;
    // A full table is emptied whole, and dropped shapes are built again when next asked for.
    // Refused shapes are kept too, with their error.
    if (shapes.size() >= kMostShapes)
        shapes.clear();
    return *shapes.insert(key, makeShapeText(table, kind, columns));
}

}  // namespace

bool IsSingleStatement(const QString& text) { return !text.contains(QLatin1Char(';')); }

void CMakeSQLScript::ClearFieldDataTemp() { m_fields.clear(); }

void CMakeSQLScript::AddFieldForSave(const QString& column, const QString& value, int kind)
{
    // The text is kept as given; its kind is applied in GetScriptSQL, where the year type is
    // known.
    m_fields.push_back({column, value, kind});
}

void CMakeSQLScript::AddFieldForSave(const QString& column, int value) { m_fields.push_back({column, value, -1}); }

void CMakeSQLScript::AddFieldForSave(const QString& column, double value, int decimals)
{
    // Rounded on collection, so 2.675 at 2 decimals is held as 2.68 and later bound without
    // further conversion.
    m_fields.push_back({column, zoledb::roundHalfAway(value, decimals), -1});
}

void CMakeSQLScript::AddFieldValue(const QString& column, const QVariant& value)
{
    m_fields.push_back({column, value, -1});
}

SqlScript CMakeSQLScript::GetScriptSQL(const QString& table, int kind, const QString& condition,
                                       const QVariantList& conditionValues, int yearType) const
{
    SqlScript script;
    if (m_fields.empty()) {
        script.error = QStringLiteral("no field to write");
        return script;
    }
    if (kind != kScriptInsert && kind != kScriptUpdate) {
        script.error = QStringLiteral("unknown statement kind %1").arg(kind);
        return script;
    }
    QStringList columns;
    columns.reserve(qsizetype(m_fields.size()));
    for (const Field& field : m_fields)
        columns << field.column;
    const ShapeText& shape = shapeText(table, kind, columns);
    if (shape.sql.isEmpty()) {
        script.error = shape.error;
        return script;
    }
    // Any ';' refuses, even one inside a quoted text, so a value that may hold one belongs in
    // conditionValues.
    if (!IsSingleStatement(condition)) {
        script.error = QStringLiteral("the condition is more than one statement");
        return script;
    }

    QVariantList values;
    values.reserve(qsizetype(m_fields.size()) + conditionValues.size());
    for (const Field& field : m_fields) {
        if (field.kind < 0) {
            values << field.value;
            continue;
        }
        const std::optional<QVariant> value = boundValue(field.value.toString(), field.kind, yearType, &script.error);
        if (!value) {
            script.error = field.column + QStringLiteral(": ") + script.error;
            return script;
        }
        values << *value;
    }

    // The SQL is filled in only after every value has been accepted, because isValid() looks at
    // nothing else.
    script.sql = shape.sql;
    if (kind == kScriptUpdate) {
        if (!condition.trimmed().isEmpty())
            script.sql += QStringLiteral(" WHERE ") + condition;
        // The SET placeholders come before those of WHERE, so the condition's values go last:
        // "UPDATE T SET A = ?, B = ? WHERE ID = ?" needs the values of A, B, ID.
        values += conditionValues;
    }
    script.values = values;
    return script;
}

bool CMakeSQLScript::InsertDB(CZDataSource& source, const QString& table)
{
    const SqlScript script = GetScriptSQL(table, kScriptInsert, {}, {}, source.yearType());
    if (!script.isValid()) {
        m_lastError = script.error;
        return false;
    }
    const int rows = source.Execute(script.sql, script.values);
    m_lastError = rows == 1 ? QString() : source.lastError();
    return rows == 1;
}

int CMakeSQLScript::UpdateDB(CZDataSource& source, const QString& table, const QString& condition,
                             const QVariantList& conditionValues)
{
    const SqlScript script = GetScriptSQL(table, kScriptUpdate, condition, conditionValues, source.yearType());
    if (!script.isValid()) {
        m_lastError = script.error;
        return -1;
    }
    const int rows = source.Execute(script.sql, script.values);
    // Zero rows is a success that matched nothing: it returns 0 with an empty lastError(), so a
    // caller that needs the row to exist must test the count, not the error.
    m_lastError = rows < 0 ? source.lastError() : QString();
    return rows;
}
