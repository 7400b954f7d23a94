/*
 * Turns the status of a refused number into a sentence for the user, taking each text from the
 * lookup the caller passes in and filling in what was typed.
 */
#include "platform/core/typed_number_message.h"

#include "platform/core/ui_texts.h"

QString WidgetWords(const char* key, const char* english)
{
    // The key is read as Latin-1, the English text as UTF-8, so the English may hold characters
    // beyond ASCII.
    return UiText(QLatin1String(key), QString::fromUtf8(english));
}

QString TypedNumberRefusal(const QString& text, const TypedNumber& number, const MessageWords& words)
{
    const QString typed = text.trimmed();
    switch (number.status) {
    case TypedNumber::Ok:
        return {};
    case TypedNumber::TooLarge:
        // Both texts go in with one arg call, so a "%2" inside what the user typed is not taken
        // for the place of the limit.
        return words("MSG_NUMBER_TOO_LARGE", "%1 is larger than the system can store; the largest figure is %2.")
            .arg(typed, LargestTypedFigure(number.decimals));
    case TypedNumber::Negative:
        return words("MSG_NUMBER_NEGATIVE", "%1 is below zero; please type 0 or more.").arg(typed);
    case TypedNumber::TooManyDecimals:
        return words("MSG_NUMBER_TOO_MANY_DECIMALS", "%1 has more than %2 decimals; please type it again.")
            .arg(typed)
            .arg(number.decimals);
    case TypedNumber::Empty:
    case TypedNumber::NotANumber:
        break;
    }
    return words("MSG_NOT_A_NUMBER", "%1 is not a number; please type it again.").arg(typed);
}

QString NamingField(const QString& field, const QString& message, const MessageWords& words)
{
    // Filled in one call as well, since the message may carry a "%2" out of the typed text.
    return field.trimmed().isEmpty() ? message
                                     : words("MSG_FIELD_NUMBER_REFUSED", "%1: %2").arg(field.trimmed(), message);
}
