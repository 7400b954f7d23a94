#include "framework/core/typed_number.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"

namespace {

QString namingField(const QString& field, const QString& message)
{
    return field.trimmed().isEmpty() ? message : AppText("MSG_FIELD_NUMBER_REFUSED").arg(field.trimmed(), message);
}

}  // namespace

QString TypedNumberMessage(const QString& text, const TypedNumber& number)
{
    switch (number.status) {
    case TypedNumber::Ok:
        return {};
    case TypedNumber::TooLarge:
        return AppText("MSG_NUMBER_TOO_LARGE").arg(text.trimmed());
    case TypedNumber::TooManyDecimals:
        return AppText("MSG_NUMBER_TOO_MANY_DECIMALS").arg(text.trimmed()).arg(number.decimals);
    case TypedNumber::Empty:
    case TypedNumber::NotANumber:
        break;
    }
    return AppText("MSG_NOT_A_NUMBER").arg(text.trimmed());
}

QString FieldNumberMessage(const QString& field, const QString& text, const TypedNumber& number)
{
    return number.ok() ? QString() : namingField(field, TypedNumberMessage(text, number));
}

QString LineAmountMessage(const QString& field, const QString& text)
{
    return namingField(field, AppText("MSG_LINE_AMOUNT_TOO_LARGE").arg(text.trimmed()));
}

bool TakeTypedNumber(const QString& text, double* value)
{
    const TypedNumber number = ReadTypedNumber(text);
    if (number.refused()) {
        ShowMessage(TypedNumberMessage(text, number));
        Beep();
        return false;
    }
    *value = number.value;
    return true;
}
