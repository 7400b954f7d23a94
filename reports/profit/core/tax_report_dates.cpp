/*
 * Pairs ranges and texts by position, up to the end of the shorter list, and tries to parse both
 * ends of each date range; blank ends count as readable.
 */
#include "reports/profit/core/tax_report_dates.h"

#include "platform/db/dates.h"

int FirstUnreadableDate(const ReportRangeQuery& query, const QList<RangeTexts>& texts, int yearType)
{
    for (qsizetype i = 0; i < query.ranges.size() && i < texts.size(); ++i) {
        if (query.ranges[i].kind != RangeKind::Date)
            continue;
        for (const QString& text : {texts[i].from, texts[i].to}) {
            if (!text.trimmed().isEmpty() && !dates::fromDisplay(text.trimmed(), yearType).isValid())
                return int(i);
        }
    }
    return -1;
}
