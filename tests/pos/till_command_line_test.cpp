// The till's command line: which operation each typed text and function key reaches, and
// the promotion questions before a payment.

#include <gtest/gtest.h>

#include <QStringList>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "pos/core/pos_bill.h"
#include "pos/core/till_command_line.h"
#include "support/key_texts.h"

namespace {

// Stands in for the sale screen. Its state is public, so a test sets what the command line will
// ask about and reads back what it was told.
class FakeScreen : public CTillCommandContext {
public:
    // Starts with the promotions applied, so with the default total of 0 a payment runs without a
    // pass or a question. Tests about promotions set the flags themselves.
    FakeScreen() { bill.PromotionsApplied = true; }
    bool IsBillOpen() const override { return billOpen; }
    double AmountToPay() const override { return total; }
    bool PromotionsApplied() const override { return bill.PromotionsApplied; }
    // Runs the real question logic on the fake's bill, which keeps both the applied flag and the
    // flag that the question was asked. The :: is needed because this method hides the free
    // function of the same name.
    PromotionAnswer AskProcessPromotions() override { return ::AskProcessPromotions(bill); }
    bool PromotionMode() const override { return promotionMode; }
    void SetPromotionMode(bool on) override { promotionMode = on; }
    void ShowStatus(const QString& text) override { status = text; }
    void ResetCommandLine() override { ++resets; }

    bool billOpen = true;
    double total = 0.0;
    CPosBill bill;  // its promotion flags
    bool promotionMode = false;
    QString status;
    int resets = 0;
};

// commandLine is built before SetUp fills ops, so it has to see the operations assigned later
// through its reference. screen and ops are declared ahead of it because it is constructed from
// them.
class TillCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Texts read as their keys, so the tests compare messages and statuses with key names. A
        // new text that a test checks has to be added to this list.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"MESS_COMMANDNOT_ACTIVE", "MESS_ITEM_MODE", "MESS_KEY_IN", "MESS_PROCESS_PROMOTION", "MESS_PRICE_RECRIEVE",
             "MESS_INPUT_ITEMPROMO", "MESS_PROMOTION_MODE", "MESS_ERROR_NOT_ARCODE", "MESS_MEMBER_NOT_FOUND",
             "MSG_CUSTOMER_CODE_MISSING"}));
        // One answer serves every question in a test until it is changed, so a flow with two
        // questions gets the same reply to both.
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return answer;
        });
        UiServices().beep = [this] { ++beeps; };

        // Makes an operation that does nothing but log its name. The returned lambda keeps the
        // pointer to the name, which is fine for string literals as they last for the whole run.
        const auto record = [this](const char* name) { return [this, name] { calls << name; }; };
        // Both values go in through one arg call, so a typed text that itself holds %1 or %2 is
        // not filled in again.
        const auto recordText = [this](const char* name) {
            return [this, name](const QString& text) { calls << QStringLiteral("%1(%2)").arg(name, text); };
        };
        ops.PayCash = record("PayCash");
        ops.PayCard = record("PayCard");
        ops.PayCoupon = record("PayCoupon");
        ops.OpenTender = record("OpenTender");
        ops.FinishSale = record("FinishSale");
        // The result says whether the pass left nothing waiting. False stands for a reward whose
        // goods are still to be entered and leads to the second question before a payment.
        ops.ProcessPromotions = [this] {
            calls << "ProcessPromotions";
            return passLeavesNothing;
        };
        ops.ApplyPendingPromotions = record("ApplyPendingPromotions");
        ops.EnterPromotionItem = recordText("EnterPromotionItem");
        ops.ShowMemberList = record("ShowMemberList");
        ops.ShowSalespersonList = record("ShowSalespersonList");
        ops.SetMember = recordText("SetMember");
        ops.SetSalesperson = recordText("SetSalesperson");
        ops.OpenBillCustomer = record("OpenBillCustomer");
        ops.EnterItem = recordText("EnterItem");
        ops.EnterItemFromItemList = record("EnterItemFromItemList");
        ops.EnterItemFromBarcodeList = record("EnterItemFromBarcodeList");
        ops.SearchAndEnterItems = record("SearchAndEnterItems");
        ops.ItemDetail = record("ItemDetail");
        ops.SetEntryMode = [this](int mode) { calls << QStringLiteral("SetEntryMode(%1)").arg(mode); };
        ops.NewBill = record("NewBill");
        ops.HoldBill = record("HoldBill");
        ops.ShowHeldBills = record("ShowHeldBills");
        ops.ReprintReceipt = record("ReprintReceipt");
        ops.CloseShift = record("CloseShift");
    }

    // Both hooks are global and hold this, so they must be removed before the fixture is
    // destroyed.
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    CAppContext app;
    FakeScreen screen;
    CTillOperations ops;
    CTillCommandLine commandLine{screen, ops};
    QStringList calls;
    QStringList messages;
    bool answer = true;
    bool passLeavesNothing = true;
    int beeps = 0;
};

// findItemMode matters to the item search alone: with 0, "02" opens the item list, with 1 the
// barcode list.
struct TypedCase {
    const char* typed;
    int findItemMode;
    const char* expected;  // the operations run, joined by " "
};

// Codes must match the whole trimmed text: " 04 " pays cash, while "04x" is an item. Marks count
// by position: "**" works at the start, so "X**M001" is an item, and "++" at the end picks a
// salesperson. Items arrive in lower case, but typed member and salesperson texts keep theirs. A
// swiped "C110020M0042?053100" loses its prefix and everything from the "?" on and becomes
// "**m0042"; without the "?" it is an item.
TEST_F(TillCommandLineTest, EachTypedTextReachesItsOperation)
{
    const TypedCase cases[] = {
        {" 04 ", 0, "PayCash"},
        {"05", 0, "PayCard"},
        {"06", 0, "PayCoupon"},
        {"09", 0, "OpenTender"},
        {"07", 0, "FinishSale"},
        {"08", 0, "ItemDetail"},
        {"04x", 0, "EnterItem(04x)"},
        {"#123", 0, "ShowMemberList"},
        {"?abc", 0, "EnterItemFromItemList"},
        {"00", 0, "NewBill"},
        {"01", 0, "ShowSalespersonList"},
        {"02", 0, "EnterItemFromItemList"},
        {"02", 1, "EnterItemFromBarcodeList"},
        {"021", 0, "SearchAndEnterItems"},
        {"03", 0, "ShowMemberList"},
        {"030", 0, "OpenBillCustomer"},
        {"99", 0, "HoldBill"},
        {"*99", 0, "ShowHeldBills"},
        {"**M001", 0, "SetMember(**M001)"},
        {"X**M001", 0, "EnterItem(x**m001)"},
        {"3*S01++", 0, "SetSalesperson(3*S01++)"},
        {"C110020M0042?053100", 0, "SetMember(**m0042)"},
        {"c110020M0042", 0, "EnterItem(c110020m0042)"},
        {"ABC123", 0, "EnterItem(abc123)"},
        {"exit", 0, "EnterItem(exit)"},
        {"3*8850001", 0, "EnterItem(3*8850001)"},
    };
    for (const TypedCase& c : cases) {
        calls.clear();
        // Set for every case, so the mode of the barcode case does not leak into the ones after
        // it.
        app.posConfig.FindItemMode = c.findItemMode;
        EXPECT_TRUE(commandLine.Enter(QString::fromUtf8(c.typed))) << c.typed;
        EXPECT_EQ(calls.join(' ').toStdString(), c.expected) << c.typed;
    }
    // No typed text may raise a box here, which holds for the payment codes because the bill is
    // empty and its promotions count as applied.
    EXPECT_TRUE(messages.isEmpty());
}

// The member mark, typed or swiped, with no number after it picks no customer: an empty
// number would match a customer stored without one.
TEST_F(TillCommandLineTest, MemberMarkWithoutANumberPicksNoCustomer)
{
    // Covers both ways to name a member, with the number missing or only blanks. The card prefix
    // is recognised in lower case too.
    for (const char* typed : {"**", "**   ", "C110020?053100", "c110020  ?053100"}) {
        calls.clear();
        screen.status.clear();
        beeps = 0;
        // The text counts as handled even though no customer was picked: the refusal is one beep
        // and a status text, not a message box and not a false result.
        EXPECT_TRUE(commandLine.Enter(QString::fromUtf8(typed))) << typed;
        EXPECT_TRUE(calls.isEmpty()) << typed << ": " << calls.join(' ').toStdString();
        EXPECT_EQ(screen.status, "MSG_CUSTOMER_CODE_MISSING") << typed;
        EXPECT_EQ(beeps, 1) << typed;
    }
}

TEST_F(TillCommandLineTest, EmptyTextBeepsAndCloseShiftKeepsTheLine)
{
    // Blanks are trimmed before the test for empty text, so both calls beep and run nothing.
    EXPECT_FALSE(commandLine.Enter(QString()));
    EXPECT_FALSE(commandLine.Enter(QStringLiteral("   ")));
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(calls.isEmpty());

    // Closing the shift is the one operation tested here that returns false after running. EXIT
    // must be in capitals; "exit" is taken as an item code.
    EXPECT_FALSE(commandLine.Enter(QStringLiteral(" 191 ")));
    EXPECT_FALSE(commandLine.Enter(QStringLiteral("EXIT")));
    EXPECT_EQ(calls, QStringList({"CloseShift", "CloseShift"}));
}

TEST_F(TillCommandLineTest, NothingRunsWithoutAnOpenBill)
{
    // Without an open bill even "00", the code for a new bill, is refused. Each text gives one
    // message and one reset of the line.
    screen.billOpen = false;
    for (const char* typed : {"04", "00", "8850001"})
        commandLine.Enter(QString::fromLatin1(typed));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(messages, QStringList(3, "MESS_COMMANDNOT_ACTIVE"));
    EXPECT_EQ(screen.resets, 3);
}

TEST_F(TillCommandLineTest, PaymentsPassThePromotionsFirst)
{
    // The questions column shows where a payment stopped. With total 10 and no pass yet, No at the
    // first question runs nothing. With the promotions applied, the pass runs again unasked, and
    // if it leaves a reward waiting, No at the second question stops the payment and the status
    // asks for the goods.
    struct Case {
        double total;
        bool applied;
        bool answer;
        bool passLeavesNothing;
        const char* calls;
        const char* questions;
        const char* status;
    } const cases[] = {
        // An empty bill runs the pass without asking.
        {0.0, false, true, true, "ProcessPromotions PayCash", "", ""},
        {0.0, true, true, true, "PayCash", "", ""},
        // A bill with a total asks first while the pass has not run, and passes every time.
        {10.0, false, true, true, "ProcessPromotions PayCash", "MESS_PROCESS_PROMOTION", ""},
        {10.0, false, false, true, "", "MESS_PROCESS_PROMOTION", ""},
        {10.0, true, true, true, "ProcessPromotions PayCash", "", ""},
        // A reward still waiting for its goods: pay anyway only on Yes.
        {10.0, true, true, false, "ProcessPromotions PayCash", "MESS_PRICE_RECRIEVE", ""},
        {10.0, true, false, false, "ProcessPromotions", "MESS_PRICE_RECRIEVE", "MESS_INPUT_ITEMPROMO"},
    };
    for (const Case& c : cases) {
        calls.clear();
        messages.clear();
        screen.status.clear();
        screen.total = c.total;
        screen.bill.PromotionsApplied = c.applied;
        // The flag remembers the question for the life of a bill. Clearing it makes each case a
        // new bill; otherwise just the first case with a total would be asked.
        screen.bill.PromotionQuestionAsked = false;
        answer = c.answer;
        passLeavesNothing = c.passLeavesNothing;
        commandLine.Enter(QStringLiteral("04"));
        const std::string where = std::to_string(c.total) + (c.applied ? " applied" : " not applied");
        EXPECT_EQ(calls.join(' ').toStdString(), c.calls) << where;
        EXPECT_EQ(messages.join(' ').toStdString(), c.questions) << where;
        EXPECT_EQ(screen.status.toStdString(), c.status) << where;
    }

    // The cash button asks whatever the total, and only while the pass has not run.
    calls.clear();
    messages.clear();
    screen.total = 0.0;
    screen.bill.PromotionsApplied = false;
    screen.bill.PromotionQuestionAsked = false;
    answer = true;
    passLeavesNothing = true;
    // The button passes the operation itself and no typed text. With the same total of 0, "04"
    // would run the pass without asking, as the first case above shows.
    commandLine.PaymentButton(ops.PayCash);
    EXPECT_EQ(calls, QStringList({"ProcessPromotions", "PayCash"}));
    EXPECT_EQ(messages, QStringList({"MESS_PROCESS_PROMOTION"}));
    calls.clear();
    screen.bill.PromotionsApplied = true;
    // Once the promotions are applied the button goes straight to the payment, without a pass.
    commandLine.PaymentButton(ops.PayCard);
    EXPECT_EQ(calls, QStringList({"PayCard"}));

    // The question comes once per bill: No stops that payment, and the next ones go on
    // without the pass and without asking again.
    calls.clear();
    messages.clear();
    screen.total = 10.0;
    screen.bill.PromotionsApplied = false;
    screen.bill.PromotionQuestionAsked = false;
    answer = false;
    // The first payment asks and is stopped by No, so PayCash is missing from the calls. The typed
    // code and the button share the bill's flag, so neither of the next two asks again.
    commandLine.Enter(QStringLiteral("04"));
    commandLine.Enter(QStringLiteral("05"));
    commandLine.PaymentButton(ops.PayCoupon);
    EXPECT_EQ(calls, QStringList({"PayCard", "PayCoupon"}));
    EXPECT_EQ(messages, QStringList({"MESS_PROCESS_PROMOTION"}));
}

TEST_F(TillCommandLineTest, PromotionItemModeTakesItemsUntilLeft)
{
    // No at the question leaves the mode off and also drops the typed text, so nothing is entered.
    answer = false;
    commandLine.Enter(QStringLiteral("022+"));
    EXPECT_FALSE(screen.promotionMode);
    EXPECT_TRUE(calls.isEmpty());

    answer = true;
    // Yes turns the mode on and also hands the same text over as the first entry, which is why
    // "022+" heads the calls below.
    commandLine.Enter(QStringLiteral("022+"));
    EXPECT_TRUE(screen.promotionMode);
    EXPECT_EQ(screen.status, "MESS_PROMOTION_MODE");
    messages.clear();
    // While the mode is on, items and the hold code become promotion entries without a
    // question; payments still pay.
    commandLine.Enter(QStringLiteral("8850001"));
    commandLine.Enter(QStringLiteral("99"));
    commandLine.Enter(QStringLiteral("04"));
    EXPECT_EQ(calls, QStringList({"EnterPromotionItem(022+)", "EnterPromotionItem(8850001)", "EnterPromotionItem(99)",
                                  "PayCash"}));
    EXPECT_TRUE(messages.isEmpty());

    answer = false;
    // The leaving mark "022-" works after other characters too. It has its own question, and No
    // keeps the mode on.
    commandLine.Enter(QStringLiteral("abc022-"));
    EXPECT_TRUE(screen.promotionMode);
    answer = true;
    commandLine.Enter(QStringLiteral("abc022-"));
    EXPECT_FALSE(screen.promotionMode);
    EXPECT_EQ(screen.status, "MESS_KEY_IN");
    // One question for each attempt to leave: unlike the promotion question before a payment, this
    // one is not remembered.
    EXPECT_EQ(messages, QStringList({"MESS_ITEM_MODE", "MESS_ITEM_MODE"}));
}

TEST_F(TillCommandLineTest, FunctionKeys)
{
    // On F5 the two modifiers act separately: Ctrl puts ApplyPendingPromotions first, and Shift
    // leaves out the pass. Shift alone therefore runs nothing, yet the key still counts as
    // handled. F2 does the same with or without Ctrl.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int findItemMode;
        const char* calls;
    } const cases[] = {
        {Qt::Key_F2, Qt::NoModifier, 0, "ShowSalespersonList"},
        {Qt::Key_F2, Qt::ControlModifier, 0, "ShowSalespersonList"},
        {Qt::Key_F3, Qt::NoModifier, 0, "ShowMemberList"},
        {Qt::Key_F4, Qt::NoModifier, 0, "EnterItemFromItemList"},
        {Qt::Key_F4, Qt::NoModifier, 1, "EnterItemFromBarcodeList"},
        {Qt::Key_F4, Qt::ControlModifier, 0, "SearchAndEnterItems"},
        {Qt::Key_F5, Qt::NoModifier, 0, "ProcessPromotions"},
        {Qt::Key_F5, Qt::ShiftModifier, 0, ""},
        {Qt::Key_F5, Qt::ControlModifier, 0, "ApplyPendingPromotions ProcessPromotions"},
        {Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, 0, "ApplyPendingPromotions"},
        {Qt::Key_F6, Qt::NoModifier, 0, "SetEntryMode(0)"},
        {Qt::Key_F7, Qt::ControlModifier, 0, "SetEntryMode(1)"},
        {Qt::Key_F8, Qt::NoModifier, 0, "ShowHeldBills"},
        {Qt::Key_F8, Qt::ControlModifier, 0, "HoldBill"},
        {Qt::Key_F9, Qt::NoModifier, 0, "OpenTender"},
        {Qt::Key_F11, Qt::NoModifier, 0, "FinishSale"},
        {Qt::Key_F12, Qt::NoModifier, 0, "ReprintReceipt"},
    };
    // A total with promotions not yet applied is the state in which a typed payment code would
    // ask. It gives the check for no messages after the loop its meaning.
    screen.total = 50.0;
    screen.bill.PromotionsApplied = false;
    for (const Case& c : cases) {
        calls.clear();
        app.posConfig.FindItemMode = c.findItemMode;
        EXPECT_TRUE(commandLine.FunctionKey(c.key, c.modifiers)) << c.calls;
        EXPECT_EQ(calls.join(' ').toStdString(), c.calls);
    }
    // F9 opens the tender without the promotion question that "09" asks.
    EXPECT_TRUE(messages.isEmpty());
    // False marks a key the command line does not take, so the caller can tell it from a handled
    // key that ran nothing.
    for (int key : {int(Qt::Key_F1), int(Qt::Key_F10), int(Qt::Key_Return), int(Qt::Key_A)})
        EXPECT_FALSE(commandLine.FunctionKey(key, Qt::NoModifier)) << key;
}

}  // namespace
