/*
 * Reads, makes and orders lot numbers, with LotRun as the one reader of the run part.
 */
#include "posting/stockjob/lot_numbers.h"

namespace stockjob {

int LotRun(const QString& lotNumber)
{
    const int dash = lotNumber.indexOf(QLatin1Char('-'));
    // "240115-007" gives 7; text that is not a number gives 0.
    return dash < 0 ? 0 : lotNumber.mid(dash + 1).trimmed().toInt();
}

QString NextLotNumber(const QDate& today, const QStringList& itemLotNumbers)
{
    // Starting at 0 makes an item's first lot "-001".
    int run = 0;
    for (const QString& number : itemLotNumbers)
        run = qMax(run, LotRun(number));
    QString year = QString::number(today.year());
    if (year.size() >= 4)
        year = year.mid(2);
    return QStringLiteral("%1%2%3-%4")
        .arg(year)
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'))
        .arg(run + 1, 3, 10, QLatin1Char('0'));
}

bool LotNumberLess(const QString& a, const QString& b)
{
    const QString dayA = a.section(QLatin1Char('-'), 0, 0);
    const QString dayB = b.section(QLatin1Char('-'), 0, 0);
    // Days compare as text, which works while all are six digits: "240131" before "240201".
    if (dayA != dayB)
        return dayA < dayB;
    return LotRun(a) < LotRun(b);
}

}  // namespace stockjob
