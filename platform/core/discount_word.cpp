#include "platform/core/discount_word.h"

#include <QStringList>
#include <algorithm>

#include "platform/core/xhelpers.h"

namespace {

bool isFigure(QChar c) { return c >= u'0' && c <= u'9'; }

// The steps of a word: split at each "," that does not stand between two figures. A ","
// between figures belongs to a number, where it groups thousands: "1,000.50" is a thousand
// and a half, not 1 and then 0.50 off; "1,5%" is no number (1.5 % written with a decimal
// comma, or 1 and then 5 %?) and is refused rather than guessed; "10%,5" and "10, 5" are
// two steps.
QStringList wordSteps(const QString& word)
{
    QStringList steps;
    qsizetype from = 0;
    for (qsizetype at = 0; at < word.size(); ++at) {
        if (word[at] != u',' || (at > 0 && at + 1 < word.size() && isFigure(word[at - 1]) && isFigure(word[at + 1])))
            continue;
        steps << word.mid(from, at - from);
        from = at + 1;
    }
    steps << word.mid(from);
    return steps;
}

TypedDiscountWord refused(TypedDiscountWord::Status status, const QString& step)
{
    TypedDiscountWord read;
    read.status = status;
    read.step = step;
    return read;
}

struct WordStep {
    bool percent = false;
    double value = 0;
};

// The steps of a word read strictly, in order, into *read; the refusal of the first step
// that does not read (Ok when every one does, and for an empty word, which has none).
TypedDiscountWord readStepList(const QString& discountWord, int decimals, QList<WordStep>* read)
{
    if (discountWord.trimmed().isEmpty())
        return {};
    for (const QString& typed : wordSteps(discountWord)) {
        const QString step = typed.trimmed();
        const bool percent = step.endsWith(u'%');
        const TypedNumber number =
            ReadTypedNumber(percent ? step.chopped(1) : step, percent ? kFreeDecimals : decimals);
        if (!number.ok()) {
            // An empty step ("1,,0") is named by the word it stands in.
            TypedDiscountWord refusal =
                refused(TypedDiscountWord::StepNotANumber, step.isEmpty() ? discountWord.trimmed() : step);
            refusal.number = number.status == TypedNumber::Empty ? TypedNumber{TypedNumber::NotANumber} : number;
            return refusal;
        }
        if (number.value < 0)
            return refused(TypedDiscountWord::NegativeStep, step);
        if (percent && number.value > 100)
            return refused(TypedDiscountWord::PercentOver100, step);
        read->append({percent, number.value});
    }
    return {};
}

// The steps of the word taken off amount one after the other; with a ceiling a word that
// takes more than the amount is refused, without one (a charge) it is what it takes.
TypedDiscountWord readSteps(double amount, const QString& discountWord, int decimals, bool ceiling)
{
    QList<WordStep> steps;
    TypedDiscountWord read = readStepList(discountWord, decimals, &steps);
    if (!read.ok())
        return read;
    double left = amount;
    for (const WordStep& step : steps)
        left -= step.percent ? left * step.value * 0.01 : step.value;
    // A step of its own may fit while the steps together take more than there is.
    if (ceiling && left < 0 && !qFuzzyIsNull(left))
        return refused(TypedDiscountWord::AboveAmount, discountWord.trimmed());
    read.result = {left, amount - left};
    return read;
}

}  // namespace

TypedDiscountWord ReadTypedDiscountWord(double amount, const QString& discountWord, int decimals)
{
    return readSteps(amount, discountWord, decimals, true);
}

TypedDiscountWord ReadTypedChargeWord(double amount, const QString& chargeWord, int decimals)
{
    return readSteps(amount, chargeWord, decimals, false);
}

TypedDiscountWord ReadCardChargeWord(double amount, const QString& chargeWord, int decimals)
{
    QList<WordStep> steps;
    if (TypedDiscountWord read = readStepList(chargeWord, decimals, &steps); !read.ok())
        return read;
    // The steps are kept in the order of the word's: the first of 100 % or more is named.
    const QStringList typed = wordSteps(chargeWord);
    for (qsizetype at = 0; at < steps.size(); ++at)
        if (steps[at].percent && steps[at].value >= 100)
            return refused(TypedDiscountWord::ChargeNotBelowAmount, typed.value(at).trimmed());
    const TypedDiscountWord read = readSteps(std::max(amount, 0.0), chargeWord, decimals, false);
    if (amount > 0 && (read.result.Taken > amount || qFuzzyCompare(read.result.Taken, amount)))
        return refused(TypedDiscountWord::ChargeNotBelowAmount, chargeWord.trimmed());
    return read;
}

TypedDiscountWord ReadDiscountWordBefore(double left, const QString& discountWord, int decimals)
{
    QList<WordStep> steps;
    TypedDiscountWord read = readStepList(discountWord, decimals, &steps);
    if (!read.ok())
        return read;
    // The steps undone, the last first: an amount is added back, a percentage divided out.
    double amount = left;
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        if (!step->percent) {
            amount += step->value;
        } else if (step->value < 100) {
            amount /= 1 - step->value * 0.01;
        } else if (!qFuzzyIsNull(amount)) {
            // All of every amount is taken: no amount leaves more than nothing.
            return refused(TypedDiscountWord::AboveAmount, discountWord.trimmed());
        }
    }
    read.result = {left, amount - left};
    return read;
}

TypedDiscountWord ReadDiscountWordShape(const QString& word, int decimals)
{
    return readSteps(0, word, decimals, false);
}

bool XDiscount(double* amount, double* discount, const QString& discountWord, int decimals)
{
    const TypedDiscountWord read = ReadTypedDiscountWord(*amount, discountWord, decimals);
    const CDiscountWordResult result = read.ok() ? read.result : CDiscountWordResult{*amount, 0.0};
    *amount = XRound(result.Left, decimals);
    *discount = XRound(result.Taken, decimals);
    return read.ok();
}
