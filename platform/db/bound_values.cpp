/*
 * Readies the values of a statement for the database. refusal() looks for a value that cannot be
 * stored, placeholders() tells which slots the values fill, and bindTo() converts each value to
 * its engine's form and binds it. All three read the list or the map, whichever the constructor
 * was given. bindTo() checks nothing itself, so refusal() has to be asked before it.
 */
#include "platform/db/bound_values.h"

#include <cmath>

#include "platform/db/dates.h"

namespace {

// A key may come with or without its colon: "code" and ":code" both give ":code".
QString placeholderName(const QString& key) { return key.startsWith(QLatin1Char(':')) ? key : QLatin1Char(':') + key; }

}  // namespace

namespace zoledb {

QVariant storageValue(const QVariant& value, DbEngine engine)
{
    // Nulls leave before any conversion; a null Bool would otherwise be stored as 0.
    if (!value.isValid() || value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // A QVariant made from an invalid QDate is not itself null, so it passes the check above
        // and becomes a NULL here.
        if (!date.isValid())
            return QVariant(QMetaType::fromType<QDate>());
        return engine == DbEngine::SQLite ? QVariant(dates::toIsoDate(date)) : value;
    }
    case QMetaType::QDateTime: {
        // Wall-clock text on every engine: QPSQL would send the instant in UTC, and the
        // timestamp columns hold the shop's local time.
        const QDateTime dateTime = value.toDateTime();
        // The NULL is typed as text because valid values of this kind are bound as text too.
        if (!dateTime.isValid())
            return QVariant(QMetaType::fromType<QString>());
        return dates::toIsoDateTime(dateTime);
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return value;
    }
}

QString valueRefusal(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        if (static_cast<const QString*>(value.constData())->contains(QChar(0)))
            return QStringLiteral("a text holds a NUL character");
        return {};
    case QMetaType::Double:
    case QMetaType::Float: {
        // The test below is negated so that NaN, which compares false with everything, is refused
        // along with the infinities. The limit is ten to the 14th: 99999999999999 passes,
        // 100000000000000 does not. Below 1e20 the message writes the figure out with its
        // decimals, from there on in six significant figures.
        const double figure = value.toDouble();
        // Written in figures only while it has few: a figure of 309 digits says nothing.
        if (!(std::abs(figure) < kLargestFigure))
            return QStringLiteral("the figure %1 is beyond the largest the database holds (below %2)")
                .arg(std::abs(figure) < kLargestFigure * 1e6 ? QString::number(figure, 'f', kAmountScale)
                                                             : QString::number(figure, 'g', 6))
                .arg(kLargestFigure, 0, 'f', 0);
        return {};
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // Only the day is checked; the time of day plays no part in whether a date can be stored.
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        if (date.isValid() && !dates::isStorable(date))
            return QStringLiteral("the date %1 is outside the years a date may have").arg(dates::toIsoDate(date));
        return {};
    }
    default:
        return {};
    }
}

QString StatementValues::refusal() const
{
    if (m_values) {
        for (const QVariant& value : *m_values)
            if (const QString why = valueRefusal(value); !why.isEmpty())
                return why;
        return {};
    }
    for (auto it = m_namedValues->cbegin(); it != m_namedValues->cend(); ++it)
        if (const QString why = valueRefusal(it.value()); !why.isEmpty())
            return why;
    return {};
}

void StatementValues::bindTo(QSqlQuery& query, DbEngine engine) const
{
    if (m_values) {
        // addBindValue fills the next "?" each time, so the list has to follow the order of the
        // placeholders in the statement.
        for (const QVariant& value : *m_values)
            query.addBindValue(storageValue(value, engine));
        return;
    }
    for (auto it = m_namedValues->cbegin(); it != m_namedValues->cend(); ++it)
        query.bindValue(placeholderName(it.key()), storageValue(it.value(), engine));
}

Placeholders StatementValues::placeholders() const
{
    if (m_values)
        return {m_values->size(), {}};
    Placeholders named{m_namedValues->size(), {}};
    // QMap walks its keys in sorted order, so two maps with the same keys give equal name lists
    // however they were filled, and comparing Placeholders works.
    for (auto it = m_namedValues->cbegin(); it != m_namedValues->cend(); ++it)
        named.names << placeholderName(it.key());
    return named;
}

}  // namespace zoledb
