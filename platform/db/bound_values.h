#pragma once
// Values bound to statements: the storage form each engine gets, and the binding itself.

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "platform/db/amount_columns.h"
#include "platform/db/zoledb.h"

namespace zoledb {

// Every figure stored is smaller than this in size: what an amount column holds.
constexpr double kLargestFigure = kAmountColumnsLimit;

// The value as the engine stores it (see zoledb.h for the forms).
QVariant storageValue(const QVariant& value, DbEngine engine);

// Which placeholders the values of a run fill: how many '?', or which ':name's.
struct Placeholders {
    qsizetype count = 0;
    QStringList names;  // empty for '?' placeholders
    bool operator==(const Placeholders&) const = default;
};

// The values of one run of a statement: for '?' placeholders in order, or for ':name'
// placeholders by name. Refers to the caller's values, which must outlive it.
class StatementValues {
public:
    StatementValues(const QVariantList& values) : m_values(&values) {}
    StatementValues(const QVariantMap& namedValues) : m_namedValues(&namedValues) {}

    // Binds every value on the prepared query, in the form its engine stores.
    void bindTo(QSqlQuery& query, DbEngine engine) const;
    // Why a value cannot be stored alike on every engine, checked before the statement
    // is sent: a text holding a NUL character (PostgreSQL refuses the statement, SQLite
    // would cut the text), a figure beyond what an amount column holds, or a date
    // outside the years a date may have. Empty when every value can be stored.
    QString refusal() const;

    // A query prepared earlier is reused only for values that fill the same placeholders,
    // so that no value of the earlier run stays bound to a placeholder this run leaves out.
    Placeholders placeholders() const;

private:
    const QVariantList* m_values = nullptr;
    const QVariantMap* m_namedValues = nullptr;
};

}  // namespace zoledb
