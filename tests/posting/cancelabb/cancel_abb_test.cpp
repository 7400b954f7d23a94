// Cancelling a till bill through the dialog: which bills are found, shown and refused,
// what a cancellation writes, and that a failing write leaves everything as it was.

#include <QLineEdit>
#include <QTest>

#include "cancel_abb_fixture.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "posting/core/cancel_abb_tax_invoice.h"
#include "posting/screens/dlg_cancel_abb_tax_invoice.h"
#include "support/refused_writes.h"

namespace {

// The fixture loads these message keys as their own texts, so a test can compare the recorded
// messages with the keys themselves.
const QString kNotFound = QStringLiteral("MESS_ERROR_NOT_FIND_ITEMCODE");
const QString kPosted = QStringLiteral("MESS_NOT_CANCEL_ISPOST");
const QString kReturned = QStringLiteral("WARING_CANNOT_CANCEL_INVOICE");

// Drives the real dialog over the fixture's bills. What the user would be told or asked ends up in
// shown, in order, so an exact list also proves that no further message came.
class CancelAbbDialogTest : public CancelAbbTest {
protected:
    void SetUp() override
    {
        CancelAbbTest::SetUp();
        // A failed assertion or a skip in the base SetUp only returns from that function, so this
        // one must stop by itself before it builds a dialog on a half-made company.
        if (HasFatalFailure() || IsSkipped())
            return;
        dialog = std::make_unique<CDlgCancelAbbTaxInvoice>();
        dialog->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The chooser is static and may hold references to a finished test's locals, so it is
        // cleared here. The dialog goes next, while the message recorder and UI services that the
        // base TearDown resets are still in place.
        CExZList::SetChooser({});
        dialog.reset();
        CancelAbbTest::TearDown();
    }

    // Types the number into the number field and loads it with F5.
    void load(const QString& number)
    {
        // SetData alone is not relied on to read the bill; the F5 key is what loads it.
        dialog->NumberField()->SetData(number);
        QTest::keyClick(numberLine(), Qt::Key_F5);
    }

    // Types the number and presses OK.
    void cancel(const QString& number)
    {
        // Nothing is loaded first, so OnOK has to find and check the bill from the number alone.
        dialog->NumberField()->SetData(number);
        dialog->OnOK();
    }

    // Keys must go to the line edit inside the number field, not to the field around it.
    QLineEdit* numberLine() const { return dialog->NumberField()->findChild<QLineEdit*>(); }

    // The order is fixed because tests pick by index: 0 date, 1 customer, 2 amount, 3 change, 4
    // sale, 5 cashier.
    QStringList billFields() const
    {
        QStringList texts;
        for (const char* key : {"DOCDATE", "CUSTOMER", "AMOUNT", "SMALL_CHANGE", "SALE_ID", "CASHIER"})
            texts << dialog->BillField(QString::fromLatin1(key))->GetData();
        return texts;
    }

    // Joined without a separator, the texts are empty only when all six fields are.
    bool fieldsEmpty() const { return billFields().join(QString()).isEmpty(); }

    std::unique_ptr<CDlgCancelAbbTaxInvoice> dialog;
};

TEST_P(CancelAbbDialogTest, BillsThatAreNotOpenTillBillsAreNotFound)
{
    const QStringList before = state();
    // In turn: already cancelled, PosStatus 2, no such bill, a text that would match B001 if it
    // were spliced into the SQL, and no number at all.
    for (const char* number : {"B003", "B004", "NONE", "B001' OR '1'='1", ""}) {
        SCOPED_TRACE(number);
        shown.clear();
        load(QString::fromUtf8(number));
        EXPECT_TRUE(fieldsEmpty());
        // Loading an empty number is silent, while any other number here is reported as not found.
        EXPECT_EQ(shown, (QString::fromUtf8(number).isEmpty() ? QStringList() : QStringList{kNotFound}));
        shown.clear();
        cancel(QString::fromUtf8(number));
        // The question comes before the lookup, so even an empty number is asked about; after the
        // yes nothing more is said.
        EXPECT_EQ(shown,
                  (QString::fromUtf8(number).isEmpty() ? QStringList{kConfirm} : QStringList{kConfirm, kNotFound}));
    }
    EXPECT_EQ(state(), before);
}

TEST_P(CancelAbbDialogTest, ATypedBillShowsItsFieldsWhenTheNumberIsLeftOrF5IsPressed)
{
    numberLine()->setFocus();
    QTest::keyClicks(numberLine(), QStringLiteral("b006"));
    QTest::keyClick(numberLine(), Qt::Key_Tab);
    // A typed bill is found whatever its IsConfirm; the number shows as stored.
    EXPECT_EQ(dialog->NumberField()->GetData(), QStringLiteral("B006"));
    // The stored 150.5 and 49.5 are shown with two decimals, and the date day first.
    EXPECT_EQ(billFields(), (QStringList{"20/11/2026", "", "150.50", "49.50", "S01", "K01"}));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();

    // Leaving the unchanged number does not read the bill again.
    dialog->BillField("SALE_ID")->SetData("kept");
    numberLine()->setFocus();
    QTest::keyClick(numberLine(), Qt::Key_Tab);
    // A second read would have put S01 back over the marker.
    EXPECT_EQ(dialog->BillField("SALE_ID")->GetData(), QStringLiteral("kept"));

    // A different number does read again: S01 replaces the marker.
    load("B007");
    EXPECT_EQ(billFields().at(4), QStringLiteral("S01"));
    load("");
    EXPECT_TRUE(fieldsEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_P(CancelAbbDialogTest, APostedBillIsShownButNotCancelled)
{
    const QStringList before = state();
    load("B002");
    EXPECT_EQ(billFields().at(5), QStringLiteral("K01"));
    EXPECT_TRUE(shown.isEmpty());
    dialog->OnOK();
    // Posting is checked only once the user has said yes; loading the bill gave no warning.
    EXPECT_EQ(shown, (QStringList{kConfirm, kPosted}));
    EXPECT_EQ(state(), before);
}

TEST_P(CancelAbbDialogTest, ABillWithAGoodsReturnIsRefusedWhereverItComesFrom)
{
    const QStringList before = state();
    // Unlike a posted bill, this one is refused on loading and its fields stay empty. Its CnQty
    // still equals Qty, so the refusal cannot rest on that column.
    load("B005");
    EXPECT_TRUE(fieldsEmpty());
    EXPECT_EQ(shown, QStringList{kReturned});
    shown.clear();
    cancel("B005");
    EXPECT_EQ(shown, (QStringList{kConfirm, kReturned}));

    shown.clear();
    // Stands in for the user picking a row; -1 picks none. Were B005 not listed, no message would
    // come and the check below would fail.
    CExZList::SetChooser([](const CExZList& list) {
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == QLatin1String("B005"))
                return row;
        return -1;
    });
    dialog->NumberField()->RequestSearch();
    EXPECT_EQ(shown, QStringList{kReturned});
    EXPECT_TRUE(fieldsEmpty());
    EXPECT_EQ(state(), before);
}

TEST_P(CancelAbbDialogTest, TheListOffersOpenTillBillsAndShowsThePickedOne)
{
    QStringList listed;
    CExZList::SetChooser([&listed](const CExZList& list) {
        int picked = -1;
        for (int row = 0; row < list.RowCount(); ++row) {
            listed << list.CellText(row, 0);
            if (list.CellText(row, 0) == QLatin1String("B008"))
                picked = row;
        }
        return picked;
    });
    dialog->NumberField()->RequestSearch();
    // Sorted so that the test does not depend on the list's own order.
    listed.sort();
    // B003, B004, B006 and B007 are left out. B002 and B005 are offered although cancelling them
    // is refused.
    EXPECT_EQ(listed, (QStringList{"B001", "B002", "B005", "B008"}));
    EXPECT_EQ(dialog->NumberField()->GetData(), QStringLiteral("B008"));
    EXPECT_EQ(billFields().at(2), QStringLiteral("150.50"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
}

TEST_P(CancelAbbDialogTest, ACancellationWritesEveryEffectOfTheBillAndNothingElse)
{
    load("B001");
    dialog->OnOK();
    EXPECT_EQ(shown, QStringList{kConfirm});
    EXPECT_TRUE(dialog->NumberField()->GetData().isEmpty());
    EXPECT_TRUE(fieldsEmpty());

    // B003 was cancelled by the fixture, so B001 is the only new one.
    EXPECT_EQ(rows("SELECT DocNo FROM KXArInvoice WHERE IsCancel = 1 ORDER BY DocNo"), (QStringList{"B001", "B003"}));
    // The three are B001's lines: the fixture marks B003's header only.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXArInvoiceSub WHERE IsCancel = 1"), QStringList{"3"});
    // One request per item, dated with the bill's own date.
    EXPECT_EQ(rows("SELECT ItemCode, DocDate, ProcessType, ProcessCase, ProcessFlag, FlowStatus FROM ProcessStock "
                   "ORDER BY ItemCode"),
              (QStringList{"I1|20/11/2026|11|3|0|1", "I2|20/11/2026|11|3|0|1"}));
    // Only the return coupon is freed; the other bill's rows stay.
    EXPECT_EQ(rows("SELECT Code, CouponStatus FROM KXCoupon ORDER BY Code"), (QStringList{"GC1|1", "RC1|0", "RC2|1"}));
    EXPECT_EQ(rows("SELECT DocNo, CouponCode FROM KXCouponReceive ORDER BY CouponCode"),
              (QStringList{"B008|GC1", "B008|RC2"}));
    EXPECT_EQ(rows("SELECT DocNo FROM KXCreditCard"), QStringList{"B008"});
    EXPECT_EQ(rows("SELECT DocNo FROM KXRECMONEY"), QStringList{"B008"});
    // SA is the fixture's UserCode, and 38000 is a text key loaded as its own text.
    EXPECT_EQ(rows("SELECT MenuID, WorkMode, WorkType, DocDate, DocNo, DetailCount, ShortWord, UserID FROM "
                   "KXUserLogBook"),
              QStringList{"10114|0|1|20/11/2026|B001|2|38000|SA"});

    // Cancelled now, the bill is no longer found.
    shown.clear();
    cancel("B001");
    EXPECT_EQ(shown, (QStringList{kConfirm, kNotFound}));
}

TEST_P(CancelAbbDialogTest, AnsweringNoChangesNothing)
{
    const QStringList before = state();
    // The recorder reads this flag at each message, so setting it after SetUp still counts.
    answerYes = false;
    load("B001");
    dialog->OnOK();
    EXPECT_EQ(state(), before);
    // The number stays in the field, whereas a successful cancellation empties it.
    EXPECT_EQ(dialog->NumberField()->GetData(), QStringLiteral("B001"));
}

TEST_P(CancelAbbDialogTest, NumbersWithApostrophesAndThaiAreTakenAsTheyAre)
{
    const QString number = QStringLiteral("ก'บ 01");
    // A date of its own shows that the fields come from this bill and not from one of the
    // fixture's.
    addBill(number, QDate(2026, 12, 1));
    load(number);
    EXPECT_EQ(billFields().at(0), QStringLiteral("01/12/2026"));
    dialog->OnOK();
    EXPECT_EQ(rows("SELECT IsCancel FROM KXArInvoice WHERE DocNo = ?", {number}), QStringList{"1"});
    EXPECT_EQ(rows("SELECT DocNo FROM KXUserLogBook"), QStringList{number});
    // This bill and the fixture's B003.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXArInvoice WHERE IsCancel = 1"), QStringList{"2"});
}

// A table and the kind of statement on it that is made to fail.
struct RefusedWrite {
    const char* table;
    const char* event;
};

// Whichever write of the cancellation fails, the bill and its rows stay as they were, no
// slip is printed, and the message names the write.
TEST_P(CancelAbbDialogTest, AFailingWriteLeavesEverythingAsItWas)
{
    // Printing is switched on and a template installed, so an empty LPT1 file means the slip was
    // held back, not that none was set up.
    printSlipsOn("LPT1");
    ASSERT_TRUE(InstallCancelSlipTemplate(app.GetFormFolder()));
    const RefusedWrite writes[] = {{"ProcessStock", "INSERT"},    {"KXArInvoice", "UPDATE"},
                                   {"KXArInvoiceSub", "UPDATE"},  {"KXCoupon", "UPDATE"},
                                   {"KXCouponReceive", "DELETE"}, {"KXCreditCard", "DELETE"},
                                   {"KXRECMONEY", "DELETE"},      {"KXUserLogBook", "INSERT"}};
    const QStringList before = state();
    for (const RefusedWrite& write : writes) {
        SCOPED_TRACE(write.table);
        ASSERT_TRUE(testdb::RefuseWrites(db(), write.table, write.event));
        shown.clear();
        cancel("B001");
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        // The space after the table name matters: without it KXArInvoice would also accept a
        // message naming KXArInvoiceSub. The text after it is the cause, which is not compared.
        EXPECT_TRUE(shown.at(1).startsWith(QStringLiteral("MESS_CANCEL_ABB_FAILED %1 ").arg(write.table)))
            << shown.at(1).toStdString();
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(lptBytes().isEmpty());
        EXPECT_EQ(dialog->NumberField()->GetData(), QStringLiteral("B001"));
        // Lifted before the next round; otherwise an earlier table's refusal could stop the
        // cancellation before it reached the write under test.
        ASSERT_TRUE(testdb::AllowWrites(db(), write.table, write.event));
    }
    // With nothing refused the same bill goes through and prints, which shows that the refusals
    // alone caused the failures above.
    cancel("B001");
    EXPECT_EQ(rows("SELECT IsCancel FROM KXArInvoice WHERE DocNo = 'B001'"), QStringList{"1"});
    EXPECT_TRUE(lptBytes().contains("B001"));
}

INSTANTIATE_CANCEL_ABB_TEST(CancelAbbDialogTest);

}  // namespace
