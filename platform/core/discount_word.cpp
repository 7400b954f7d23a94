#include "platform/core/discount_word.h"

#include <QStringList>

#include "platform/core/number_text.h"
#include "platform/core/xhelpers.h"

CDiscountWordResult ApplyDiscountWord(double amount, const QString& discountWord)
{
    double left = amount;
    if (!discountWord.isEmpty()) {
        for (const QString& step : discountWord.split(u',')) {
            const double value = LeadingNumber(step);
            left -= step.contains(u'%') ? left * value * 0.01 : value;
        }
    }
    return {left, amount - left};
}

TypedDiscountWord ReadTypedDiscountWord(double amount, const QString& discountWord, int decimals)
{
    TypedDiscountWord read;
    if (discountWord.trimmed().isEmpty()) {
        read.result = {amount, 0.0};
        return read;
    }
    const auto refuse = [&read](TypedDiscountWord::Status status, const QString& step) {
        read.status = status;
        read.step = step;
        return read;
    };
    // A word written as one number is that amount, refused whole when it is more than an
    // amount holds: "1,000.50" is a thousand and a half, not 1 and then 0.50 off, and
    // "100,000,000,000,000" is not 100 and then four steps of nothing.
    const bool oneAmount = ReadTypedNumber(discountWord).status != TypedNumber::NotANumber;
    double left = amount;
    for (const QString& typed : oneAmount ? QStringList{discountWord} : discountWord.split(u',')) {
        const QString step = typed.trimmed();
        const bool percent = step.endsWith(u'%');
        const TypedNumber number = ReadTypedNumber(percent ? step.chopped(1) : step, percent ? kFreeDecimals : decimals);
        if (!number.ok()) {
            read.number = number.status == TypedNumber::Empty ? TypedNumber{TypedNumber::NotANumber} : number;
            // An empty step ("1,,0") is named by the word it stands in.
            return refuse(TypedDiscountWord::StepNotANumber, step.isEmpty() ? discountWord.trimmed() : step);
        }
        if (number.value < 0)
            return refuse(TypedDiscountWord::NegativeStep, step);
        if (percent && number.value > 100)
            return refuse(TypedDiscountWord::PercentOver100, step);
        left -= percent ? left * number.value * 0.01 : number.value;
    }
    // A step of its own may fit while the steps together take more than there is.
    if (left < 0 && !qFuzzyIsNull(left))
        return refuse(TypedDiscountWord::AboveAmount, discountWord.trimmed());
    read.result = {left, amount - left};
    return read;
}

void XDiscount(double* amount, double* discount, const QString& discountWord, int decimals)
{
    const CDiscountWordResult result = ApplyDiscountWord(*amount, discountWord);
    *amount = XRound(result.Left, decimals);
    *discount = XRound(result.Taken, decimals);
}
