// The customer and member form: the member number a swiped card gives, insert, update and
// delete with their user-log rows, the counters a save never touches, the picture kept by
// its name, deleting a customer that is used refused, and failed writes that leave the
// customer as it was.

#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>

#include "framework/core/command_ids.h"
#include "masters/people/core/customers.h"
#include "masters/people/screens/trans_frm_ar_code.h"
#include "members_fixture.h"
#include "platform/core/ui_services.h"
#include "platform/ui/image_wnd.h"
#include "platform/ui/running_edit.h"
#include "support/look_alike_codes.h"

namespace {

class CustomerFormTest : public MembersTest {
protected:
    // Shows the stored customer of the code on the form, as Find does.
    void showCustomer(CTransFrmArCode& form, const QString& code)
    {
        ASSERT_EQ(form.OpenFormRecords("Code = ?", {code}), 1);
        ASSERT_TRUE(form.LoadCurrentRecord());
    }

    void addCustomer(const QString& code)
    {
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, "KXAr", {{{"Code", code}, {"Name1", "ลูกค้า " + code}}}));
    }
};

TEST_P(CustomerFormTest, ASwipedCardLeavesTheMemberNumberItCarries)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"c110020M200001=12345?", "M200001"},  // a track: its frames go
        {"c110020M200001", "c110020M200001"},  // no end sentinel: not a track
        {"M200001?", "M200001?"},              // no start sentinel
        {"M300", "M300"},
    };
    auto form = openForm<CTransFrmArCode>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(form->MemberIdField(), c.typed);
        EXPECT_EQ(form->MemberIdField()->GetData(), c.kept);
        EXPECT_EQ(MemberIdFromCardTrack(c.typed), c.kept);
    }
}

TEST_P(CustomerFormTest, InsertUpdateAndDeleteKeepTheTillsCounters)
{
    auto form = openForm<CTransFrmArCode>();
    // A new customer begins on the working date, with a code offered.
    EXPECT_EQ(form->BeginDateField()->GetDate(), QDate(2026, 12, 1));
    EXPECT_FALSE(form->CodeField()->GetData().isEmpty());
    typeInto(form->CodeField(), "C9001");
    typeInto(form->MemberIdField(), "c110020M900001=00000?");
    typeInto(form->Name1Field(), "นายทดสอบ O'Brien");
    typeInto(form->TelephoneField(), "02-111-2222");
    form->GroupField()->SetComboData("G01");
    form->TypeField()->SetComboData("T01");
    form->ReMemberBox()->setChecked(true);
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(rows("SELECT Code, MemberID, Name1, Telephone, GroupCode, TypeCode, ReMember, Name2 FROM KXAr"
                   " WHERE Code = 'C9001'"),
              QStringList{"C9001|M900001|นายทดสอบ O'Brien|02-111-2222|G01|T01|1|"});
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXAr WHERE Code = 'C9001' AND BeginDate IS NOT NULL"), "1");
    EXPECT_EQ(logRows(kCmdCustomersAndMembers, 0), 1);

    // The till adds to the counters while the form shows the customer: saving it again
    // changes its names and leaves the counters as the till left them.
    execute("UPDATE KXAr SET SumOfMark1 = SumOfMark1 + 40, SumOfAmount1 = SumOfAmount1 + 12.5 WHERE Code = 'C9001'");
    typeInto(form->Name1Field(), "นายทดสอบ แก้ไข");
    form->ReMemberBox()->setChecked(false);
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(rows("SELECT Name1, ReMember FROM KXAr WHERE Code = 'C9001'"), QStringList{"นายทดสอบ แก้ไข|0"});
    EXPECT_EQ(counters("C9001"), "12.5|0|40|0");
    EXPECT_EQ(logRows(kCmdCustomersAndMembers, 1), 1);

    // Shown again: the stored counters, and a code that cannot be changed.
    showCustomer(*form, "C9001");
    EXPECT_EQ(form->CounterField(0)->GetData(), "40.00");
    EXPECT_EQ(form->CounterField(2)->GetData(), "12.50");
    EXPECT_TRUE(form->CodeField()->findChild<QLineEdit*>()->isReadOnly());

    form->onCommand(kCmdRecDelete);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXAr WHERE Code = 'C9001'"), "0");
    EXPECT_EQ(logRows(kCmdCustomersAndMembers, 2), 1);
}

TEST_P(CustomerFormTest, ACustomerWithoutCodeOrNameOrWithAnotherCodeIsNotSaved)
{
    struct Case {
        const char* code;
        const char* name1;
        const char* name2;
        const char* message;  // nullptr: saved
        const char* stored;   // customers with the code afterwards
    };
    const Case cases[] = {
        {"", "name", "", "MESS_MASTERFRMAR_01", "0"},
        {"C9010", "", "", "MESS_MASTERFRMAR_02", "0"},
        {"c0001", "name", "", "MSG_CUSTOMER_CODE_USED", "1"},
        {"C9011", "", "English name", nullptr, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto form = openForm<CTransFrmArCode>();
        typeInto(form->CodeField(), c.code);
        typeInto(form->Name1Field(), c.name1);
        typeInto(form->Name2Field(), c.name2);
        messages.clear();
        form->onCommand(kCmdRecSave);
        EXPECT_EQ(messages, c.message ? QStringList{c.message} : QStringList{});
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXAr WHERE Code = ?", {c.code}), c.stored);
    }
}

// A new customer's code, or a member number, typed after another customer's code: the till
// takes a customer by either and credits the sale's points to it. Thai codes a Thai
// reader tells apart are both taken; one nobody could tell from the other customer's, or
// that shows a character as nothing, is refused naming why, with nothing written.
TEST_P(CustomerFormTest, CodesAndMemberNumbersAreToldApartAsTheirReadersDo)
{
    const auto saveNew = [this](const QString& code, const QString& memberId) {
        auto form = openForm<CTransFrmArCode>();
        typeInto(form->CodeField(), code);
        typeInto(form->MemberIdField(), memberId);
        typeInto(form->Name1Field(), "name");
        messages.clear();
        form->onCommand(kCmdRecSave);
    };
    const auto added = [this] { return rows("SELECT Code, MemberID FROM KXAr WHERE Name1 = 'name' ORDER BY Code"); };
    for (const testsupport::LookAlikeCodePair& pair : testsupport::kLookAlikeCodePairs) {
        const QString given = pair.Given();
        const QString typed = pair.Typed();
        SCOPED_TRACE(pair.Trace());
        execute("DELETE FROM KXAr WHERE Name1 = 'name'");
        saveNew(given, {});
        ASSERT_EQ(added(), QStringList{given + "|"}) << messages.join('\n').toStdString();
        for (const bool asMemberId : {false, true}) {
            SCOPED_TRACE(asMemberId ? "as a member number" : "as a code");
            saveNew(asMemberId ? QString("N9") : typed, asMemberId ? typed : QString());
            const QString newRow = asMemberId ? "N9|" + typed : typed + "|";
            if (!pair.refusalKey) {
                EXPECT_TRUE(added().contains(newRow)) << messages.join('\n').toStdString();
                execute("DELETE FROM KXAr WHERE Name1 = 'name' AND Code <> ?", {given});
                continue;
            }
            EXPECT_EQ(messages, QStringList{pair.KeyMessage()});
            EXPECT_EQ(added(), QStringList{given + "|"});
        }
    }
}

// A date the program cannot keep would be stored as no date: the core refuses it, naming
// the field, and stores nothing.
TEST_P(CustomerFormTest, ADateThatCannotBeKeptIsRefusedNamingTheField)
{
    const struct {
        QDate begin;
        QDate expire;
        const char* refusal;
    } cases[] = {
        {QDate(-1, 12, 31), QDate(), "MSG_CUSTOMER_BEGIN_DATE_NOT_KEPT"},
        {QDate(10000, 1, 1), QDate(), "MSG_CUSTOMER_BEGIN_DATE_NOT_KEPT"},
        {QDate(2026, 1, 1), QDate(12000, 6, 1), "MSG_CUSTOMER_EXPIRE_DATE_NOT_KEPT"},
        {QDate(2026, 1, 1), QDate(1899, 12, 31), "MSG_CUSTOMER_EXPIRE_DATE_NOT_KEPT"},
        {QDate(2026, 1, 1), QDate(2999, 12, 31), ""},
        {QDate(), QDate(), ""},
    };
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE((c.begin.toString() + " " + c.expire.toString()).toStdString());
        CCustomer customer;
        customer.Code = QString("C95%1").arg(saved + 10);
        customer.Name1 = "name";
        customer.BeginDate = c.begin;
        customer.ExpireDate = c.expire;
        EXPECT_EQ(CustomerRefusalKey(customer), c.refusal);
        EXPECT_EQ(SaveCustomer(app.MainDataSource, customer, {}), !*c.refusal);
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXAr WHERE Code = ?", {customer.Code}), *c.refusal ? "0" : "1");
        saved += *c.refusal ? 0 : 1;
        if (!*c.refusal)
            customer.Code = QString("C95%1").arg(saved + 10);
    }
}

TEST_P(CustomerFormTest, ACustomerInUseIsNotDeleted)
{
    struct Case {
        const char* code;
        const char* table;
        const char* use;  // the statement that makes the customer used
    };
    const Case cases[] = {
        {"C9020", "KXArInvoice",
         "INSERT INTO KXArInvoice (DocNo, DocDate, ArCode) VALUES ('B9020', '2026-12-01', 'C9020')"},
        {"C9021", "TRMHoldingBill",
         "INSERT INTO TRMHoldingBill (DocNo, DocDate, ArCode) VALUES ('H9021', '2026-12-01', 'c9021')"},
        {"C9022", "KXMemberReward", "INSERT INTO KXMemberReward (DocNo, ArCode) VALUES ('R9022', 'C9022')"},
        {"C9023", "TRmConfig", "UPDATE TRmConfig SET DefaultCustCode = 'C9023'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        addCustomer(c.code);
        execute(c.use);
        auto form = openForm<CTransFrmArCode>();
        showCustomer(*form, c.code);
        messages.clear();
        form->onCommand(kCmdRecDelete);
        EXPECT_EQ(messages, QStringList{QStringLiteral("MSG_CUSTOMER_IN_USE %1 %2").arg(c.code, c.table)});
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXAr WHERE Code = ?", {c.code}), "1");
        EXPECT_FALSE(DeleteCustomer(app.MainDataSource, c.code)) << "the write itself refuses too";
    }
}

// A write the database refuses leaves the customer as stored, writes no log row, says so,
// and keeps the customer on the form.
TEST_P(CustomerFormTest, AFailedWriteLeavesTheCustomerAsItWas)
{
    struct Case {
        const char* what;
        bool stored;  // the form shows a stored customer (else a new one)
        int command;
        const char* table;
        const char* event;
        const char* message;
    };
    const Case cases[] = {
        {"insert refused", false, kCmdRecSave, "KXAr", "INSERT", "MSG_SAVE_FAILED"},
        {"insert's log row refused", false, kCmdRecSave, "KXUserLogBook", "INSERT", "MSG_SAVE_FAILED"},
        {"update refused", true, kCmdRecSave, "KXAr", "UPDATE", "MSG_SAVE_FAILED"},
        {"update's log row refused", true, kCmdRecSave, "KXUserLogBook", "INSERT", "MSG_SAVE_FAILED"},
        {"delete refused", true, kCmdRecDelete, "KXAr", "DELETE", "MSG_DELETE_FAILED"},
        {"delete's log row refused", true, kCmdRecDelete, "KXUserLogBook", "INSERT", "MSG_DELETE_FAILED"},
    };
    addCustomer("C9030");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = openForm<CTransFrmArCode>();
        if (c.stored)
            showCustomer(*form, "C9030");
        else
            typeInto(form->CodeField(), "C9031");
        typeInto(form->Name1Field(), "แก้ไขแล้ว");
        const QStringList before = rows("SELECT Code, Name1 FROM KXAr WHERE Code LIKE 'C903%' ORDER BY Code");
        const QString logBefore = firstValue("SELECT COUNT(*) FROM KXUserLogBook");
        refuse(c.table, c.event);
        messages.clear();
        form->onCommand(c.command);
        allow(c.table, c.event);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(rows("SELECT Code, Name1 FROM KXAr WHERE Code LIKE 'C903%' ORDER BY Code"), before);
        EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXUserLogBook"), logBefore);
        EXPECT_EQ(form->CodeField()->GetData(), c.stored ? "C9030" : "C9031") << "the form keeps the customer";
    }
}

TEST_P(CustomerFormTest, APictureInThePictureFolderIsKeptByItsName)
{
    QTemporaryDir pictures;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(pictures.isValid() && elsewhere.isValid());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(pictures.filePath("m1.png")));
    ASSERT_TRUE(image.save(elsewhere.filePath("m2.png")));

    auto form = openForm<CTransFrmArCode>();
    form->PictureBox()->SetFolder(pictures.path());
    QString offered;
    UiServices().openFileName = [&](QWidget*, const QString&, const QString& folder, const QString&) {
        EXPECT_EQ(folder, pictures.path());
        return offered;
    };
    typeInto(form->CodeField(), "C9040");
    typeInto(form->Name1Field(), "มีรูป");

    offered = pictures.filePath("m1.png");
    ASSERT_TRUE(form->PictureBox()->ChoosePicture());
    EXPECT_EQ(form->PicFileName, "m1.png");
    EXPECT_TRUE(form->PictureBox()->HasPicture());
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(firstValue("SELECT PicFileName FROM KXAr WHERE Code = 'C9040'"), "m1.png");

    offered = elsewhere.filePath("m2.png");
    ASSERT_TRUE(form->PictureBox()->ChoosePicture());
    EXPECT_EQ(form->PicFileName, QFileInfo(elsewhere.filePath("m2.png")).absoluteFilePath());

    // Cancelled: the picture stays.
    offered.clear();
    EXPECT_FALSE(form->PictureBox()->ChoosePicture());
    EXPECT_TRUE(form->PictureBox()->HasPicture());

    form->PictureBox()->ClearPicture();
    EXPECT_EQ(form->PicFileName, "");
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM KXAr WHERE Code = 'C9040' AND PicFileName IS NULL"), "1");

    // A stored name is shown from the picture folder.
    execute("UPDATE KXAr SET PicFileName = 'm1.png' WHERE Code = 'C9040'");
    showCustomer(*form, "C9040");
    EXPECT_TRUE(form->PictureBox()->HasPicture());
    EXPECT_EQ(form->PictureBox()->GetFileName(0), pictures.filePath("m1.png"));
}

INSTANTIATE_MASTERS_ON_ENGINES(CustomerFormTest);

}  // namespace
