// The salesperson and member lists of the sale screen, answered through the browse
// list's chooser: a chosen row becomes the bill's salesperson or customer and shows on
// the screen; a cancelled list changes nothing and beeps.

#include <QLabel>
#include <QListWidget>

#include "framework/core/app_context.h"
#include "screen_fixture.h"

namespace {

using PeopleScreenTest = ScreenTest;

// The row of the list whose first column is the code; -1 when none is.
int rowOf(const CExZList& list, const QString& code)
{
    for (int row = 0; row < list.RowCount(); ++row)
        if (list.CellText(row, 0) == code)
            return row;
    return -1;
}

TEST_P(PeopleScreenTest, ListsChooseTheSalespersonAndTheMember)
{
    open();
    auto* salesperson = qobject_cast<QLabel*>(screen->Control(kPosSalesperson));
    auto* info = qobject_cast<QListWidget*>(screen->Control(kPosInfoList));
    ASSERT_TRUE(salesperson && info);
    EXPECT_EQ(salesperson->text(), "K01 / นายธนากร ใจดี");

    chooseRow = [](const CExZList& list) { return rowOf(list, "K02"); };
    key(Qt::Key_F2);
    EXPECT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.value(0).startsWith("SALE_LIST")) << lists.value(0).toStdString();
    EXPECT_EQ(bill().BillSales, "K02");
    EXPECT_EQ(salesperson->text(), "K02 / นางสาวสุดารัตน์ แสงทอง");

    chooseRow = [](const CExZList& list) { return rowOf(list, "C0001"); };
    type("03");
    EXPECT_EQ(lists.size(), 2);
    EXPECT_EQ(bill().BillMember, "C0001");
    EXPECT_EQ(screen->Control(kPosCustomerCode)->property("text").toString(), "C0001");
    ASSERT_GE(info->count(), 1);
    EXPECT_EQ(info->item(0)->text(), "นายประเสริฐ มั่นคง");
    EXPECT_EQ(status(), "MESS_KEY_IN");  // born in February, sold in December

    // Cancelled lists keep both people.
    chooseRow = {};
    beeps = 0;
    type("01");
    key(Qt::Key_F3);
    EXPECT_EQ(lists.size(), 4);
    EXPECT_EQ(bill().BillSales, "K02");
    EXPECT_EQ(salesperson->text(), "K02 / นางสาวสุดารัตน์ แสงทอง");
    EXPECT_EQ(bill().BillMember, "C0001");
    EXPECT_EQ(beeps, 1);
}

INSTANTIATE_SCREEN_TEST(PeopleScreenTest);

}  // namespace
