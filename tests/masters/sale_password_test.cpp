// Sale and price passwords of the sample company's staff: typed text is trimmed and
// upper-cased, stored values are salted hashes, and nothing passes without a stored hash.

#include <gtest/gtest.h>

#include "framework/core/app_context.h"
#include "framework/core/password_refusals.h"
#include "masters/core/sale_password.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/tool/password_hash.h"
#include "platform/ui/widget_services.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

namespace {

class SalePasswordTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"MSG_WORNG_PASSWORD", "MSG_WORNG_PRICEPASSWORD", "MSG_SALE_PASSWORD_NOT_SAVED",
                        "MSG_NEW_PASSWORD_ERROR", "PASSWORD_TRY_TOO_SOON %1"}));
        testsupport::RecordMessages(messages);
        // The clock moves only when a test says; nothing may sleep.
        UiServices().now = [this] { return now; };
        UiServices().pause = [](int milliseconds) { ADD_FAILURE() << "paused " << milliseconds << " ms"; };
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    void setColumn(const QString& code, const QString& column, const QVariant& value)
    {
        ASSERT_EQ(app.MainDataSource.Execute("UPDATE KXSale SET " + column + " = ? WHERE Code = ?", {value, code}), 1);
    }

    QString stored(const QString& code)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open("SELECT PWord FROM KXSale WHERE Code = ?", {code}) ? rows.GetFieldValue("PWord") : "?";
    }

    // A sale code and what is typed for it, and whether the check lets it pass.
    struct CheckCase {
        const char* code;
        const char* typed;
        bool passes;
    };

    // Runs `check` on each case; a refusal shows `refusal` alone, a pass shows nothing.
    template <size_t N>
    void expectChecks(const CheckCase (&cases)[N], bool (CSalePassword::*check)(), const QString& refusal)
    {
        for (const CheckCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.code << " / " << c.typed);
            now = now.addSecs(60);  // past any wait of an earlier case
            messages.clear();
            CSalePassword record;
            record.SaleCode = c.code;
            record.Password = c.typed;
            EXPECT_EQ((record.*check)(), c.passes);
            EXPECT_EQ(messages, c.passes ? QStringList() : QStringList{refusal});
        }
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList messages;
    QDateTime now{QDate(2026, 12, 16), QTime(9, 0)};
};

TEST_P(SalePasswordTest, SalePasswordMatchesOnlyTheStoredHash)
{
    setColumn("K02", "PWord", HashPassword("ABC9"));
    setColumn("K03", "PWord", "ABC9");  // a clear text is no stored password
    setColumn("K04", "PWord", QVariant());
    const CheckCase cases[] = {
        {"K01", "1234", true},  {" k01 ", " 1234 ", true}, {"K01", "1235", false}, {"K01", "", false},
        {"K02", "abc9 ", true}, {"K02", "ABC", false},     {"K03", "ABC9", false}, {"K04", "", false},
        {"NOBODY", "", false},  {"", "", false},
    };
    expectChecks(cases, &CSalePassword::CheckPassword, "MSG_WORNG_PASSWORD");
}

TEST_P(SalePasswordTest, PricePasswordNeedsThePermission)
{
    setColumn("SUP", "CPWORD", HashPassword("PRICE1"));
    setColumn("K01", "CPWORD", HashPassword("PRICE1"));  // K01 may not change prices
    const CheckCase cases[] = {
        {"sup", " price1", true}, {"SUP", "PRICE2", false}, {"SUP", "1234", false},
        {"K01", "PRICE1", false}, {"NOBODY", "", false},
    };
    expectChecks(cases, &CSalePassword::CheckPricePassword, "MSG_WORNG_PRICEPASSWORD");
}

// Guessing a salesperson's password: every till counts the code's refusals in the company
// database with the time before which the code's next try is refused, so neither a second
// till nor the program started again tries sooner; a try within the wait is refused
// without its password being checked, saying how long is left.
TEST_P(SalePasswordTest, RefusalsOfACodeWaitLongerOnEveryTillUntilItsOwnSuccess)
{
    setColumn("SUP", "CPWORD", HashPassword("PRICE1"));
    const ConnectionSpec company = app.MainDataSource.spec();
    const struct {
        int laterMs;  // how long after the try before it
        int till;     // the till's own connection to the company
        const char* code;
        const char* typed;
        bool price;           // the price-change password, else the sale password
        const char* message;  // nullptr: passed
    } tries[] = {
        {0, 1, "K01", "0000", false, "MSG_WORNG_PASSWORD"},
        {999, 2, "k01", "1234", false, "PASSWORD_TRY_TOO_SOON 1"},  // the right one, too soon, on another till
        {1, 2, "K01", "0001", false, "MSG_WORNG_PASSWORD"},
        {1000, 1, "K01", "1234", false, "PASSWORD_TRY_TOO_SOON 1"},  // two seconds now
        {0, 1, "SUP", "0000", true, "MSG_WORNG_PRICEPASSWORD"},      // the price password keeps its own count
        {0, 1, "K02", "0000", false, "MSG_WORNG_PASSWORD"},          // as does every code
        {1000, 1, "K01", "0002", false, "MSG_WORNG_PASSWORD"},
        {3500, 2, "K01", "1234", false, "PASSWORD_TRY_TOO_SOON 1"},  // four seconds now
        {500, 2, "K01", "1234", false, nullptr},                     // the code's own success starts again
        {0, 1, "K01", "0003", false, "MSG_WORNG_PASSWORD"},
        {0, 2, "SUP", "0001", true, "MSG_WORNG_PRICEPASSWORD"},
        {0, 1, "SUP", "PRICE1", true, "PASSWORD_TRY_TOO_SOON 2"},
    };
    int till = 1;
    for (const auto& t : tries) {
        SCOPED_TRACE(testing::Message() << "till " << t.till << " " << t.code << " / " << t.typed);
        now = now.addMSecs(t.laterMs);
        if (t.till != till) {
            app.MainDataSource.Disconnect();
            ASSERT_TRUE(app.MainDataSource.Connect(company));
            till = t.till;
        }
        messages.clear();
        CSalePassword record;
        record.SaleCode = t.code;
        record.Password = t.typed;
        EXPECT_EQ(t.price ? record.CheckPricePassword() : record.CheckPassword(), t.message == nullptr);
        EXPECT_EQ(messages, t.message ? QStringList{t.message} : QStringList{});
    }
}

// Tills sharing a company wait by the server's clock: one whose own clock runs 40 seconds
// ahead takes the right password no sooner than the others. SQLite's database has no
// clock but the machine's.
TEST_P(SalePasswordTest, ATillWhoseClockRunsAheadWaitsByTheServersClock)
{
    if (GetParam() != DbEngine::PostgreSQL)
        GTEST_SKIP() << "the database's clock is the machine's own";
    // The database's clock the program installs.
    UiServices().databaseNow = WidgetUiServices([] { return 0; }).databaseNow;
    now = QDateTime::currentDateTime();
    // Refusals enough for the longest wait, which no slow machine outlasts here.
    for (int refusal = 0; refusal <= kRefusalDelaySteps; ++refusal)
        CountRefusal(app.MainDataSource, PasswordKind::Sale, "K01");
    now = now.addSecs(40);
    CSalePassword record;
    record.SaleCode = "K01";
    record.Password = "1234";
    EXPECT_FALSE(record.CheckPassword());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("PASSWORD_TRY_TOO_SOON ")) << messages.first().toStdString();
}

TEST_P(SalePasswordTest, ChangeStoresANewHashOnlyAfterBothChecks)
{
    const QString before = stored("K01");
    struct Case {
        const char* old;
        const char* fresh;
        const char* again;
        const char* message;
    };
    const Case refused[] = {
        {"9999", "NEW1", "NEW1", "MSG_WORNG_PASSWORD"},
        {"1234", "NEW1", "NEW2", "MSG_NEW_PASSWORD_ERROR"},
        {"1234", " ", "", "MSG_NEW_PASSWORD_ERROR"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        now = now.addSecs(60);  // past the wait of a wrong password
        messages.clear();
        CSalePassword record;
        record.SaleCode = "K01";
        record.Password = c.old;
        record.NewPassword = c.fresh;
        record.ConfirmPassword = c.again;
        EXPECT_FALSE(record.ChangePassword());
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(stored("K01"), before);
    }

    now = now.addSecs(60);
    CSalePassword change;
    change.SaleCode = "k01";
    change.Password = "1234";
    change.NewPassword = " new1";
    change.ConfirmPassword = "NEW1 ";
    ASSERT_TRUE(change.ChangePassword());
    EXPECT_TRUE(IsPasswordHash(stored("K01")));
    EXPECT_TRUE(VerifyPassword("NEW1", stored("K01")));

    CSalePassword old;
    old.SaleCode = "K01";
    old.Password = "1234";
    EXPECT_FALSE(old.CheckPassword());
    now = now.addSecs(60);
    CSalePassword fresh;
    fresh.SaleCode = "K01";
    fresh.Password = "new1";
    EXPECT_TRUE(fresh.CheckPassword());
}

// A change the database refuses is reported, not taken for done.
TEST_P(SalePasswordTest, RefusedUpdateIsShownWithTheDatabaseError)
{
    CZDataSource& db = app.MainDataSource;
    if (GetParam() == DbEngine::SQLite) {
        ASSERT_GE(db.Execute("CREATE TRIGGER keep_sale BEFORE UPDATE ON KXSale BEGIN SELECT RAISE(ABORT, 'kept'); END"),
                  0);
    } else {
        ASSERT_GE(db.Execute("CREATE FUNCTION keep_sale() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'kept'; END $$"
                             " LANGUAGE plpgsql"),
                  0);
        ASSERT_GE(
            db.Execute("CREATE TRIGGER keep_sale BEFORE UPDATE ON KXSale FOR EACH ROW EXECUTE FUNCTION keep_sale()"),
            0);
    }
    CSalePassword change;
    change.SaleCode = "K01";
    change.Password = "1234";
    change.NewPassword = change.ConfirmPassword = "NEW1";
    EXPECT_FALSE(change.ChangePassword());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("MSG_SALE_PASSWORD_NOT_SAVED\n"));
    EXPECT_TRUE(messages[0].contains("kept"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SalePasswordTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
