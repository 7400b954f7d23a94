// The running document number: how a format becomes a number for a date and group, and
// the next number of a table, past numbers of other months, other shapes and hand-typed
// ones; the field that offers it and tells a number already taken.

#include <gtest/gtest.h>

#include "platform/core/message_service.h"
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
        {"YYMM-@@#####", dates::kYearBuddhist, "HQ", "6703-HQ00001"},
        {"YYMM-@@#####", dates::kYearCommon, "HQ", "2403-HQ00001"},
        {"YYMM-@@#####", dates::kYearCommon, "", "2403-00001"},  // no group: no blanks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(RunningShape(c.format, date, c.yearType, c.group).Number(1), c.first);
    }
}

TEST(RunningNumberStep, StepsTheLastRunOfDigitsKeepingItsWidth)
{
    const struct {
        const char* code;
        bool stepped;
        const char* after;
    } cases[] = {
        {"PS0009", true, "PS0010"},
        {"A1B0199", true, "A1B0200"},
        {"12-X", true, "13-X"},
        {"PS", false, "PS"},
        {"", false, ""},
        {"PS999", false, "PS999"},
        {"9A99", false, "9A99"},  // only the last run counts, and it is all nines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QString code = c.code;
        EXPECT_EQ(XHighRunning(code), c.stepped);
        EXPECT_EQ(code, c.after);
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
    // Without a format the highest stored code is stepped.
    EXPECT_EQ(next(""), "CI6703_0078");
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

TEST_P(RunningNumberTable, WithoutAFormatTheHighestCodeIsSteppedAndATypedCopyRefused)
{
    CKRunningEdit edit;
    edit.SetOption(&db, "TRMCashierInc", "", {}, "DocNo");
    edit.ClearData();
    EXPECT_EQ(edit.GetData(), "");  // an empty table offers nothing
    store({"PS0009", "PS0003"});
    edit.ClearData();
    EXPECT_EQ(edit.GetData(), "PS0010");
    store({"PS9999"});
    edit.ClearData();
    EXPECT_EQ(edit.GetData(), "");  // the highest cannot be stepped

    QStringList shown;
    SetMessageRecorder([&](const QString& text) {
        shown << text;
        return false;
    });
    const struct {
        const char* typed;
        bool check;
        bool refused;
    } cases[] = {{"PS0003", true, true}, {"PS0003", false, false}, {"PS0004", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.typed).arg(c.check).toStdString());
        shown.clear();
        edit.SetDuplicate(c.check);
        edit.SetData(c.typed);
        EXPECT_EQ(edit.RefuseDuplicate(), c.refused);
        EXPECT_EQ(shown.size(), c.refused ? 1 : 0);
    }
    SetMessageRecorder({});
}

INSTANTIATE_TEST_SUITE_P(Engines, RunningNumberTable, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
