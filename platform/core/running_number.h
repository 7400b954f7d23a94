#pragma once
// Document numbers made from a transaction's number format, such as "CIYYMM-####": the
// letters YYYY or YY give the year (in the company's year type), MM the month, DD the
// day, a run of '@' the document group (cut or padded with blanks to the run's width;
// dropped when there is none), a run of '#' the running number with leading zeros; any
// other character stands as it is.
// The next number is one more than the highest stored number of the same shape. Codes
// kept without a format step the highest stored code instead (XHighRunning).

#include <QDate>
#include <QString>

class CZDataSource;

// A format with its date and group put in: the number without its run (Prefix and
// Suffix around RunWidth digits). RunWidth 0: the format has no run, Prefix is the number.
struct CRunningShape {
    QString Prefix;
    int RunWidth = 0;
    QString Suffix;
    QString Number(int run) const;
};

CRunningShape RunningShape(const QString& format, const QDate& date, int yearType, const QString& group = {});

// Steps the last run of digits of code in place, keeping its width ("PS0009" becomes
// "PS0010"). False, with code unchanged, when it has no digit or the run is all nines
// (the next number would not fit).
bool XHighRunning(QString& code);

// The next number of the shape in column of table (names of the company schema): one more
// than the highest stored run of that shape, 1 when there is none. Without a format: the
// highest stored code stepped by XHighRunning, empty for an empty table or a code that
// cannot be stepped. Empty when the names are not the schema's or the query failed.
QString NextRunningNumber(CZDataSource& db, const QString& table, const QString& column, const QString& format,
                          const QDate& date, int yearType, const QString& group = {});

// True when a row of table already holds number in column; false for an empty number.
bool IsRunningNumberUsed(CZDataSource& db, const QString& table, const QString& column, const QString& number);
