#pragma once
// The one place that converts dates between what the screen shows and what the
// database stores. The screen shows dd/mm/yyyy, with the Buddhist-era year (+543)
// when the company's year type is 0; the database stores ISO text or native dates.
// No other code adds or removes the Buddhist-era offset.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace dates {

constexpr int kBuddhistOffset = 543;

// Year types: 0 shows Buddhist-era years; any other value (1) shows Common-era years.
constexpr int kYearBuddhist = 0;
constexpr int kYearCommon = 1;

// The dates the program stores, alike on every engine and shown with four-digit years in
// either year type: the Common-era years 1900 to 2999. A typed date outside them is no
// date (fromDisplay), and no statement binds one (the data source refuses it).
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2999;
bool isStorable(const QDate& date);

// "dd/mm/yyyy" for the year type; empty for an invalid date.
QString toDisplay(const QDate& date, int yearType);
// "dd/mm/yyyy HH:MM:SS" for the year type; empty for an invalid date-time.
QString toDisplay(const QDateTime& dateTime, int yearType);
// Parses "d/m/yyyy" ("-" or "." also separate) with a four-digit year in the year type;
// surrounding blanks are ignored. Invalid on any other text, a day that does not exist
// or a date that is not storable.
QDate fromDisplay(const QString& text, int yearType);
// The same date, optionally followed by "H:MM" or "H:MM:SS"; a date alone is midnight.
QDateTime fromDisplayDateTime(const QString& text, int yearType);

// Storage forms: 'YYYY-MM-DD' and 'YYYY-MM-DD HH:MM:SS'; empty for invalid values.
QString toIsoDate(const QDate& date);
QString toIsoDateTime(const QDateTime& dateTime);
// Accept 'YYYY-MM-DD' or 'YYYY/MM/DD', optionally followed ('T' or blank) by
// 'HH:MM', 'HH:MM:SS' or 'HH:MM:SS.fff'. fromIsoDateTime reads a date alone as midnight.
QDate fromIsoDate(const QString& text);
QDateTime fromIsoDateTime(const QString& text);

}  // namespace dates
