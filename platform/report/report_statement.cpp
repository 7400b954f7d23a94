/*
 * Writes a statement out for reading by walking its text once and putting values where the
 * placeholders stand. closingQuote holds the quote being waited for and is null outside quotes.
 * For a = ? AND b = 'x?' with the value 5 the result is a = 5 AND b = 'x?'. Values go to the
 * output only, so a '?' inside one is not filled in turn.
 */
#include "platform/report/report_statement.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/db/zoledb.h"

namespace {

QString literalOf(const QVariant& value)
{
    // Checked before the type, since a null of an integer type would otherwise read as 0.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toString();
    case QMetaType::QDate:
        return SqlQuote(value.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
        return SqlQuote(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QTime:
        return SqlQuote(value.toTime().toString(QStringLiteral("HH:mm:ss")));
    default:
        return SqlQuote(value.toString());
    }
}

}  // namespace

QString StatementForReading(const CReportStatement& statement)
{
    QString text;
    text.reserve(statement.sql.size() + 16 * statement.values.size());
    QChar closingQuote;
    qsizetype next = 0;
    for (const QChar c : statement.sql) {
        if (!closingQuote.isNull()) {
            if (c == closingQuote)
                closingQuote = QChar();  // a doubled quote closes and opens again
            text += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            closingQuote = c;
            text += c;
        } else if (c == QLatin1Char('?') && next < statement.values.size()) {
            // With fewer values than placeholders the remaining '?' stay as they are; surplus
            // values are ignored.
            text += literalOf(statement.values.at(next++));
        } else {
            text += c;
        }
    }
    return text;
}
