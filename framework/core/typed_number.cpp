/*
 * Builds the messages for refused numbers and discount words, and reads the numbers typed at the
 * till. The platform functions decide on the wording and take appWords as the source of their
 * texts, while namingField puts the field in front of the finished message. Sums are written with
 * the company's AmountPoint.
 */
#include "framework/core/typed_number.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/typed_number_message.h"
#include "platform/core/ui_services.h"

namespace {

// The program's texts in the user's language.
QString appWords(const char* key, const char*) { return AppText(key); }

QString namingField(const QString& field, const QString& message) { return NamingField(field, message, appWords); }

}  // namespace

QString TypedNumberMessage(const QString& text, const TypedNumber& number)
{
    return TypedNumberRefusal(text, number, appWords);
}

QString FieldNumberMessage(const QString& field, const QString& text, const TypedNumber& number)
{
    // An accepted number must give an empty text, so the field is not named around an empty
    // message.
    return number.ok() ? QString() : namingField(field, TypedNumberMessage(text, number));
}

QString FieldTooLargeMessage(const QString& field, const QString& text, const QString& largest)
{
    // Both values go into one arg call, so a "%2" in the typed text is not taken for a
    // placeholder, as it would be in chained calls.
    return namingField(field, AppText("MSG_NUMBER_TOO_LARGE").arg(text.trimmed(), largest));
}

QString LineAmountMessage(const QString& field, const QString& text)
{
    return namingField(
        field,
        AppText("MSG_LINE_AMOUNT_TOO_LARGE").arg(text.trimmed(), LargestTypedFigure(App().companyConfig.AmountPoint)));
}

QString DiscountWordMessage(const QString& field, double amount, const TypedDiscountWord& word)
{
    switch (word.status) {
    case TypedDiscountWord::Ok:
        return {};
    case TypedDiscountWord::StepNotANumber:
        // The messages quote the step that was refused, not the whole discount word.
        return namingField(field, TypedNumberMessage(word.step, word.number));
    case TypedDiscountWord::NegativeStep:
        return namingField(field, AppText("MSG_DISCOUNT_NEGATIVE").arg(word.step));
    case TypedDiscountWord::PercentOver100:
        return namingField(field, AppText("MSG_DISCOUNT_PERCENT_OVER_100").arg(word.step));
    case TypedDiscountWord::ChargeNotBelowAmount:
        // Only an amount above 0 is quoted; for 0 or less the message is built from the step
        // alone.
        return namingField(field, amount > 0
                                      ? AppText("MSG_CHARGE_NOT_BELOW_AMOUNT")
                                            .arg(word.step, FormatAmount(amount, App().companyConfig.AmountPoint))
                                      : AppText("MSG_CHARGE_PERCENT_100").arg(word.step));
    // Leaves the switch for the message at the end, which also answers for a status not listed
    // here, so every path returns a text.
    case TypedDiscountWord::AboveAmount:
        break;
    }
    return namingField(
        field,
        AppText("MSG_DISCOUNT_ABOVE_AMOUNT").arg(word.step, FormatAmount(amount, App().companyConfig.AmountPoint)));
}

bool TakeTypedNumber(const QString& text, int decimals, double* value, TypedSign sign)
{
    // The value is written only after the number is accepted, so a refused text leaves the
    // caller's old number in place. The pointer must not be null.
    const TypedNumber number = ReadTypedNumber(text, decimals, sign);
    if (number.refused()) {
        ShowMessage(TypedNumberMessage(text, number));
        Beep();
        return false;
    }
    *value = number.value;
    return true;
}
