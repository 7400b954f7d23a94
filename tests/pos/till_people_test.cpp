// The salesperson and the customer of the open bill, through the till session on the
// sample company: "++code" and the list's choice keep what the display shows and what the
// bill stores together, "**code" finds a customer by code or member number (never by an
// empty one), the customer's details and birthday-month notice, and the member check on
// the work date.

#include "pos/core/till_session.h"
#include "session_fixture.h"

namespace {

class TillPeopleTest : public SessionTest {
protected:
    void TearDown() override
    {
        session.reset();
        SessionTest::TearDown();
    }
    CTillSession& open()
    {
        session = std::make_unique<CTillSession>(view);
        session->Open();
        session->NewBill();
        return *session;
    }
    CPosBill& bill() { return session->Sale().bill(); }
    void execute(const char* sql, const QVariantList& values = {})
    {
        ASSERT_GE(App().MainDataSource.Execute(QString::fromLatin1(sql), values), 1) << sql;
    }

    std::unique_ptr<CTillSession> session;
};

// With CashierMode 0 every bill starts with the cashier as its salesperson; a typed code
// or a chosen row replaces it, and what is not found (or a cancelled list) keeps both the
// bill's code and the display, with a beep.
TEST_P(TillPeopleTest, SalespersonDisplayShowsWhatTheBillStores)
{
    execute("UPDATE KXSale SET Name = NULL WHERE Code = 'K03'");
    open();
    EXPECT_EQ(bill().BillSales, "K01");
    EXPECT_EQ(view.salesperson, "K01 / นายธนากร ใจดี");

    struct Case {
        const char* typed;  // empty: the list was cancelled
        const char* sales;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"++K02", "K02", "K02 / นางสาวสุดารัตน์ แสงทอง", 0},
        {"x++nobody", "K02", "K02 / นางสาวสุดารัตน์ แสงทอง", 1},
        {"++", "K02", "K02 / นางสาวสุดารัตน์ แสงทอง", 1},
        {"", "K02", "K02 / นางสาวสุดารัตน์ แสงทอง", 1},
        {"++k03", "K03", "K03", 0},  // stored as KXSale spells it; no name: the code alone
    };
    for (const Case& c : cases) {
        beeps = 0;
        if (*c.typed)
            session->RunCommand(c.typed);
        else
            session->People().ChooseSalesperson({});
        EXPECT_EQ(bill().BillSales, c.sales) << c.typed;
        EXPECT_EQ(view.salesperson, c.shown) << c.typed;
        EXPECT_EQ(beeps, c.beeps) << c.typed;
        EXPECT_EQ(view.calls.last(), "ShowStatus") << c.typed;
    }
    EXPECT_EQ(view.status, "MESS_POS_03 MESS_POS_04");

    // Where the cashier is not the salesperson, a bill starts without one.
    App().posConfig.CashierMode = 1;
    session->NewBill();
    EXPECT_EQ(bill().BillSales, "");
    EXPECT_EQ(view.salesperson, "");
}

// "**" takes a customer by code or member number and shows the details; an empty or
// unknown code keeps the customer, even where a customer has an empty member number.
TEST_P(TillPeopleTest, MemberByCodeOrNumber)
{
    execute("UPDATE KXAr SET MemberID = '' WHERE Code = 'CASH'");
    execute("UPDATE KXAr SET Fax = NULL, Telephone = '081-037-7919' WHERE Code = 'C0001'");
    open();
    EXPECT_EQ(view.customerInfo, QStringList{"ลูกค้าเงินสด"});

    session->RunCommand("**M10013");
    EXPECT_EQ(bill().BillMember, "C0001");
    EXPECT_EQ(view.customer, "C0001");
    EXPECT_EQ(view.customerInfo,
              QStringList({"นายประเสริฐ มั่นคง", "11/2 หมู่ 2 ตำบลห้วยจรเข้", "อำเภอเมือง จังหวัดนครปฐม 73000", "081-037-7919"}));
    EXPECT_EQ(view.calls.last(), "ResetCommandLine");

    for (const char* typed : {"**", "**   ", "**nobody"}) {
        beeps = 0;
        session->RunCommand(typed);
        EXPECT_EQ(bill().BillMember, "C0001") << typed;
        EXPECT_EQ(view.customer, "C0001") << typed;
        // No code is said as missing, a code no customer has as not found.
        EXPECT_EQ(view.status, std::string(typed) == "**nobody" ? "MESS_MEMBER_NOT_FOUND" : "MSG_CUSTOMER_CODE_MISSING")
            << typed;
        EXPECT_EQ(beeps, 1) << typed;
    }

    // A code that is also another customer's member number names its own customer.
    execute("UPDATE KXAr SET MemberID = 'C0002' WHERE Code = 'C0003'");
    session->RunCommand("**C0002");
    EXPECT_EQ(bill().BillMember, "C0002");
}

// The birthday notice compares the months of the birthday and the work date as dates; a
// customer chosen from the list otherwise gets the key-in text.
TEST_P(TillPeopleTest, BirthdayMonthNotice)
{
    execute("UPDATE KXAr SET BirthDay = ? WHERE Code = 'C0001'", {QDate(1980, 5, 17)});
    struct Case {
        QDate workDate;
        const char* status;
    };
    const Case cases[] = {
        {QDate(2024, 5, 2), "MESS_POS_05 17/05/2523"},
        {QDate(2024, 5, 31), "MESS_POS_05 17/05/2523"},
        {QDate(2024, 6, 2), "MESS_KEY_IN"},
        {QDate(2024, 4, 17), "MESS_KEY_IN"},
    };
    for (const Case& c : cases) {
        now = QDateTime(c.workDate, QTime(10, 0));
        open();
        session->People().ChooseMember("C0001");
        EXPECT_EQ(bill().BillMember, "C0001");
        EXPECT_EQ(view.status, c.status) << c.workDate.toString(Qt::ISODate).toStdString();
    }
}

// A member carries a member number and the work date lies within its dates, both days
// counted; the session's member check is what pricing and saving ask.
TEST_P(TillPeopleTest, MemberCheckOnTheWorkDate)
{
    const QDate today(2026, 12, 10);
    struct Case {
        const char* name;
        QVariant memberId, begin, expire;
        bool member;
    };
    const Case cases[] = {
        {"within", "M1", QDate(2025, 1, 1), QDate(2027, 1, 1), true},
        {"begins today", "M1", today, QDate(2027, 1, 1), true},
        {"expires today", "M1", QDate(2025, 1, 1), today, true},
        {"expired", "M1", QDate(2025, 1, 1), today.addDays(-1), false},
        {"not yet", "M1", today.addDays(1), QDate(2027, 1, 1), false},
        {"empty member number", "", QDate(2025, 1, 1), QDate(2027, 1, 1), false},
        {"no member number", QVariant(), QDate(2025, 1, 1), QDate(2027, 1, 1), false},
        {"no dates", "M1", QVariant(), QVariant(), false},
    };
    open();
    session->RunCommand("**C0002");
    for (const Case& c : cases) {
        execute("UPDATE KXAr SET MemberID = ?, BeginDate = ?, ExpireDate = ? WHERE Code = 'C0002'",
                {c.memberId, c.begin, c.expire});
        EXPECT_EQ(session->Operations().CheckMember(), c.member) << c.name;
    }
    session->RunCommand("**CASH");
    EXPECT_FALSE(session->Operations().CheckMember());
}

INSTANTIATE_TILL_TEST(TillPeopleTest);

}  // namespace
