// The running document number: how a format becomes a number for a date and group, and
// the next number of a table, past numbers of other months, other shapes and hand-typed
// ones; the field that offers it and tells a number already taken.

#include <gtest/gtest.h>

#include "platform/core/running_number.h"
#include "platform/core/ui_services.h"
#include "platform/db/dates.h"
#include "platform/ui/running_edit.h"
#include "support/company_fixture.h"

namespace {

TEST(RunningNumberShape, PutsTheDateAndGroupIntoTheFormat)
{
    const QDate date(2024, 3, 5);
    const struct {
        const char* format;
        int yearType;
        const char* group;
        const char* first;  // the number of run 1
    } cases[] = {
        {"CIYYMM-####", dates::kYearBuddhist, "", "CI6703-0001"},
        {"CIYYMM-####", dates::kYearCommon, "", "CI2403-0001"},
        {"YYYYMMDD/###", dates::kYearCommon, "", "20240305/001"},
        {"@@-YY####", dates::kYearBuddhist, "BKK", "BK-670001"},
        {"@@@-##", dates::kYearBuddhist, "A", "A  -01"},
        {"##-X#", dates::kYearCommon, "", "01-X#"},  // only the first run counts
        {"FIXED", dates::kYearCommon, "", "FIXED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(RunningShape(c.format, date, c.yearType, c.group).Number(1), c.first);
    }
}

class RunningNumberTable : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override { MAKE_COMPANY_OR_SKIP(scratch, db); }

    void store(const QStringList& numbers)
    {
        for (const QString& number : numbers)
            ASSERT_TRUE(testdb::insertRows(db, "TRMCashierInc", {{{"DocNo", number}}}));
    }

    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(RunningNumberTable, NextNumberFollowsTheHighestOfItsShape)
{
    const QDate march(2024, 3, 5);
    const auto next = [&](const QString& format) {
        return NextRunningNumber(db, "TRMCashierInc", "DocNo", format, march, dates::kYearBuddhist);
    };
    EXPECT_EQ(next("CIYYMM-####"), "CI6703-0001");
    store({"CI6703-0001", "CI6703-0009", "CI6702-0050", "CI6703-00123", "CI6703-ABCD", "CI6703_0077"});
    // Another month, another length, a run that is not digits and a '_' where the format
    // has '-' are not of the shape.
    EXPECT_EQ(next("CIYYMM-####"), "CI6703-0010");
    EXPECT_EQ(next("CIYYMM-#####"), "CI6703-00124");
    EXPECT_EQ(next(""), "");
    // Names outside the schema are refused rather than put into the statement.
    EXPECT_EQ(NextRunningNumber(db, "TRMCashierInc", "DocNo; DROP", "CI####", march, 0), "");

    EXPECT_TRUE(IsRunningNumberUsed(db, "TRMCashierInc", "DocNo", "CI6703-0009"));
    EXPECT_FALSE(IsRunningNumberUsed(db, "TRMCashierInc", "DocNo", "CI6703-0010"));
}

TEST_P(RunningNumberTable, TheFieldOffersTheNextNumberAndTellsATakenOne)
{
    UiServices().now = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)); };
    const int yearType = CKMergeEdit::CompanyYearType();
    CKMergeEdit::SetCompanyYearType(dates::kYearCommon);
    store({"CI2403-0004"});
    CKRunningEdit edit;
    edit.SetOption(&db, "TRMCashierInc", "CIYYMM-####", {}, "DocNo");
    edit.ClearData();
    EXPECT_EQ(edit.GetData(), "CI2403-0005");
    EXPECT_FALSE(edit.IsDuplicate());

    edit.SetRunDate(QDate(2024, 4, 1));
    edit.ClearData();
    EXPECT_EQ(edit.GetData(), "CI2404-0001");

    edit.SetData("CI2403-0004");  // typed over the offer
    EXPECT_TRUE(edit.IsDuplicate());
    edit.SetDuplicate(false);  // a loaded document keeps its own number
    EXPECT_FALSE(edit.IsDuplicate());
    CKMergeEdit::SetCompanyYearType(yearType);
    ResetUiServices();
}

INSTANTIATE_TEST_SUITE_P(Engines, RunningNumberTable, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
