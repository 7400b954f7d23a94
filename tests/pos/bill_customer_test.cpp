// The bill customer of a full tax invoice: the dialog on the real sale screen ("030"),
// what it hands to the bill and the customer list, the look-up of a typed code or a
// member card when the name field loses the focus, and the TaxInvType 1 till that sells
// to the walk-in customer only with a name.

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/bill_customer.h"
#include "pos/screens/dlg_bill_customer.h"
#include "screen_fixture.h"

namespace {

using BillCustomerTest = ScreenTest;

const QString kC0001Name = QStringLiteral("นายประเสริฐ มั่นคง");
// The bill keeps line breaks as "\r\n", while the dialog's text box gives back "\n". Checks on the
// box therefore strip '\r' from this constant, and checks on the bill use it whole.
const QString kC0001Address = QStringLiteral("11/2 หมู่ 2 ตำบลห้วยจรเข้\r\nอำเภอเมือง จังหวัดนครปฐม 73000");

// The cast is to a reference, so any other dialog throws std::bad_cast here instead of giving a
// null pointer to trip over later.
CDlgBillCustomer& billCustomer(QDialog& dialog) { return dynamic_cast<CDlgBillCustomer&>(dialog); }

// The cashier leaves the name field.
void leaveName(CDlgBillCustomer& dialog)
{
    // The event is sent straight to the field, so the test does not depend on which window really
    // has the focus. sendEvent returns only after the handlers have run, so callers can read the
    // looked-up fields on the next line.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(dialog.nameField(), &focusOut);
}

QStringList infoLines(const CPOSFrm1& screen)
{
    QStringList lines;
    auto* list = qobject_cast<QListWidget*>(screen.Control(kPosInfoList));
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

QString customerCode(const CPOSFrm1& screen) { return qobject_cast<QLabel*>(screen.Control(kPosCustomerCode))->text(); }

TEST(BillCustomerLinesTest, CutsTheAddressAtEveryLineBreak)
{
    struct Case {
        const char* name;
        QString address;
        QStringList lines;
    };
    // A blank line in the middle is kept, but the break at the end adds no empty line:
    // "A\r\n\r\nB\r\n" gives A, an empty line and B. A name goes first when there is one, and an
    // empty name takes no line.
    const Case cases[] = {
        {"", "A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"Shop", "A\r\nB", {"Shop", "A", "B"}},
        {"Shop", "", {"Shop"}},
        {"", "Only line", {"Only line"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BillCustomerInfoLines(QString::fromUtf8(c.name), c.address), c.lines) << c.address.toStdString();
}

TEST(BillCustomerLookupTest, AsksForTheCodeAfterTheMarkerOrInsideAMemberCard)
{
    // The marker may follow other text, as in "Shop **M10013". For a card, the code is what stands
    // between the leading C110020 and the "?", so "C110020M10013?053100" gives m10013. Codes come
    // back in lower case. A card with no member part gives an empty string, while a plain name
    // gives a null one.
    const std::pair<QString, QString> cases[] = {
        {"**C0001", "c0001"}, {"Shop **M10013", "m10013"}, {"C110020M10013?053100", "m10013"},
        {"C110020?", ""},     {"Plain name", QString()},
    };
    for (const auto& [typed, code] : cases) {
        EXPECT_EQ(BillCustomerLookupCode(typed), code) << typed.toStdString();
        // Qt treats a null and an empty QString as equal, so the comparison above cannot tell
        // "C110020?" from a plain name; this one does.
        EXPECT_EQ(BillCustomerLookupCode(typed).isNull(), code.isNull()) << typed.toStdString();
    }
}

TEST_P(BillCustomerTest, TypedNameAndTwoLineAddressGoOnTheBillAndTheList)
{
    open();
    const QString member = bill().BillMember;
    // The answer has to be in place before "030" is typed, because the dialog opens and closes
    // within that call.
    answerDialog = [](QDialog& dialog) {
        CDlgBillCustomer& customer = billCustomer(dialog);
        customer.nameField()->setText(QStringLiteral("ร้านโอ'ไบรอัน"));
        // setText clears the modified flag of a QLineEdit, and the look-up is meant for changed
        // text only, so the flag is set by hand.
        customer.nameField()->setModified(true);  // as typed
        leaveName(customer);                      // a plain name looks nothing up
        customer.addressField()->setPlainText(QStringLiteral("1 Main Road\nBangkok"));
        // F11 confirms the dialog, as OnOkButton does in the other tests.
        QTest::keyClick(&customer, Qt::Key_F11);
        return customer.result();
    };
    type("030");

    ASSERT_EQ(dialogs, QStringList{"CDlgBillCustomer"});
    EXPECT_EQ(bill().BillCustomerName, QStringLiteral("ร้านโอ'ไบรอัน"));
    // The "\n" from the text box has become "\r\n" on the bill.
    EXPECT_EQ(bill().BillCustomerAddress, QStringLiteral("1 Main Road\r\nBangkok"));
    // A typed name changes the name and address only; the member stays the one noted before the
    // dialog opened.
    EXPECT_EQ(bill().BillMember, member);
    EXPECT_EQ(infoLines(*screen), (QStringList{QStringLiteral("ร้านโอ'ไบรอัน"), "1 Main Road", "Bangkok"}));
}

// A code, a member number or a member card typed into the name field fills both fields
// from the customer when the field loses the focus; after OK the customer is the bill's.
TEST_P(BillCustomerTest, TypedCodeOrCardIsLookedUpWhenTheNameFieldLosesTheFocus)
{
    struct Case {
        const char* typed;
        bool found;
    };
    const Case cases[] = {
        {"**C0001", true},
        {"**m10013", true},
        {"C110020M10013?053100", true},
        {"**NOBODY", false},
    };
    for (const Case& c : cases) {
        // Each case opens the screen anew: the last one expects the member to be CASH, although
        // the three before it set C0001.
        open();
        QString shownName, shownAddress, code;
        answerDialog = [&](QDialog& dialog) {
            CDlgBillCustomer& customer = billCustomer(dialog);
            // Key clicks mark the field as modified just as a cashier's typing would, so
            // setModified is not needed here.
            QTest::keyClicks(customer.nameField(), QString::fromLatin1(c.typed));
            leaveName(customer);
            // The fields are read after the look-up but before OK, which shows that leaving the
            // field filled them and not the confirmation.
            shownName = customer.nameField()->text();
            shownAddress = customer.addressField()->toPlainText();
            code = customer.m_Code;
            customer.OnOkButton();
            return customer.result();
        };
        type("030");
        if (c.found) {
            EXPECT_EQ(shownName, kC0001Name) << c.typed;
            EXPECT_EQ(shownAddress, QString(kC0001Address).remove('\r')) << c.typed;
            // All three found forms end at the same customer: M10013, typed or read from a card,
            // is turned into the customer code C0001.
            EXPECT_EQ(code, "C0001") << c.typed;
            EXPECT_EQ(bill().BillMember, "C0001") << c.typed;
            EXPECT_EQ(bill().BillCustomerAddress, kC0001Address) << c.typed;
            EXPECT_EQ(customerCode(*screen), "C0001") << c.typed;
        } else {
            // A code that finds nobody stays in the field as typed, marker included. OK then takes
            // it as an ordinary name, and the member remains CASH.
            EXPECT_EQ(shownName, QString::fromLatin1(c.typed)) << c.typed;
            EXPECT_TRUE(code.isEmpty()) << c.typed;
            EXPECT_EQ(bill().BillMember, "CASH") << c.typed;
            EXPECT_EQ(bill().BillCustomerName, QString::fromLatin1(c.typed)) << c.typed;
        }
    }
}

// Only the cashier's change is looked up: a name put in by the program is left alone.
TEST_P(BillCustomerTest, UnchangedNameIsNotLookedUp)
{
    open();
    answerDialog = [](QDialog& dialog) {
        CDlgBillCustomer& customer = billCustomer(dialog);
        // The same text is found when typed, as the test above shows. Here setText leaves the
        // field unmodified, so leaving it must not start a look-up.
        customer.nameField()->setText(QStringLiteral("**C0001"));
        leaveName(customer);
        customer.OnOkButton();
        return customer.result();
    };
    type("030");
    EXPECT_EQ(bill().BillCustomerName, "**C0001");
    EXPECT_EQ(bill().BillMember, "CASH");
}

TEST_P(BillCustomerTest, CancelAfterABrowseLeavesTheBillAlone)
{
    open();
    const QStringList infoBefore = infoLines(*screen);
    QString shownName;
    // Looks for the code in the first three columns, so the test does not rely on the order of
    // rows or on which of these columns holds it; -1 means that no row matched.
    chooseRow = [](const CExZList& list) {
        for (int row = 0; row < list.RowCount(); ++row)
            for (int column = 0; column < 3; ++column)
                if (list.CellText(row, column) == "C0002")
                    return row;
        return -1;
    };
    answerDialog = [&](QDialog& dialog) {
        CDlgBillCustomer& customer = billCustomer(dialog);
        QTest::keyClick(&customer, Qt::Key_F4);
        // Read between F4 and Escape: it proves that the browse did fill the dialog, so the
        // unchanged bill below is due to the cancel and not to an empty choice.
        shownName = customer.nameField()->text();
        QTest::keyClick(&customer, Qt::Key_Escape);
        return customer.result();
    };
    type("030");

    EXPECT_EQ(shownName, QStringLiteral("นางวันเพ็ญ แก้วประเสริฐ"));
    EXPECT_EQ(lists.size(), 1);
    EXPECT_EQ(bill().BillMember, "CASH");
    EXPECT_TRUE(bill().BillCustomerName.isEmpty());
    EXPECT_TRUE(bill().BillCustomerAddress.isEmpty());
    EXPECT_EQ(infoLines(*screen), infoBefore);
}

// Opening the dialog again shows what the bill keeps; the customer chosen the first time
// is not chosen again by an OK that chose none.
TEST_P(BillCustomerTest, ReopeningShowsTheBillsNameAndAddressWithoutTheCode)
{
    open();
    chooseRow = [](const CExZList& list) {
        for (int row = 0; row < list.RowCount(); ++row)
            for (int column = 0; column < 3; ++column)
                if (list.CellText(row, column) == "C0001")
                    return row;
        return -1;
    };
    answerDialog = [](QDialog& dialog) {
        CDlgBillCustomer& customer = billCustomer(dialog);
        customer.OnBrowseCustomer();
        customer.OnOkButton();
        return customer.result();
    };
    type("030");
    ASSERT_EQ(bill().BillMember, "C0001");
    // Puts the member back to CASH but leaves the name and address of C0001 on the bill, which is
    // the state the second dialog has to show.
    type("**CASH");
    ASSERT_EQ(bill().BillMember, "CASH");

    // The code starts as "unset" so that the isEmpty check below fails if the dialog never opened.
    QString shownName, shownAddress, code = "unset";
    answerDialog = [&](QDialog& dialog) {
        CDlgBillCustomer& customer = billCustomer(dialog);
        shownName = customer.nameField()->text();
        shownAddress = customer.addressField()->toPlainText();
        code = customer.m_Code;
        customer.OnOkButton();
        return customer.result();
    };
    type("030");
    EXPECT_EQ(shownName, kC0001Name);
    EXPECT_EQ(shownAddress, QString(kC0001Address).remove('\r'));
    EXPECT_TRUE(code.isEmpty());
    // An OK with an empty code must not bring C0001 back as the member, even though that
    // customer's name and address are written to the bill again.
    EXPECT_EQ(bill().BillMember, "CASH");
    EXPECT_EQ(bill().BillCustomerName, kC0001Name);
    EXPECT_EQ(bill().BillCustomerAddress, kC0001Address);
}

// TEST_P only defines the tests; gtest needs an instantiation to have parameters to run them with.
INSTANTIATE_SCREEN_TEST(BillCustomerTest);

}  // namespace
