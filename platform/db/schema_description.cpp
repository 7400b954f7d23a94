/*
 * Turns the line-based schema text into tables, columns and indexes in memory, and answers lookups
 * and index names from them. ParseSchemaDescription cuts each line into words with tokenize and
 * passes them to parseLine, which sends column and index lines on to their own parsers. These add
 * to the last table read, so a TABLE line must come before its columns, and a column before an
 * index that uses it. A line parser answers an empty string for success. CompanySchema parses the
 * embedded resource once and shares the result read-only.
 */
#include "schema_description.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <utility>

namespace {

// PostgreSQL keeps 63 bytes of a name; longer index names would collide once cut.
constexpr int kMaxNameLength = 63;

// The pattern admits ASCII letters, digits and the underscore only, so the count of characters is
// also the count of bytes that the limit is about.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]*$");
    return re.match(name).hasMatch() && name.size() <= kMaxNameLength;
}

// Two shapes pass: a plain decimal such as -12.50, and a quoted text whose inner quotes are
// doubled, such as 'it''s'. Forms like 1e5, .5 or NULL are refused.
bool isLiteral(const QString& value)
{
    static const QRegularExpression number("^-?[0-9]+(\\.[0-9]+)?$");
    static const QRegularExpression text("^'([^']|'')*'$");
    return number.match(value).hasMatch() || text.match(value).hasMatch();
}

// Splits a line into words; a quoted text stays one word with its quotes, '#' outside
// quotes ends the line. False when a quote is left open.
bool tokenize(const QString& line, QStringList& words)
{
    QString word;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            word += c;
            if (c == '\'') {
                // A doubled quote inside a text does not close it. Both characters are kept, so
                // 'it''s' leaves here exactly as written and can serve as an SQL literal.
                if (i + 1 < line.size() && line[i + 1] == '\'')
                    word += line[++i];
                else
                    quoted = false;
            }
        } else if (c == '#') {
            break;
        } else if (c.isSpace()) {
            // The exchange hands over the word and empties it in one go, so a run of blanks adds
            // no empty words.
            if (!word.isEmpty())
                words << std::exchange(word, QString());
        } else {
            if (c == '\'')
                quoted = true;
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return !quoted;
}

// TEXT(40) gives kind Text with length 40, while a bare TEXT is found in the table and keeps
// length 0, meaning unbounded. TEXT(0) matches neither, because the first digit must be 1 to 9.
// The comparison respects letter case.
bool parseKind(const QString& word, SchemaColumn& column)
{
    static const QRegularExpression textLength("^TEXT\\(([1-9][0-9]*)\\)$");
    static const std::pair<const char*, SchemaColumnKind> kinds[] = {
        {"AUTO", SchemaColumnKind::Auto},       {"TEXT", SchemaColumnKind::Text},
        {"INTEGER", SchemaColumnKind::Integer}, {"FLAG", SchemaColumnKind::Flag},
        {"DOUBLE", SchemaColumnKind::Double},   {"AMOUNT", SchemaColumnKind::Amount},
        {"DATE", SchemaColumnKind::Date},       {"TIMESTAMP", SchemaColumnKind::Timestamp},
    };
    const auto m = textLength.match(word);
    if (m.hasMatch()) {
        column.kind = SchemaColumnKind::Text;
        column.length = m.captured(1).toInt();
        return true;
    }
    for (const auto& [name, kind] : kinds) {
        if (word == QLatin1String(name)) {
            column.kind = kind;
            return true;
        }
    }
    return false;
}

// Reads "COL name type [NOTNULL] [NOCASE] [DEFAULT value]"; answers the fault or empty.
QString parseColumn(const QStringList& words, SchemaTable& table)
{
    if (words.size() < 3)
        return "COL needs a name and a type";
    SchemaColumn column;
    column.name = words[1];
    if (!isIdentifier(column.name))
        return "bad column name " + column.name;
    if (table.column(column.name))
        return "column " + column.name + " given twice";
    if (!parseKind(words[2], column))
        return "unknown type " + words[2];
    // The options may stand in any order. DEFAULT uses up the following word as well; as the last
    // word of the line it has no value and is reported as unexpected.
    for (int i = 3; i < words.size(); ++i) {
        if (words[i] == "NOTNULL") {
            column.notNull = true;
        } else if (words[i] == "NOCASE") {
            column.noCase = true;
        } else if (words[i] == "DEFAULT" && i + 1 < words.size()) {
            column.defaultValue = words[++i];
            if (!isLiteral(column.defaultValue))
                return "DEFAULT takes a number or a quoted text";
        } else {
            return "unexpected " + words[i];
        }
    }
    if (column.noCase && column.kind != SchemaColumnKind::Text)
        return "NOCASE applies to TEXT columns only";
    if (column.kind == SchemaColumnKind::Auto) {
        if (table.autoColumn())
            return "a table has one AUTO column at most";
        // An empty defaultValue means that none was given. An empty text as default is held as two
        // quote characters, so it counts as an option here.
        if (!column.defaultValue.isEmpty() || column.notNull)
            return "an AUTO column takes no other options";
    }
    table.columns.push_back(column);
    return {};
}

// Reads "UNIQUE a,b" or "INDEX a,b", each with an optional "WHERE condition". A blank after a
// comma would split the list into two words, and the line is then refused.
QString parseIndex(const QStringList& words, SchemaTable& table)
{
    const bool partial = words.size() > 3 && words[2] == "WHERE";
    if (words.size() != 2 && !partial)
        return words[0] + " takes one list of columns, without blanks, and a WHERE condition or none";
    SchemaIndex index;
    index.unique = words[0] == "UNIQUE";
    // The words are joined with single blanks, so different spacing outside quotes yields the same
    // condition and hence the same digest in the index name.
    if (partial)
        index.where = words.mid(3).join(' ');
    index.columns = words[1].split(',');
    for (QString& name : index.columns) {
        // The lookup also refuses an empty entry, as in "a,,b", since no column has an empty name.
        // Below, the spelling from the COL line replaces the one written here.
        const SchemaColumn* column = table.column(name);
        if (!column)
            return "no column " + name + " in " + table.name;
        name = column->name;
    }
    // The name is built from the table, the columns, the uniqueness and the condition, so its
    // length can be checked only once all of these are set.
    if (SchemaIndexName(table, index).size() > kMaxNameLength)
        return "index name longer than " + QString::number(kMaxNameLength);
    table.indexes.push_back(index);
    return {};
}

QString parseLine(const QStringList& words, SchemaDescription& out)
{
    const QString& what = words[0];
    if (what == "VERSION") {
        // toInt gives 0 for a word that is not a number, so the same test catches text, zero and
        // negatives. A version of 0 in the result stands for "not read yet", which is how a second
        // VERSION line is noticed.
        if (words.size() != 2 || words[1].toInt() <= 0 || out.version != 0)
            return "VERSION takes one positive number, once";
        out.version = words[1].toInt();
        return {};
    }
    if (what == "TABLE") {
        if (words.size() != 2 || !isIdentifier(words[1]))
            return "TABLE takes one name";
        if (out.table(words[1]))
            return "table " + words[1] + " given twice";
        // A new TABLE line closes the one before it, so that is when missing columns are noticed.
        // The last table has no successor and is checked at the end of ParseSchemaDescription.
        if (!out.tables.empty() && out.tables.back().columns.empty())
            return "table " + out.tables.back().name + " has no column";
        out.tables.push_back(SchemaTable{words[1], {}, {}, false});
        return {};
    }
    if (out.tables.empty())
        return what + " outside a TABLE";
    SchemaTable& table = out.tables.back();
    if (what == "COL")
        return parseColumn(words, table);
    if (what == "UNIQUE" || what == "INDEX")
        return parseIndex(words, table);
    if (what == "SINGLEROW" && words.size() == 1) {
        // The prefix and suffix take 13 characters, which leaves 50 of the 63 for the table name.
        if (SchemaSingleRowIndexName(table).size() > kMaxNameLength)
            return "table name too long for its single-row key";
        table.singleRow = true;
        return {};
    }
    return "unknown line " + what;
}

}  // namespace

// The pointer leads into the columns vector and is valid only until that vector grows or the table
// is moved or destroyed.
const SchemaColumn* SchemaTable::column(const QString& columnName) const
{
    for (const SchemaColumn& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const SchemaColumn* SchemaTable::autoColumn() const
{
    for (const SchemaColumn& c : columns)
        if (c.kind == SchemaColumnKind::Auto)
            return &c;
    return nullptr;
}

const SchemaTable* SchemaDescription::table(const QString& tableName) const
{
    for (const SchemaTable& t : tables)
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool ParseSchemaDescription(const QString& text, SchemaDescription& out, QString* error)
{
    out = SchemaDescription();
    const QStringList lines = text.split('\n');
    // Clears the result on a fault, so a caller gets either a whole description or an empty one,
    // never the tables read before the bad line.
    auto fail = [&](int lineNo, const QString& why) {
        if (error)
            *error = QString("line %1: %2").arg(lineNo).arg(why);
        out = SchemaDescription();
        return false;
    };
    for (int i = 0; i < lines.size(); ++i) {
        QStringList words;
        if (!tokenize(lines[i], words))
            return fail(i + 1, "quote left open");
        if (words.isEmpty())
            continue;
        const QString why = parseLine(words, out);
        if (!why.isEmpty())
            return fail(i + 1, why);
    }
    if (out.version == 0)
        return fail(lines.size(), "no VERSION");
    if (out.tables.empty() || out.tables.back().columns.empty())
        return fail(lines.size(), "a table without columns");
    return true;
}

const SchemaDescription& CompanySchema()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together. If reading or parsing fails, the fault is logged and the schema stays empty with
    // version 0, for the rest of the run.
    static const SchemaDescription schema = [] {
        SchemaDescription d;
        QFile file(":/schema/company.schema");
        // This text is reported only when the file does not open; a parse fault overwrites it with
        // the line and reason.
        QString error = "cannot read " + file.fileName();
        if (!file.open(QIODevice::ReadOnly) || !ParseSchemaDescription(QString::fromUtf8(file.readAll()), d, &error))
            qCritical("company schema: %s", qPrintable(error));
        return d;
    }();
    return schema;
}

// For a table Orders, "UNIQUE Code,Day" gives ux_orders_code_day. A condition adds "_w" and eight
// hex digits, so indexes on the same columns with different conditions keep separate names.
QString SchemaIndexName(const SchemaTable& table, const SchemaIndex& index)
{
    QString name = (index.unique ? "ux_" : "ix_") + table.name.toLower() + "_" + index.columns.join('_').toLower();
    if (!index.where.isEmpty())
        name += "_w" + QString::fromLatin1(
                           QCryptographicHash::hash(index.where.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    return name;
}

QString SchemaSingleRowIndexName(const SchemaTable& table) { return "ux_" + table.name.toLower() + "_singlerow"; }

QString SchemaColumnList(const QString& tableName)
{
    // An empty schema knows no table, so after a failed load each call answers "*".
    const SchemaTable* table = CompanySchema().table(tableName);
    if (!table)
        return QStringLiteral("*");
    QStringList names;
    names.reserve(qsizetype(table->columns.size()));
    for (const SchemaColumn& column : table->columns)
        names << column.name;
    return names.join(QStringLiteral(", "));
}
