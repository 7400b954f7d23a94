#include "framework/core/typed_number.h"

#include <QRegularExpression>
#include <cmath>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"

namespace {

// 10^14: the first number with fifteen figures before the point.
constexpr double kAmountColumnsLimit = 1e14;

}  // namespace

TypedNumber ReadTypedNumber(const QString& text)
{
    // [0-9], not \d: other scripts' digits are not read as figures.
    static const QRegularExpression number(QStringLiteral("^[+-]?(?:[0-9][0-9,]*(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (!number.match(trimmed).hasMatch())
        return {TypedNumber::NotANumber};
    bool read = false;
    const double value = QString(trimmed).remove(QLatin1Char(',')).toDouble(&read);  // the C locale
    if (!read)
        return {TypedNumber::NotANumber};
    if (!FitsAmountColumns(value))
        return {TypedNumber::TooLarge};
    return {TypedNumber::Ok, value};
}

bool FitsAmountColumns(double value) { return std::isfinite(value) && std::fabs(value) < kAmountColumnsLimit; }

QString TypedNumberMessage(const QString& text, const TypedNumber& number)
{
    switch (number.status) {
    case TypedNumber::Ok:
        return {};
    case TypedNumber::TooLarge:
        return AppText("MSG_NUMBER_TOO_LARGE").arg(text.trimmed());
    case TypedNumber::Empty:
    case TypedNumber::NotANumber:
        break;
    }
    return AppText("MSG_NOT_A_NUMBER").arg(text.trimmed());
}

bool TakeTypedNumber(const QString& text, double* value)
{
    const TypedNumber number = ReadTypedNumber(text);
    if (number.status != TypedNumber::Ok && number.status != TypedNumber::Empty) {
        ShowMessage(TypedNumberMessage(text, number));
        Beep();
        return false;
    }
    *value = number.value;
    return true;
}
