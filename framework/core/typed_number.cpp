#include "framework/core/typed_number.h"

#include "framework/core/amount_helpers.h"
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
        return AppText("MSG_NUMBER_TOO_LARGE").arg(text.trimmed(), LargestTypedFigure(number.decimals));
    case TypedNumber::Negative:
        return AppText("MSG_NUMBER_NEGATIVE").arg(text.trimmed());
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

QString FieldTooLargeMessage(const QString& field, const QString& text, const QString& largest)
{
    return namingField(field, AppText("MSG_NUMBER_TOO_LARGE").arg(text.trimmed(), largest));
}

QString LineAmountMessage(const QString& field, const QString& text)
{
    return namingField(field, AppText("MSG_LINE_AMOUNT_TOO_LARGE").arg(text.trimmed()));
}

QString DiscountWordMessage(const QString& field, double amount, const TypedDiscountWord& word)
{
    switch (word.status) {
    case TypedDiscountWord::Ok:
        return {};
    case TypedDiscountWord::StepNotANumber:
        return namingField(field, TypedNumberMessage(word.step, word.number));
    case TypedDiscountWord::NegativeStep:
        return namingField(field, AppText("MSG_DISCOUNT_NEGATIVE").arg(word.step));
    case TypedDiscountWord::PercentOver100:
        return namingField(field, AppText("MSG_DISCOUNT_PERCENT_OVER_100").arg(word.step));
    case TypedDiscountWord::AboveAmount:
        break;
    }
    return namingField(field, AppText("MSG_DISCOUNT_ABOVE_AMOUNT").arg(word.step, FormatAmount(amount, App().companyConfig.AmountPoint)));
}

bool TakeTypedNumber(const QString& text, int decimals, double* value)
{
    const TypedNumber number = ReadTypedNumber(text, decimals);
    if (number.refused()) {
        ShowMessage(TypedNumberMessage(text, number));
        Beep();
        return false;
    }
    *value = number.value;
    return true;
}
