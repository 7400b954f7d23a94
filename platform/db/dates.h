#pragma once
// The one place that converts dates between what the screen shows and what the
// database stores. The screen shows dd/mm/yyyy, with the Buddhist-era year (+543)
// when the company's year type is 0; the database stores ISO text or native dates.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace dates {

constexpr int kBuddhistOffset = 543;

// "dd/mm/yyyy" for the year type (0 Buddhist era, 1 Common era); empty for an invalid date.
QString toDisplay(const QDate& date, int yearType);
// Parses "d/m/yyyy" (also "-" or "." as separators) in the year type; invalid on error.
QDate fromDisplay(const QString& text, int yearType);
// "dd/mm/yyyy HH:MM:SS" in the year type.
QString toDisplay(const QDateTime& dateTime, int yearType);

// Storage forms: 'YYYY-MM-DD' and 'YYYY-MM-DD HH:MM:SS'.
QString toIsoDate(const QDate& date);
QString toIsoDateTime(const QDateTime& dateTime);
// Accepts 'YYYY-MM-DD', with or without a time part ('T' or blank), and 'YYYY/MM/DD'.
QDate fromIsoDate(const QString& text);
QDateTime fromIsoDateTime(const QString& text);

}  // namespace dates
