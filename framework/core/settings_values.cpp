/*
 * Takes the numeric prefix of a text with a regular expression and converts only that match, so
 * trailing text cannot make a conversion fail. The comma-tolerant readers strip their text first
 * and then share the same two converters.
 */
#include "settings_values.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "platform/db/zoledb.h"

int SettingInt(const QString& text)
{
    // [0-9], not \d: Thai digits are not digits to atoi.
    static const QRegularExpression leadingInt(QStringLiteral("^\\s*([+-]?[0-9]+)"));
    const QRegularExpressionMatch match = leadingInt.match(text);
    if (!match.hasMatch())
        return 0;
    const QString digits = match.captured(1);
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // The pattern has already matched, so only overflow can fail here; the sign picks the end, and
    // "-99999999999999999999" gives INT_MIN.
    if (!ok)
        return digits.startsWith(u'-') ? INT_MIN : INT_MAX;
    return int(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
}

double SettingDouble(const QString& text)
{
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);  // always the C locale
    // An exponent too large for a double, as in "1e999", fails the conversion and reads as 0
    // rather than infinity.
    return ok ? value : 0.0;
}

namespace {
QString withoutThousandsSeparators(QString text) { return text.remove(u','); }
}  // namespace

double SettingNumber(const QString& text) { return SettingDouble(withoutThousandsSeparators(text)); }

int SettingWholeNumber(const QString& text) { return SettingInt(withoutThousandsSeparators(text)); }

QString SettingsRow::text(const char* column) const { return m_rowset.value(QString::fromLatin1(column)).toString(); }
