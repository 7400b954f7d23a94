#include "platform/db/column_layout.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using zoledb::ColumnKind;

// SQLite keeps the type a column was declared with; QSQLITE reports DATE as a plain
// string, so the declared type is read from the statement itself.
ColumnKind kindOfDeclaredType(const char* declared)
{
    if (declared == nullptr)
        return ColumnKind::Plain;
    const QLatin1StringView type(declared);
    if (type.contains("DATETIME"_L1, Qt::CaseInsensitive) || type.contains("TIMESTAMP"_L1, Qt::CaseInsensitive))
        return ColumnKind::DateTime;
    if (type.startsWith("DATE"_L1, Qt::CaseInsensitive))
        return ColumnKind::Date;
    for (const QLatin1StringView decimal : {"REAL"_L1, "FLOA"_L1, "DOUB"_L1, "NUMERIC"_L1, "DECIMAL"_L1})
        if (type.contains(decimal, Qt::CaseInsensitive))
            return ColumnKind::Decimal;
    return ColumnKind::Plain;
}

ColumnKind kindOfField(const QSqlField& field)
{
    switch (field.metaType().id()) {
    case QMetaType::Double:
        return ColumnKind::Decimal;
    case QMetaType::QDate:
        return ColumnKind::Date;
    case QMetaType::QDateTime:
        return ColumnKind::DateTime;
    default:
        return ColumnKind::Plain;
    }
}

sqlite3_stmt* sqliteStatementOf(const QSqlQuery& query)
{
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

int timesPreparedAgain(sqlite3_stmt* statement)
{
    return statement ? sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
}

}  // namespace

namespace zoledb {

std::shared_ptr<const ColumnLayout> ColumnLayout::of(const QSqlQuery& query, DbEngine engine)
{
    auto layout = std::make_shared<ColumnLayout>();
    const QSqlRecord record = query.record();
    const int columns = record.count();
    layout->m_names.reserve(columns);
    layout->m_kinds.assign(size_t(columns), ColumnKind::Plain);
    if (engine == DbEngine::SQLite) {
        layout->m_statement = sqliteStatementOf(query);
        layout->m_prepared = timesPreparedAgain(layout->m_statement);
    }
    for (int i = 0; i < columns; ++i) {
        const QString name = record.fieldName(i);
        layout->m_names.append(name);
        // The first of two columns with one name wins, as a reader by name expects.
        if (!layout->m_exactIndex.contains(name))
            layout->m_exactIndex.insert(name, i);
        const QString folded = name.toLower();
        if (!layout->m_foldedIndex.contains(folded))
            layout->m_foldedIndex.insert(folded, i);
        if (engine != DbEngine::SQLite)
            layout->m_kinds[size_t(i)] = kindOfField(record.field(i));
        else if (layout->m_statement)
            layout->m_kinds[size_t(i)] = kindOfDeclaredType(sqlite3_column_decltype(layout->m_statement, i));
    }
    return layout;
}

bool ColumnLayout::fits(const QSqlQuery& query) const
{
    if (m_statement == nullptr)
        return true;
    sqlite3_stmt* statement = sqliteStatementOf(query);
    return statement == m_statement && timesPreparedAgain(statement) == m_prepared;
}

int ColumnLayout::indexOf(const QString& name) const
{
    const auto exact = m_exactIndex.constFind(name);
    if (exact != m_exactIndex.cend())
        return *exact;
    // A name spelled in another case (PostgreSQL gives them in lower case): among a few
    // columns found without making a lower-case copy of it, which rows read column by
    // column would make for every value.
    constexpr qsizetype kFewColumns = 24;
    if (m_names.size() <= kFewColumns) {
        for (qsizetype i = 0; i < m_names.size(); ++i)
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    const auto folded = m_foldedIndex.constFind(name.toLower());
    return folded != m_foldedIndex.cend() ? *folded : -1;
}

}  // namespace zoledb
