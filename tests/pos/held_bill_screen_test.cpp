// Held bills on the sale screen, as a cashier uses them: "99" parks a bill, the next
// customer is served and paid, "*99" brings the first back from the list and it is paid.

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_pos_cash.h"
#include "screen_fixture.h"

namespace {

using HeldBillScreenTest = ScreenTest;

// Drives the screen by typed text alone, then reads the database directly, so what the cashier
// sees and what is stored are checked separately.
TEST_P(HeldBillScreenTest, ACashierHoldsABillServesAnotherAndPaysTheFirst)
{
    open();
    // Every dialog is accepted; only the cash dialog is filled in first, with 1000 tendered.
    answerDialog = [](QDialog& dialog) {
        if (auto* cash = dynamic_cast<CDlgPosCash*>(&dialog))
            cash->m_Entry.cash = 1000;
        return int(QDialog::Accepted);
    };
    // Columns count from 1, and the first row is tested with IsEOF before any fetch. A query that
    // fails to open gives an empty list, so the comparison with the expected lines fails.
    const auto storedLines = [](const QString& billNo) {
        CZRowset rows(&App().MainDataSource);
        QStringList lines;
        if (rows.Open("SELECT ItemCode, Qty FROM KXArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber", {billNo}))
            for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
                lines << rows.GetFieldValue(1) + " " + rows.GetFieldValue(2);
        return lines;
    };

    type("2*p01002**");
    type("p01001**");
    // Taken before the hold empties the bill, to compare with the lines after the recall.
    const std::string firstLines = modelLines();
    messages.clear();
    type("99");
    ASSERT_EQ(messages.size(), 1);
    ASSERT_TRUE(messages[0].startsWith("MESS_HOLDING_NO ")) << messages[0].toStdString();
    const QString held = messages[0].mid(QStringLiteral("MESS_HOLDING_NO ").size());
    EXPECT_TRUE(bill().isEmpty());

    // The next customer.
    type("p01003**");
    // Read before paying, because the payment closes this bill and the number is needed to find
    // its stored lines.
    const QString secondNo = screen->BillNoEdit()->GetData();
    type("04");
    EXPECT_EQ(storedLines(secondNo), QStringList{"P01003 1.00"}) << messages.join(" | ").toStdString();
    EXPECT_TRUE(bill().isEmpty());

    // The first comes back from the list of held bills.
    dialogs.clear();
    // Picks the row whose first column is the held number, or -1 when the list lacks it.
    chooseRow = [&held](const CExZList& list) {
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == held)
                return row;
        return -1;
    };
    type("*99");
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(modelLines(), firstLines);
    expectGridShowsBill();
    expectTotalsShowBill();
    EXPECT_EQ(status(), "MESS_HOLDING_LIST " + held);
    const QString firstNo = screen->BillNoEdit()->GetData();
    // The second sale has used its number, so the recalled bill must be sold under another.
    EXPECT_NE(firstNo, secondNo);

    type("04");
    EXPECT_EQ(dialogs, QStringList({"CDlgPosCash", "CDlgPosChange"}));
    // Lines are stored in the order typed: "2*p01002**" comes first as "P01002 2.00".
    EXPECT_EQ(storedLines(firstNo), QStringList({"P01002 2.00", "P01001 1.00"})) << messages.join(" | ").toStdString();
    CZRowset rows(&App().MainDataSource);
    ASSERT_TRUE(rows.Open("SELECT COUNT(*) FROM TRMHoldingBill WHERE DocNo = ?", {held}));
    EXPECT_EQ(rows.GetFieldValueInt(1), 0);
    // Header and lines sit in separate tables, so both must be empty for this number.
    ASSERT_TRUE(rows.Open("SELECT COUNT(*) FROM TRMHoldingBillSUB WHERE DocNo = ?", {held}));
    EXPECT_EQ(rows.GetFieldValueInt(1), 0);
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_TRUE(bill().HeldBillNo.isEmpty());
}

INSTANTIATE_SCREEN_TEST(HeldBillScreenTest);

}  // namespace
