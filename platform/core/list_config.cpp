/*
 * Reads a named list configuration from the database and turns it into the SELECT statement of a
 * list. LoadListConfig fills a ListConfig from one format row and its column lines; BuildListQuery
 * then checks the table, join, column and order names against the schema before it puts them into
 * the statement text. FindCondition makes a search condition meant to be passed to BuildListQuery
 * as one of its conditions, with its patterns handed over separately as values to bind. The
 * FindRect functions convert a list's place between its stored text, its four parts and a
 * rectangle.
 */
#include "platform/core/list_config.h"

#include <QRegularExpression>

#include "platform/core/ui_texts.h"
#include "platform/db/schema_names.h"
#include "platform/db/zoledb.h"

namespace {

// Lets a caller refuse in one return statement; why may be null.
bool Fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

bool IsIdentifier(const QString& word)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(word).hasMatch();
}

// The tables a join text reads, each checked; false when the text holds anything but
// schema tables, column references of them and the words of a join.
bool JoinedTables(const QString& joinText, QStringList& tables)
{
    static const QStringList keywords = {QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
                                         QStringLiteral("OUTER"), QStringLiteral("JOIN"), QStringLiteral("ON"),
                                         QStringLiteral("AND")};
    // Spaces are put around the symbols so that "A.x=B.y" splits into the words A.x, = and B.y
    // instead of passing as one reference.
    QString spaced = joinText;
    for (const char* symbol : {"=", "(", ")"})
        spaced.replace(QLatin1String(symbol), QStringLiteral(" %1 ").arg(QLatin1String(symbol)));
    const QStringList words = spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList references;
    for (const QString& word : words) {
        if (keywords.contains(word, Qt::CaseInsensitive) || word == u"=" || word == u"(" || word == u")")
            continue;
        if (word.contains(u'.'))
            references << word;
        else if (IsSchemaTable(word))
            tables << word;
        else
            return false;
    }
    // References wait until every word is read, because one may stand before the table it names
    // has been collected.
    for (const QString& reference : references) {
        if (!IsSchemaColumnRef(reference, tables))
            return false;
    }
    return !tables.isEmpty();
}

// "Ref" or "Ref AS Name".
bool IsFieldExpression(const QString& field, const QStringList& tables)
{
    // "Item.Name AS Label" is three words and "Item.Name" one; any other count is refused, so an
    // alias needs its AS. The alias goes into the statement text as it stands, hence the
    // identifier check.
    const QStringList words = field.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() == 3)
        return words[1].compare(u"AS", Qt::CaseInsensitive) == 0 && IsIdentifier(words[2]) &&
               IsSchemaColumnRef(words[0], tables);
    return words.size() == 1 && IsSchemaColumnRef(words[0], tables);
}

// "Ref[ ASC|DESC], ...".
bool IsOrderExpression(const QString& order, const QStringList& tables)
{
    // Empty parts are kept by this split, so a stray comma as in "Code,,Name" or "Code," is
    // refused.
    for (const QString& part : order.split(u',')) {
        const QStringList words = part.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2 || !IsSchemaColumnRef(words[0], tables))
            return false;
        if (words.size() == 2 && words[1].compare(u"ASC", Qt::CaseInsensitive) != 0 &&
            words[1].compare(u"DESC", Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The column reference of a field ("Ref" of "Ref AS Name").
QString FieldReference(const QString& field)
{
    return field.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
}

}  // namespace

QStringList FindRectParts(const QString& stored)
{
    QStringList parts = kDefaultFindRect;
    // "5\t7\t300" gives the pieces 5, 7 and 300; only the first two have a tab after them, so the
    // parts become 5, 7, 750, 550.
    const QStringList pieces = stored.split(u'\t');
    // The piece after the last tab has none after it.
    for (qsizetype i = 0; i + 1 < pieces.size() && i < parts.size(); ++i)
        parts[i] = pieces[i];
    return parts;
}

// Four tabs are written even for a shorter list. A missing part is stored empty, and read back it
// replaces the default, so FindRectPlace then gives a null rectangle.
QString FindRectText(const QStringList& parts)
{
    QString text;
    for (qsizetype i = 0; i < kDefaultFindRect.size(); ++i)
        text += parts.value(i) + u'\t';
    return text;
}

QRect FindRectPlace(const QStringList& parts)
{
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.value(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    if (values[2] <= values[0] || values[3] <= values[1])
        return {};
    // QRect takes a width and a height, not the far corner: the defaults 20, 20, 750, 550 give a
    // rectangle 730 wide and 530 high.
    return QRect(values[0], values[1], values[2] - values[0], values[3] - values[1]);
}

QString ShownListText(const QString& stored)
{
    static const QRegularExpression textKey(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    const QString key = stored.trimmed();
    // A single word typed in capitals, such as "TOTAL", also counts as a key; the stored text goes
    // along as its default.
    return textKey.match(key).hasMatch() ? UiText(key, stored) : stored;
}

bool LoadListConfig(CZRowset& rows, const QString& key, ListConfig& config, QString* why)
{
    // Nothing of an earlier configuration survives. After a failure config may be partly filled,
    // so use it only when the answer is true.
    config = ListConfig();
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRFormat WHERE UPPER(TransKey) = UPPER(?)"), {key}))
        return Fail(why, QStringLiteral("list configurations cannot be read"));
    if (rows.IsEOF())
        return Fail(why, QStringLiteral("no list configuration \"%1\"").arg(key));
    config.key = rows.GetFieldValue(QStringLiteral("TransKey"));
    config.title = ShownListText(rows.GetFieldValue(QStringLiteral("TransTitle")));
    config.mainTable = rows.GetFieldValue(QStringLiteral("MainTable")).trimmed();
    config.joinTable = rows.GetFieldValue(QStringLiteral("JoinTable")).trimmed();
    config.filterBy = rows.GetFieldValue(QStringLiteral("FilterBy")).trimmed();
    config.sortBy = rows.GetFieldValue(QStringLiteral("SortBy")).trimmed();
    // BuildListQuery takes its FROM text from joinTable alone, so a list without a join needs the
    // main table here.
    if (config.joinTable.isEmpty())
        config.joinTable = config.mainTable;
    // A blank place must not reach FindRectParts, which would answer with the default rectangle;
    // skipping it leaves place null.
    const QString place = rows.GetFieldValue(QStringLiteral("FindRect"));
    if (!place.trimmed().isEmpty())
        config.place = FindRectPlace(FindRectParts(place));
    // Any stored number other than the one tested for falls back to the default style, here and
    // for displaystyle.
    config.searchStyle =
        rows.GetFieldValueInt(QStringLiteral("Searchstyle")) == kFindAnywhere ? kFindAnywhere : kFindFromStart;
    config.displayStyle =
        rows.GetFieldValueInt(QStringLiteral("displaystyle")) == kShowTopRows ? kShowTopRows : kShowAllRows;

    // This reuses the same rowset, so every value of the format row has to be read before this
    // point.
    if (!rows.Open(QStringLiteral("SELECT * FROM KXSysTRFind WHERE UPPER(TransKey) = UPPER(?) "
                                  "ORDER BY LineNumber"),
                   {key}))
        return Fail(why, QStringLiteral("list columns cannot be read"));
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        ListColumn column;
        column.field = rows.GetFieldValue(QStringLiteral("FieldName")).trimmed();
        column.caption = ShownListText(rows.GetFieldValue(QStringLiteral("ColText")));
        const int width = rows.GetFieldValueInt(QStringLiteral("ColWidth"));
        column.width = width > 0 ? width : 100;
        column.alignment = AlignmentOf(rows.GetFieldValueInt(QStringLiteral("ColAlign")));
        if (!column.field.isEmpty())
            config.columns << column;
    }
    if (config.columns.isEmpty())
        return Fail(why, QStringLiteral("list configuration \"%1\" has no columns").arg(key));
    return true;
}

bool BuildListQuery(const ListConfig& config, const QStringList& conditions, QString& sql, QString* why)
{
    sql.clear();
    QStringList tables;
    // The order matters: JoinedTables fills tables, which the last test reads. The main table has
    // to be part of the join because its columns are selected below.
    if (!IsSchemaTable(config.mainTable) || !JoinedTables(config.joinTable, tables) ||
        !tables.contains(config.mainTable, Qt::CaseInsensitive))
        return Fail(why, QStringLiteral("list \"%1\": unknown tables \"%2\"").arg(config.key, config.joinTable));
    QStringList fields;
    for (const ListColumn& column : config.columns) {
        if (!IsFieldExpression(column.field, tables))
            return Fail(why, QStringLiteral("list \"%1\": unknown column \"%2\"").arg(config.key, column.field));
        fields << column.field;
    }
    if (!config.sortBy.isEmpty() && !IsOrderExpression(config.sortBy, tables))
        return Fail(why, QStringLiteral("list \"%1\": unknown order \"%2\"").arg(config.key, config.sortBy));
    // Added last, so that the configured columns keep their positions from 0.
    fields << config.mainTable + QStringLiteral(".*");

    QStringList where;
    // The parentheses keep an OR inside one condition from escaping the AND: "Active = 1" and a
    // find over two columns become (Active = 1) AND (... OR ...).
    for (const QString& condition : QStringList{config.filterBy} + conditions) {
        if (!condition.trimmed().isEmpty())
            where << u'(' + condition.trimmed() + u')';
    }
    sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + config.joinTable;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!config.sortBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + config.sortBy;
    return true;
}

// Patterns are appended to values, which is not cleared, so the values must stand in the order of
// the question marks in the finished statement.
QString FindCondition(const ListConfig& config, const QString& typed, QVariantList& values)
{
    if (typed.isEmpty())
        return {};
    // The typed text is matched as it is: LIKE's own marks in it are plain characters.
    const QString pattern =
        (config.searchStyle == kFindAnywhere ? QStringLiteral("%") : QString()) + LikePrefix(typed.toUpper());
    QStringList matches;
    for (const ListColumn& column : config.columns) {
        // The column is cast to text so that numbers can be searched as well, and capitalised to
        // match the pattern. Only the reference is used, since a WHERE clause cannot rely on a
        // name given by AS in the same SELECT.
        matches << QStringLiteral("UPPER(CAST(%1 AS TEXT)) LIKE ? ESCAPE '\\'").arg(FieldReference(column.field));
        values << pattern;
    }
    return matches.join(QStringLiteral(" OR "));
}
