/*
 * Judges whether a From and a To form a usable range and words the message when they do not.
 * Quantities are compared as typed numbers; dates are first read from text and then go through the
 * overload that takes QDate. The resulting RangeFault is what RangeFaultMessage turns into a
 * sentence.
 */
#include "masters/prices/core/applicable_range.h"

#include <QDate>

#include "framework/core/app_context.h"
#include "platform/core/typed_number.h"
#include "platform/db/dates.h"
#include "platform/db/zoledb.h"

namespace {

QDate readDate(CZDataSource& source, const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDate iso = dates::fromIsoDate(trimmed);
    // A text neither form can read comes back as an invalid date, which the caller reports as a
    // missing bound.
    return iso.isValid() ? iso : dates::fromDisplay(trimmed, source.yearType());
}

}  // namespace

RangeFault QuantityRangeFault(const QString& from, const QString& to, bool required)
{
    // An empty From reads as 0, which any sale passes; the till sells positive quantities,
    // so a To of 0 (an empty quantity stored) takes none.
    if (required && ReadTypedNumber(to).value <= 0)
        return RangeFault::ToMissing;
    // Equal bounds pass. From 5 and To 3 is reversed; so is From 5 with an empty To that is not
    // required, as the empty text counts as 0.
    return ReadTypedNumber(from).value > ReadTypedNumber(to).value ? RangeFault::Reversed : RangeFault::None;
}

RangeFault DateRangeFault(CZDataSource& source, const QString& from, const QString& to)
{
    return DateRangeFault(readDate(source, from), readDate(source, to));
}

RangeFault DateRangeFault(const QDate& first, const QDate& last)
{
    // From is tested first, so when both dates are missing the message names From.
    if (!first.isValid())
        return RangeFault::FromMissing;
    if (!last.isValid())
        return RangeFault::ToMissing;
    return first > last ? RangeFault::Reversed : RangeFault::None;
}

QString RangeFaultMessage(RangeFault fault, const QString& fromField, const QString& toField)
{
    // A label's closing colon does not belong in the sentence.
    const auto named = [](QString field) {
        field = field.trimmed();
        // Trimming before and after the loop turns "From :" into "From".
        while (field.endsWith(QLatin1Char(':')))
            field.chop(1);
        return field.trimmed();
    };
    switch (fault) {
    case RangeFault::None:
        return {};
    case RangeFault::FromMissing:
        return AppText("MSG_RANGE_BOUND_MISSING").arg(named(fromField));
    case RangeFault::ToMissing:
        return AppText("MSG_RANGE_BOUND_MISSING").arg(named(toField));
    case RangeFault::Reversed:
        break;
    }
    return AppText("MSG_RANGE_REVERSED").arg(named(fromField), named(toField));
}
