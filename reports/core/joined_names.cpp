/*
 * Rewrites a report's SELECT so that the names of its codes arrive with its rows, and points the
 * row description at the joined columns. JoinReportNames drives it: plainSelectOf scans the
 * statement's words and refuses shapes it cannot extend, CNameJoins collects the joins that groups
 * and detail columns ask for, and Written splices them into the text. The splice uses the offsets
 * found by the scan, so both must work on the same string.
 */
#include "reports/core/joined_names.h"

#include <optional>
#include <vector>

#include "platform/db/schema_description.h"

namespace {

// The tables whose names are joined: those that grow with the shop. A code table of a few
// rows costs nothing to read whole.
bool growsWithShop(const QString& table)
{
    return table.compare(QLatin1String("KXItem"), Qt::CaseInsensitive) == 0 ||
           table.compare(QLatin1String("KXAr"), Qt::CaseInsensitive) == 0;
}

// A repeated code in the names table would make the join return a report row more than once, and
// its amounts would be summed again. An index with a WHERE condition covers just part of the rows,
// and one over several columns lets a single column repeat, so neither proves a key unique.
bool isUniqueKey(const SchemaTable& table, const QString& column)
{
    for (const SchemaIndex& index : table.indexes) {
        if (index.unique && index.where.isEmpty() && index.columns.size() == 1 &&
            index.columns.front().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

struct Word {
    QString upper;
    qsizetype begin = 0;
};

// The words of the statement outside quotes and parentheses, in order.
std::vector<Word> topLevelWords(const QString& sql)
{
    std::vector<Word> words;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            // A doubled quote, as in 'it''s', closes the literal and opens it again at the next
            // character, so the rest still counts as quoted.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (isWordChar(c) && (i == 0 || !isWordChar(sql[i - 1]))) {
            qsizetype end = i;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
            // Words in parentheses are dropped, so the FROM of a subquery in the select list is
            // not taken for the statement's own.
            if (depth == 0)
                words.push_back({sql.mid(i, end - i).toUpper(), i});
            i = end - 1;
        }
    }
    return words;
}

// A plain SELECT of one table: where its select list ends (its FROM begins), where its
// FROM clause ends, the table and the name its columns are qualified with.
struct PlainSelect {
    qsizetype fromBegin = 0;
    qsizetype fromEnd = 0;
    const SchemaTable* table = nullptr;
    QString qualifier;
};

// For "SELECT Code FROM KXAr a WHERE ..." fromBegin is 12 and fromEnd is 24, the start of WHERE;
// the table is KXAr and the qualifier a.
std::optional<PlainSelect> plainSelectOf(const QString& sql)
{
    // Compared as whole words, so a column such as GroupCode does not count as GROUP. An added
    // select column would change what DISTINCT, GROUP BY or a set operation yields.
    static const QStringList refused = {
        QStringLiteral("DISTINCT"), QStringLiteral("GROUP"),     QStringLiteral("HAVING"), QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"),   QStringLiteral("INTERSECT"), QStringLiteral("WITH"),   QStringLiteral("JOIN"),
        QStringLiteral("WINDOW"),   QStringLiteral("INTO")};
    static const QStringList clauseEnds = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
                                           QStringLiteral("OFFSET"), QStringLiteral("FOR")};
    const std::vector<Word> words = topLevelWords(sql);
    if (words.empty() || words.front().upper != QLatin1String("SELECT"))
        return std::nullopt;
    PlainSelect plain;
    // Zero can stand for "no FROM found" because word 0 has just been checked to be SELECT.
    size_t from = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        if (refused.contains(words[i].upper))
            return std::nullopt;
        if (from == 0 && words[i].upper == QLatin1String("FROM"))
            from = i;
    }
    if (from == 0)
        return std::nullopt;
    plain.fromBegin = words[from].begin;
    plain.fromEnd = sql.size();
    for (size_t i = from + 1; i < words.size(); ++i) {
        if (clauseEnds.contains(words[i].upper)) {
            plain.fromEnd = words[i].begin;
            break;
        }
    }
    // "FROM table", "FROM table alias" or "FROM table AS alias", nothing more.
    const qsizetype afterFrom = plain.fromBegin + 4;
    const QString clause = sql.mid(afterFrom, plain.fromEnd - afterFrom);
    // A comma would bring in a second table and a parenthesis a subquery; the clause must come
    // down to one bare table name.
    if (clause.contains(u',') || clause.contains(u'(') || clause.contains(u'"') || clause.contains(u'\''))
        return std::nullopt;
    QStringList names = clause.simplified().split(u' ', Qt::SkipEmptyParts);
    if (names.size() == 3 && names[1].compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
        names.removeAt(1);
    if (names.isEmpty() || names.size() > 2)
        return std::nullopt;
    for (const QString& name : names) {
        for (QChar c : name) {
            if (!isWordChar(c))
                return std::nullopt;
        }
    }
    plain.table = CompanySchema().table(names.front());
    if (plain.table == nullptr)
        return std::nullopt;
    // A table with an alias must be addressed by the alias; without one, the single entry is the
    // table name itself.
    plain.qualifier = names.back();
    return plain;
}

// The joins of one statement, one per names table and key column.
class CNameJoins {
public:
    // Keeps a reference, so the PlainSelect must outlive this object.
    explicit CNameJoins(const PlainSelect& select) : m_select(select) {}

    // The statement's column that holds the name of keyField's code, added when new; ""
    // when the lookup cannot be joined.
    QString ColumnOf(const NameLookup& lookup, const QString& keyField)
    {
        const SchemaTable* names = CompanySchema().table(lookup.table);
        const SchemaColumn* key = m_select.table->column(keyField);
        // The case rules must agree: if one column took "a1" and "A1" as equal and the other did
        // not, the join could match other rows than the lookup does.
        if (names == nullptr || key == nullptr || !growsWithShop(lookup.table) ||
            names->column(lookup.field) == nullptr || names->column(lookup.keyColumn) == nullptr ||
            names->column(lookup.keyColumn)->noCase != key->noCase || !isUniqueKey(*names, lookup.keyColumn))
            return {};
        // A group and a detail column asking for the same name by the same key share one join;
        // another key field needs its own, since it may match another row.
        for (const Join& join : m_joins) {
            if (join.table.compare(lookup.table, Qt::CaseInsensitive) == 0 &&
                join.keyColumn.compare(lookup.keyColumn, Qt::CaseInsensitive) == 0 &&
                join.field.compare(lookup.field, Qt::CaseInsensitive) == 0 &&
                join.keyField.compare(keyField, Qt::CaseInsensitive) == 0)
                return join.column;
        }
        const QString number = QString::number(m_joins.size() + 1);
        m_joins.push_back(
            {lookup.table, lookup.keyColumn, lookup.field, key->name, QStringLiteral("JoinedName") + number});
        return m_joins.back().column;
    }

    bool IsEmpty() const { return m_joins.empty(); }

    // The first join adds ", JoinedNames1.JoinedName1" to the select list and a LEFT JOIN aliased
    // JoinedNames1 after the FROM clause. New columns go last, so those already selected keep
    // their positions, and the joins must stand before WHERE or ORDER.
    QString Written(const QString& sql) const
    {
        QString columns;
        QString joins;
        for (size_t i = 0; i < m_joins.size(); ++i) {
            const Join& join = m_joins[i];
            const QString alias = QStringLiteral("JoinedNames") + QString::number(i + 1);
            const QString code = QStringLiteral("JoinedNameCode") + QString::number(i + 1);
            columns += QStringLiteral(", ") + alias + u'.' + join.column;
            joins += QStringLiteral(" LEFT JOIN (SELECT %1 AS %2, %3 AS %4 FROM %5) %6 ON %6.%2 = %7.%8")
                         .arg(join.keyColumn, code, join.field, join.column, join.table, alias, m_select.qualifier,
                              join.keyField);
        }
        const QString from = sql.mid(m_select.fromBegin, m_select.fromEnd - m_select.fromBegin);
        return sql.left(m_select.fromBegin).trimmed() + columns + u' ' + from.trimmed() + joins + u' ' +
               sql.mid(m_select.fromEnd);
    }

private:
    struct Join {
        QString table;
        QString keyColumn;
        QString field;
        QString keyField;
        QString column;
    };
    const PlainSelect& m_select;
    std::vector<Join> m_joins;
};

}  // namespace

NamesJoinedRun JoinReportNames(const CReportStatement& statement, const GroupedReport& rows)
{
    // Works on copies, so the early return hands back the caller's statement and rows untouched.
    NamesJoinedRun run{statement, rows};
    const std::optional<PlainSelect> select = plainSelectOf(statement.sql);
    if (!select)
        return run;
    CNameJoins joins(*select);
    for (GroupLevel& level : run.rows.groups) {
        if (level.name.IsEmpty())
            continue;
        const QString column = joins.ColumnOf(level.name, level.keyField);
        if (column.isEmpty())
            continue;
        // An empty lookup makes the header name come from nameField. The keyField stays, so rows
        // are still grouped by code and not by name.
        level.name = {};
        level.nameField = column;
    }
    for (DetailColumn& detail : run.rows.details) {
        // An amount or a code-text column needs the value of its own field, which the replacement
        // below would take away.
        if (detail.name.IsEmpty() || detail.number || !detail.codeTextKeys.isEmpty())
            continue;
        const QString column = joins.ColumnOf(detail.name, detail.field);
        if (column.isEmpty())
            continue;
        detail.name = {};
        // The field now names the joined column, so ColumnOf must have read the code's field
        // before this.
        detail.field = column;
    }
    if (!joins.IsEmpty())
        run.statement.sql = joins.Written(statement.sql);
    return run;
}
