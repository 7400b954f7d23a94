#pragma once
// How the settings records turn a stored value into a field. Columns of the settings
// tables and values of the settings store are read as text and converted the way the
// C library does, so an empty or missing value reads as 0 and "12abc" as 12. The
// conversions ignore the user's locale: the decimal point is always '.'.

#include <QString>

class CZRowset;

// atoi: leading white space, an optional sign and digits; anything else reads as 0.
// Values beyond the range of int are held at its ends.
int SettingInt(const QString& text);
// atof: leading white space, then a decimal number with an optional exponent.
double SettingDouble(const QString& text);
// A number that may be written with thousands separators: every ',' is removed before
// the text is read as by SettingDouble ("1,000" is 1000).
double SettingNumber(const QString& text);
// The same for a whole number: commas removed, then read as by SettingInt.
int SettingWholeNumber(const QString& text);

// The current row of a settings table, read column by column. NULL and a missing column
// read as the empty text, so as 0.
class SettingsRow {
public:
    explicit SettingsRow(const CZRowset& rowset) : m_rowset(rowset) {}
    QString text(const char* column) const;
    int integer(const char* column) const { return SettingInt(text(column)); }
    double decimal(const char* column) const { return SettingDouble(text(column)); }
    double number(const char* column) const { return SettingNumber(text(column)); }
    int wholeNumber(const char* column) const { return SettingWholeNumber(text(column)); }

private:
    const CZRowset& m_rowset;
};
