/*
 * Pairs a dialog's ranges with their typed texts by position and tries the used date texts with
 * dates::fromDisplay, the reader that also binds them.
 */
#include "reports/core/range_dates.h"

#include <QDate>

#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"

std::optional<RangeEditPlace> FirstUnreadableDate(const ReportRangeQuery& query, const QList<RangeTexts>& texts,
                                                  int yearType)
{
    for (qsizetype i = 0; i < query.ranges.size() && i < texts.size(); ++i) {
        const RangeTexts& typed = texts[i];
        // A range without a from date is left out, whatever its to edit holds.
        if (query.ranges[i].kind != RangeKind::Date || XIsStringEmpty(typed.from))
            continue;
        if (!dates::fromDisplay(typed.from, yearType).isValid())
            return RangeEditPlace{int(i), false};
        // An empty to edit is no error, since the range then compares with from alone. When both
        // are unreadable, the from edit is the one answered.
        if (!XIsStringEmpty(typed.to) && !dates::fromDisplay(typed.to, yearType).isValid())
            return RangeEditPlace{int(i), true};
    }
    return std::nullopt;
}
