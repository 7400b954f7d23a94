// The form field in each of its kinds: numbers formatted in figures, dates in either
// era both ways, fixed and query lists by value and by position, and the notifications.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>

#include "platform/ui/merge_edit.h"
#include "support/company_fixture.h"

namespace {

// What leaving the field after typing does.
void TypeAndLeave(CKMergeEdit& edit, const QString& text)
{
    auto* line = edit.findChild<QLineEdit*>();
    line->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(line, &out);
}

TEST(MergeEditNumber, FormatsWithTheDecimalsAndReadsBack)
{
    CKMergeEdit edit;
    edit.InitialNumber(2);
    const struct {
        const char* typed;
        const char* shown;
        double value;
        bool isNumber;  // a typed zero differs from no number at all
    } cases[] = {
        {"1234.5", "1,234.50", 1234.5, true},
        // More decimals than the field keeps: left as typed, for the form's reading to
        // refuse rather than rounded away.
        {"1,234,567.891", "1,234,567.891", 1234567.891, true},
        {"-2.675", "-2.675", -2.675, true},
        {"0", "0.00", 0, true},
        {"", "", 0, false},
        {"abc", "abc", 0, false},  // left for the form to judge
        {"12abc", "12abc", 0, false},
        {"1e308", "1e308", 0, false},
        {"inf", "inf", 0, false},
        {"100000000000000", "100000000000000", 0, false},  // more than an amount column holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(edit, c.typed);
        EXPECT_EQ(edit.GetData().toStdString(), c.shown);
        EXPECT_DOUBLE_EQ(edit.GetDouble(), c.value);
        double number = -1;
        EXPECT_EQ(edit.GetDouble(number), c.isNumber);
        EXPECT_DOUBLE_EQ(number, c.value);
    }
    edit.SetData(59.97 * 3);
    EXPECT_EQ(edit.GetData(), "179.91");
    edit.SetData(QStringLiteral("-2.675"));  // a figure the program shows is rounded to the field
    EXPECT_EQ(edit.GetData(), "-2.68");
    edit.InitialNumber(0, false);
    edit.SetData(1234567.5);
    EXPECT_EQ(edit.GetData(), "1234568");
}

// Control characters a paste brings (NUL, escape, tab, DEL, C1) are not handed on.
TEST(MergeEditText, GivesTypedTextWithoutControlCharacters)
{
    CKMergeEdit edit;
    edit.findChild<QLineEdit*>()->setText(QStringLiteral("A") + QChar(0) + QStringLiteral("1\x1b[2J\t3\x7f") +
                                          QChar(0x85) + QStringLiteral("\u0E01"));
    EXPECT_EQ(edit.GetData(), QStringLiteral("A1[2J3\u0E01"));
}

TEST(MergeEditDate, BuddhistAndCommonEraBothWays)
{
    CKMergeEdit buddhist;
    buddhist.InitialDate(kDateStyleBuddhist);
    buddhist.SetDate(QDate(2024, 2, 29));
    EXPECT_EQ(buddhist.GetData(), "29/02/2567");
    TypeAndLeave(buddhist, "1/3/2567");
    EXPECT_EQ(buddhist.GetData(), "01/03/2567");
    EXPECT_EQ(buddhist.GetDate(), QDate(2024, 3, 1));

    CKMergeEdit common;
    common.InitialDate(kDateStyleCommon);
    common.SetData("5/1/2024");
    EXPECT_EQ(common.GetData(), "05/01/2024");
    EXPECT_EQ(common.GetDate(), QDate(2024, 1, 5));

    // The company's own year type for the plain style.
    CKMergeEdit company;
    company.InitialDate(kDateStyleCompany);
    CKMergeEdit::SetCompanyYearType(1);
    company.SetDate(QDate(2024, 12, 31));
    EXPECT_EQ(company.GetData(), "31/12/2024");
    CKMergeEdit::SetCompanyYearType(0);
    company.SetDate(QDate(2024, 12, 31));
    EXPECT_EQ(company.GetData(), "31/12/2567");

    TypeAndLeave(buddhist, "30/02/2567");  // no such day: kept as typed, no date
    EXPECT_EQ(buddhist.GetData(), "30/02/2567");
    EXPECT_FALSE(buddhist.GetDate().isValid());
    buddhist.ClearData();
    EXPECT_EQ(buddhist.GetData(), "");
}

TEST(MergeEditTime, WritesHoursAndMinutesInTwoDigits)
{
    CKMergeEdit edit;
    edit.InitialTime();
    TypeAndLeave(edit, "7:30");
    EXPECT_EQ(edit.GetData(), "07:30");
    TypeAndLeave(edit, "25:00");
    EXPECT_EQ(edit.GetData(), "25:00");
}

TEST(MergeEditList, FixedEntriesByValueAndByPosition)
{
    CKMergeEdit edit;
    QSignalSpy chosen(&edit, &CKMergeEdit::choiceChanged);
    edit.InitialCombo({"R|Return coupon", "G|General coupon", "Other"}, "Description,X,150");
    EXPECT_EQ(edit.ComboCount(), 3);
    EXPECT_EQ(edit.GetComboData(), "");  // nothing chosen yet
    EXPECT_EQ(edit.GetComboData(kComboByPosition), "");

    edit.SetComboData("g");
    EXPECT_EQ(edit.GetComboData(), "G");
    EXPECT_EQ(edit.GetComboData(kComboByPosition), "1");
    EXPECT_EQ(edit.GetData(), "General coupon");

    edit.SetComboData(2, kComboByPosition);
    EXPECT_EQ(edit.GetComboData(), "Other");  // an entry without "|" is its own value
    edit.SetComboData("0", kComboByPosition);
    EXPECT_EQ(edit.GetComboData(), "R");
    edit.SetComboData(-1, kComboByPosition);
    EXPECT_EQ(edit.GetComboData(), "");
    edit.SetComboData(7, kComboByPosition);
    EXPECT_EQ(edit.GetComboData(), "");
    edit.SetData("General coupon");
    EXPECT_EQ(edit.GetComboData(), "G");
    EXPECT_EQ(chosen.count(), 0);  // the program's choices are not the user's

    auto* combo = edit.findChild<QComboBox*>();
    emit combo->activated(0);
    EXPECT_EQ(chosen.count(), 1);
}

TEST(MergeEditLink, AnOwnerThatListensDoesTheSearch)
{
    CKMergeEdit edit;
    edit.InitialLink(nullptr, "", "Code", "");
    QSignalSpy search(&edit, &CKMergeEdit::searchRequested);
    edit.RequestSearch();
    EXPECT_EQ(search.count(), 1);
    edit.SetData("A-01");
    EXPECT_EQ(edit.GetData(), "A-01");
}

class MergeEditQueryList : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db);
        QString why;
        ASSERT_TRUE(testdb::insertRows(db, "KXShelf",
                                       {{{"Code", "S1"}, {"Name", "Front"}, {"WHCode", "W1"}},
                                        {{"Code", "S2"}, {"Name", "Back"}, {"WHCode", "W1"}},
                                        {{"Code", "S3"}, {"Name", "Cold"}, {"WHCode", "W2"}}},
                                       &why))
            << why.toStdString();
    }
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(MergeEditQueryList, RowsOfTheQueryNarrowedBeforeTheListOpens)
{
    CKMergeEdit edit;
    QSignalSpy opening(&edit, &CKMergeEdit::listAboutToOpen);
    ASSERT_TRUE(edit.InitialComboTable(&db, "SELECT * FROM KXShelf WHERE Code <> ? ORDER BY Code", "", {"S9"}));
    EXPECT_EQ(edit.ComboCount(), 3);
    edit.SetComboData("s2");  // codes compare without regard to case
    EXPECT_EQ(edit.GetComboData(), "S2");
    EXPECT_EQ(edit.GetData(), "Back");  // the box shows the name

    // The owner narrows the list when it is about to open; the choice stays when listed.
    QObject::connect(&edit, &CKMergeEdit::listAboutToOpen, [&] { edit.SetComboFilter("WHCode = ?", {"W1"}); });
    edit.findChild<QComboBox*>()->showPopup();
    EXPECT_EQ(opening.count(), 1);
    EXPECT_EQ(edit.ComboCount(), 2);
    EXPECT_EQ(edit.GetComboData(), "S2");
    ASSERT_TRUE(edit.SetComboFilter("WHCode = ?", {"W2"}));
    EXPECT_EQ(edit.GetComboData(), "");
    ASSERT_TRUE(edit.SetComboFilter(""));
    EXPECT_EQ(edit.ComboCount(), 3);

    // Described columns: the value is the first one's.
    ASSERT_TRUE(edit.InitialComboTable(&db, "SELECT * FROM KXShelf ORDER BY Code", "Name,Name,100^Code,Code,50"));
    edit.SetComboData("Cold");
    EXPECT_EQ(edit.GetComboData(kComboByPosition), "2");

    EXPECT_FALSE(edit.InitialComboTable(&db, "SELECT * FROM NoSuchTable", ""));
    EXPECT_EQ(edit.ComboCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, MergeEditQueryList, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
