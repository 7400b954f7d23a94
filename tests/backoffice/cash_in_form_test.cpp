// The takings handed in on the cash-in form: each save and delete moves the shift's money
// in the till by the cash, in the transaction of the write, by what is stored rather than
// what the fields show, and a save names the hand-in's number in the status bar; the
// refusals; and failures that leave everything as it was.

#include <QPlainTextEdit>

#include "back_office_fixture.h"
#include "backoffice/screens/trans_frm_income.h"
#include "framework/forms/typed_field.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/running_edit.h"
#include "support/refused_writes.h"
#include "support/key_texts.h"

namespace {

class CashInFormTest : public BackOfficeTest {
protected:
    void SetUp() override
    {
        BackOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The sample's own hand-ins stand aside: these tests count and number theirs.
        ASSERT_GE(app->MainDataSource.Execute("DELETE FROM TRMCashierInc"), 0);
        ASSERT_GE(app->MainDataSource.Execute("UPDATE TRMCashierShift SET CashInTill = 700 WHERE DocNo = 'W0001'"), 1);
    }

    // Types the date and the amounts of a new hand-in into the form.
    static void fill(CTransFrmIncome& form, const QString& cash, const QString& credit = {})
    {
        typeInto(form.DocDateField(), "10/12/2569");
        typeInto(form.CashField(), cash);
        if (!credit.isEmpty())
            typeInto(form.CreditField(), credit);
    }

    int logRows(int workType)
    {
        return firstValue("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = 32904 AND WorkType = ?", {workType})
            .toInt();
    }
};

TEST_P(CashInFormTest, SaveResaveAndDeleteMoveTheTillByTheStoredCash)
{
    auto form = openForm<CTransFrmIncome>();
    // The till's shift and the next number of the transaction's format.
    EXPECT_EQ(form->WorkNoField()->GetData(), "W0001");
    EXPECT_TRUE(form->ShiftField()->GetData().startsWith("01 / ")) << form->ShiftField()->GetData().toStdString();
    EXPECT_EQ(form->CashierField()->GetData().section(" / ", 0, 0), "K01");
    const QString docNo = form->DocNoField()->GetData();
    EXPECT_EQ(docNo, "CI6912-0001");

    fill(*form, "500", "120");
    form->RemarkField()->setPlainText("ส่งเงิน O'Neil");
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 32200 " + docNo);
    EXPECT_DOUBLE_EQ(cashInTill(), 1200);
    CZRowset stored(&app->MainDataSource);
    ASSERT_TRUE(
        stored.Open("SELECT WorkNo, ShiftCode, CashierCode, DeptCode, MachineNo, CashAmount, CreditAmount,"
                    " MyDescription, DocDate FROM TRMCashierInc WHERE DocNo = ?",
                    {docNo}));
    ASSERT_FALSE(stored.IsEOF());
    EXPECT_EQ(stored.GetFieldValue(1), "W0001");
    EXPECT_EQ(stored.GetFieldValue(2), "01");
    EXPECT_EQ(stored.GetFieldValue(3), "K01");
    EXPECT_EQ(stored.GetFieldValue(4), "D1");
    EXPECT_EQ(stored.GetFieldValue(5), "T1");
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(6, 2), 500);
    EXPECT_DOUBLE_EQ(stored.GetFieldValueDouble(7, 2), 120);
    EXPECT_EQ(stored.GetFieldValue(8), "ส่งเงิน O'Neil");
    EXPECT_EQ(stored.dateValue("DocDate"), QDate(2026, 12, 10));
    EXPECT_EQ(logRows(0), 1);

    // Saved again at 300: the 500 comes back out, so the till is net +300.
    messages.clear();
    typeInto(form->CashField(), "300");
    mainWindow.statusBar()->clearMessage();
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 32200 " + docNo);
    EXPECT_DOUBLE_EQ(cashInTill(), 1000);
    EXPECT_EQ(logRows(1), 1);

    // Loaded by another user, then deleted after the fields were typed over: the stored
    // hand-in goes and the till loses the 300 it holds, not the 999 shown.
    form.reset();
    auto other = openForm<CTransFrmIncome>();
    ASSERT_EQ(other->OpenFormRecords("DocNo = ?", {docNo}), 1);
    ASSERT_TRUE(other->LoadCurrentRecord());
    EXPECT_EQ(other->CashField()->GetData(), "300.00");
    typeInto(other->CashField(), "999");
    typeInto(other->DocNoField(), "CI6912-9999");
    other->onCommand(kCmdRecDelete);
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRMCashierInc"), "0");
    EXPECT_DOUBLE_EQ(cashInTill(), 700);
    EXPECT_EQ(logRows(2), 1);
}

TEST_P(CashInFormTest, AHandInWithoutItsNumberDateShiftOrCashIsRefused)
{
    struct Case {
        const char* what;
        const char* docNo;  // nullptr: the number offered
        const char* date;
        const char* workNo;
        const char* cash;
        const char* message;
    };
    const Case cases[] = {
        {"no number", "", "10/12/2569", "W0001", "500", "MESS_OPENWORD_03"},
        {"no date", nullptr, "", "W0001", "500", "MESS_OPENWORD_04"},
        {"no open shift", nullptr, "10/12/2569", "", "500", "MSG_EMPTY_WORKNO"},
        {"no cash, a card amount only", nullptr, "10/12/2569", "W0001", "0", "MSG_CASHAMOUNT_EMPTY"},
        {"a number already used", "CI-TAKEN", "10/12/2569", "W0001", "500", "MSG_DOCNO_USED"},
    };
    ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "TRMCashierInc",
                                   {{{"DocNo", "CI-TAKEN"}, {"WorkNo", "W0000"}, {"CashAmount", 5}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(XSetRegistryKey("WorkNo", kRegSettingsKey, c.workNo));
        auto form = openForm<CTransFrmIncome>();
        if (c.docNo)
            typeInto(form->DocNoField(), c.docNo);
        typeInto(form->DocDateField(), c.date);
        typeInto(form->CashField(), c.cash);
        typeInto(form->CouponField(), "250");
        messages.clear();
        form->onCommand(kCmdRecSave);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRMCashierInc"), "1");
        EXPECT_DOUBLE_EQ(cashInTill(), 700);
    }
}

// Money handed in is read by the strict rule, before any other check: a text that is no
// amount, a negative one or one with more decimals than an amount keeps is refused naming
// its field, not stored as 0, -50 or rounded; so is cash beyond what the shift's money in
// the till can still hold, on either engine, naming the largest cash it takes.
TEST_P(CashInFormTest, TypedAmountsAreReadStrictly)
{
    struct Case {
        const char* field;  // "cash", "credit" or "coupon"
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"cash", "nan", "MSG_NOT_A_NUMBER"},
        {"credit", "nan", "MSG_NOT_A_NUMBER"},
        {"coupon", "inf", "MSG_NOT_A_NUMBER"},
        {"credit", "1e308", "MSG_NOT_A_NUMBER"},
        {"coupon", "0x10", "MSG_NOT_A_NUMBER"},
        {"credit", "\u0E51\u0E52", "MSG_NOT_A_NUMBER"},
        {"cash", "1,5", "MSG_NOT_A_NUMBER"},
        {"cash", "-50", "MSG_NUMBER_NEGATIVE"},
        {"coupon", "-50", "MSG_NUMBER_NEGATIVE"},
        {"cash", "1.005", "MSG_NUMBER_TOO_MANY_DECIMALS"},
        {"credit", "1.005", "MSG_NUMBER_TOO_MANY_DECIMALS"},
        // No typed figure reaches 10,000,000,000,000, below which every figure is kept to
        // the satang.
        {"cash", "100,000,000,000,000", "MSG_NUMBER_TOO_LARGE 100,000,000,000,000 9,999,999,999,999.99"},
        {"cash", "10,000,000,000,000", "MSG_NUMBER_TOO_LARGE 10,000,000,000,000 9,999,999,999,999.99"},
        // The cash fits, the till's 700 and it together do not: the message names the
        // largest cash the shift still takes.
        {"cash", "9,999,999,999,300", "MSG_NUMBER_TOO_LARGE 9,999,999,999,300.00 9,999,999,999,299.99"},
    };
    // The messages read as their keys and what they name.
    ASSERT_TRUE(testsupport::LoadKeysAsTexts(
        app->texts, {"MSG_FIELD_NUMBER_REFUSED %1 %2", "MSG_NOT_A_NUMBER %1", "MSG_NUMBER_NEGATIVE %1",
                     "MSG_NUMBER_TOO_MANY_DECIMALS %1 %2", "MSG_NUMBER_TOO_LARGE %1 %2"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.text);
        auto form = openForm<CTransFrmIncome>();
        fill(*form, "500");
        CKMergeEdit* field = QLatin1String(c.field) == QLatin1String("cash")     ? form->CashField()
                             : QLatin1String(c.field) == QLatin1String("credit") ? form->CreditField()
                                                                                 : form->CouponField();
        typeInto(field, QString::fromUtf8(c.text));
        messages.clear();
        form->onCommand(kCmdRecSave);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(FieldCaption(field))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message))) << messages[0].toStdString();
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRMCashierInc"), "0");
        EXPECT_DOUBLE_EQ(cashInTill(), 700);
    }
    // The largest cash the till can still take is taken.
    auto form = openForm<CTransFrmIncome>();
    fill(*form, "9,999,999,999,299.99");
    messages.clear();
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRMCashierInc"), "1");
}

// A new hand-in starts on the working date, and its number runs in that date's month;
// without a working date the date stays empty for the cashier to type.
TEST_P(CashInFormTest, ANewHandInStartsOnTheWorkingDate)
{
    app->WorkingDate = QDate(2026, 11, 3);
    auto form = openForm<CTransFrmIncome>();
    EXPECT_EQ(form->DocDateField()->GetData(), "03/11/2569");
    EXPECT_EQ(form->DocNoField()->GetData(), "CI6911-0001");
    app->WorkingDate = QDate();
    form->onCommand(kCmdRecNew);
    EXPECT_EQ(form->DocDateField()->GetData(), "");
}

// A write the database refuses, at any step of a save or a delete, leaves the hand-in
// and the money in the till as they were, and is reported as a failure.
TEST_P(CashInFormTest, AFailedWriteLeavesTheTillAsItWas)
{
    struct Case {
        const char* what;
        const char* table;
        const char* event;
        int command;
        const char* message;
        double storedCash;  // the hand-in's cash afterwards
    };
    const Case cases[] = {
        {"new hand-in, its log row refused", "KXUserLogBook", "INSERT", kCmdRecSave, "MSG_SAVE_FAILED", -1},
        {"new hand-in, the shift's update refused", "TRMCashierShift", "UPDATE", kCmdRecSave, "MSG_SAVE_FAILED", -1},
        {"saved again, its update refused", "TRMCashierInc", "UPDATE", kCmdRecSave, "MSG_SAVE_FAILED", 400},
        {"deleted, the delete refused", "TRMCashierInc", "DELETE", kCmdRecDelete, "MSG_DELETE_FAILED", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GE(app->MainDataSource.Execute("DELETE FROM TRMCashierInc"), 0);
        ASSERT_GE(app->MainDataSource.Execute("UPDATE TRMCashierShift SET CashInTill = 700 WHERE DocNo = 'W0001'"), 1);
        auto form = openForm<CTransFrmIncome>();
        if (c.storedCash > 0) {
            // A stored hand-in of 400 (the till then holds 1100), loaded and typed over.
            fill(*form, "400");
            form->onCommand(kCmdRecSave);
            ASSERT_DOUBLE_EQ(cashInTill(), 1100);
            typeInto(form->CashField(), "50");
        } else {
            fill(*form, "400");
        }
        const double before = cashInTill();
        ASSERT_TRUE(testdb::RefuseWrites(app->MainDataSource, c.table, c.event));
        messages.clear();
        form->onCommand(c.command);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_DOUBLE_EQ(cashInTill(), before);
        EXPECT_EQ(firstValue("SELECT CashAmount FROM TRMCashierInc").toDouble(), c.storedCash > 0 ? c.storedCash : 0)
            << "the hand-in as stored";
        if (c.storedCash < 0)
            EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRMCashierInc"), "0");
        ASSERT_TRUE(testdb::AllowWrites(app->MainDataSource, c.table, c.event));
    }
}

INSTANTIATE_SCREEN_TEST(CashInFormTest);

}  // namespace
