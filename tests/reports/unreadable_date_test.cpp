// The date check of the report dialogs: the first used date that cannot be read, by range
// and edit; dates of ranges left out and readable dates in either era pass.
#include <gtest/gtest.h>

#include "platform/db/zoledb.h"
#include "reports/core/report_ranges.h"

namespace {

TEST(RangeDates, FindsTheFirstUsedDateThatCannotBeRead)
{
    const ReportRangeQuery query{"SELECT 1",
                                 {{RangeKind::Code, "ItemCode", "FROM_ITEM", "TO_ITEM"},
                                  {RangeKind::Date, "DocDate", "FROM_DATE", "TO_DATE"},
                                  {RangeKind::Date, "DueDate", "FROM_DUE", "TO_DUE"}}};
    struct Case {
        const char* what;
        QList<RangeTexts> texts;
        int yearType;
        int range;  // -1: every date reads
        bool to;
    } const cases[] = {
        {"nothing typed", {}, YearBuddhist, -1, false},
        {"codes are not dates", {{"31/02/2567", ""}}, YearBuddhist, -1, false},
        {"Buddhist-era dates", {{}, {"01/12/2569", "31/12/2569"}}, YearBuddhist, -1, false},
        {"common-era dates", {{}, {"01/12/2026", ""}}, YearCommon, -1, false},
        {"an unreadable from", {{}, {"32/01/2569", ""}}, YearBuddhist, 1, false},
        {"an unreadable to", {{}, {"01/01/2569", "1/13/2569"}}, YearBuddhist, 1, true},
        {"a to without its from is left out", {{}, {"", "junk"}, {"01/01/2569", "x"}}, YearBuddhist, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RangeEditRef> found = FindUnreadableDate(query, c.texts, c.yearType);
        ASSERT_EQ(found.has_value(), c.range >= 0);
        if (found) {
            EXPECT_EQ(found->range, c.range);
            EXPECT_EQ(found->to, c.to);
        }
    }
}

}  // namespace
