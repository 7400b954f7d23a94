// The front-store sale command: the till's settings first, then log-on and right, then
// whether the till's values are the company's, then the shift's dialog (the machine's
// open shift offered when the till records none of its own), then the sale screen of the
// screen mode. The company is the sample, which leaves a shift open on each till.

#include <gtest/gtest.h>

#include "app/pos_sale_launcher.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"
#include "support/temp_workstation.h"

namespace {

struct Till {
    QVariantMap settings;  // values under the till's settings key
    bool connected = true;
    bool allowed = true;
    bool dialogOk = true;
};

class PosSaleLauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"MSG_CANT_OPEN_POS", "MSG_CANT_OPEN_POS1", "MSG_CANT_OPEN_POS2",
                        "MSG_TILL_MACHINE_NOT_OF_COMPANY %1", "MSG_TILL_DEPARTMENT_NOT_OF_COMPANY %1",
                        "MSG_TILL_WAREHOUSE_NOT_OF_COMPANY %1", "MSG_CANT_OPEN_POS_NO_CUSTOMER",
                        "MSG_TILL_CUSTOMER_NOT_OF_COMPANY %1", "MSG_MACHINE_SHIFT_STILL_OPEN %1 %2"}));
        UiServices().screenGeometry = [] { return QRect(0, 0, 1024, 768); };
        SetMessageRecorder([this](const QString& text) {
            events << "message:" + text;
            return goOn;
        });
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    // Runs the command on a till and answers what happened, in order.
    QStringList run(const Till& till)
    {
        testsupport::TempWorkstation workstation;
        for (auto it = till.settings.begin(); it != till.settings.end(); ++it)
            EXPECT_TRUE(XSetRegistryKey(it.key(), kRegSettingsKey, it.value().toString()));
        events.clear();
        PosSaleHooks hooks;
        hooks.logOn = [&] {
            events << "logon";
            return till.connected;
        };
        hooks.right = [&](int id) {
            events << QStringLiteral("right:%1").arg(id);
            return till.allowed;
        };
        hooks.openShift = [&] {
            events << "openShift";
            return till.dialogOk;
        };
        hooks.machineLogin = [&] {
            events << "machineLogin";
            return till.dialogOk;
        };
        hooks.openView = [&](const ViewClassInfo& info) { events << QStringLiteral("view:%1").arg(info.className); };
        const bool opened = OpenPosSale(hooks);
        EXPECT_EQ(opened, !events.isEmpty() && events.last().startsWith("view:"));
        return events;
    }

    QString value(const QString& sql)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql) && !rows.IsEOF() ? rows.GetFieldValue(1) : QString();
    }

    testdb::Scratch scratch{DbEngine::SQLite};
    CAppContext app;
    QStringList events;
    bool goOn = false;  // the answer to every question
};

const QString kSaleRight = QStringLiteral("right:%1").arg(kCmdFrontStoreSale);
const QVariantMap kReadyTill = {
    {"MachineNo", "T1"}, {"MachineCode", "POS-01"}, {"Department", "D01"}, {"Warehouse", "WH1"}};

QVariantMap readyTill(const QVariantMap& more)
{
    QVariantMap settings = kReadyTill;
    for (auto it = more.begin(); it != more.end(); ++it)
        settings.insert(it.key(), it.value());
    return settings;
}

TEST_F(PosSaleLauncherTest, RefusesATillThatIsNotSetUp)
{
    const QList<std::pair<QVariantMap, QString>> cases = {
        {{}, "MSG_CANT_OPEN_POS"},
        {{{"Department", "D1"}, {"Warehouse", "POS"}}, "MSG_CANT_OPEN_POS"},
        {{{"MachineCode", "POS-01"}, {"Warehouse", "POS"}}, "MSG_CANT_OPEN_POS1"},
        {{{"MachineCode", "POS-01"}, {"Department", "D1"}, {"WorkStatus", "0"}}, "MSG_CANT_OPEN_POS2"},
    };
    for (const auto& [settings, key] : cases) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(run({settings}), QStringList{"message:" + key});
    }
}

// After log-on and right, the till's machine, department and warehouse must be rows of the
// company's: values another company's set-up left refuse, naming the first one missing.
TEST_F(PosSaleLauncherTest, RefusesATillWhoseValuesAreNotTheCompanys)
{
    const QList<std::pair<QVariantMap, QString>> cases = {
        {{{"MachineNo", "P1"}}, "MSG_TILL_MACHINE_NOT_OF_COMPANY P1"},
        {{{"MachineNo", ""}}, "MSG_TILL_MACHINE_NOT_OF_COMPANY "},
        {{{"MachineNo", "P1"}, {"Warehouse", "WH9"}}, "MSG_TILL_MACHINE_NOT_OF_COMPANY P1"},
        {{{"Department", "D09"}}, "MSG_TILL_DEPARTMENT_NOT_OF_COMPANY D09"},
        {{{"Warehouse", "WH9"}, {"WorkStatus", "0"}}, "MSG_TILL_WAREHOUSE_NOT_OF_COMPANY WH9"},
    };
    for (const auto& [settings, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_EQ(run({readyTill(settings)}), (QStringList{"logon", kSaleRight, "message:" + message}));
    }
    // Spaces around a stored code, as a settings file may hold them, still name the machine.
    EXPECT_EQ(run({readyTill({{"MachineNo", " T1 "}})}).last(), "view:CPOSFrm1");
}

// The company's default customer, which every bill starts with, is checked as the till's
// values are: none, or one the company lacks, refuses before any shift is asked for.
TEST_F(PosSaleLauncherTest, RefusesACompanyWithoutItsDefaultCustomer)
{
    const QList<std::pair<QVariant, QString>> cases = {
        {QVariant(), "MSG_CANT_OPEN_POS_NO_CUSTOMER"},
        {"", "MSG_CANT_OPEN_POS_NO_CUSTOMER"},
        {"NOBODY", "MSG_TILL_CUSTOMER_NOT_OF_COMPANY NOBODY"},
    };
    for (const auto& [customer, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        ASSERT_EQ(app.MainDataSource.Execute("UPDATE TRmConfig SET DefaultCustCode = ?", {customer}), 1);
        EXPECT_EQ(run({readyTill({{"WorkStatus", "0"}})}), (QStringList{"logon", kSaleRight, "message:" + message}));
    }
}

TEST_F(PosSaleLauncherTest, LogOnAndRightComeBeforeTheShiftsDialog)
{
    const QString open = value("SELECT DocNo FROM TRMCashierShift WHERE MachineNo = 'T1' AND ShiftStatus = 0");
    const QString cashier = value("SELECT CashierCode FROM TRMCashierShift WHERE DocNo = '" + open + "'");
    const QString closed = value("SELECT MAX(DocNo) FROM TRMCashierShift WHERE MachineNo = 'T1' AND ShiftStatus = 1");
    ASSERT_FALSE(open.isEmpty());
    ASSERT_FALSE(closed.isEmpty());
    const QString offer = "message:MSG_MACHINE_SHIFT_STILL_OPEN " + open + " " + cashier;
    const QVariantMap recorded = {{"WorkStatus", "0"}, {"WorkNo", open}, {"CashierCode", cashier}};
    struct Case {
        const char* what;
        Till till;
        bool goOn;
        QStringList expected;
    };
    const Case cases[] = {
        {"the recorded shift open here", {readyTill(recorded)}, false, {"logon", kSaleRight, "machineLogin", "view:CPOSFrm1"}},
        {"no shift recorded yet, the machine's declined",
         {readyTill({})},
         false,
         {"logon", kSaleRight, offer, "openShift", "view:CPOSFrm1"}},
        {"no shift recorded yet, the machine's taken up",
         {readyTill({})},
         true,
         {"logon", kSaleRight, offer, "machineLogin", "view:CPOSFrm1"}},
        {"shift closed", {readyTill({{"WorkStatus", "1"}})}, false, {"logon", kSaleRight, offer, "openShift", "view:CPOSFrm1"}},
        {"a closed shift recorded as open",
         {readyTill({{"WorkStatus", "0"}, {"WorkNo", closed}, {"CashierCode", cashier}})},
         false,
         {"logon", kSaleRight, offer, "openShift", "view:CPOSFrm1"}},
        {"another cashier's shift recorded",
         {readyTill({{"WorkStatus", "0"}, {"WorkNo", open}, {"CashierCode", "K09"}})},
         false,
         {"logon", kSaleRight, offer, "openShift", "view:CPOSFrm1"}},
        {"log-on failed", {readyTill({}), false}, false, {"logon"}},
        {"right denied", {readyTill(recorded), true, false}, false, {"logon", kSaleRight}},
        {"open-shift cancelled", {readyTill({}), true, true, false}, false, {"logon", kSaleRight, offer, "openShift"}},
        {"machine log-in cancelled",
         {readyTill(recorded), true, true, false},
         false,
         {"logon", kSaleRight, "machineLogin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goOn = c.goOn;
        EXPECT_EQ(run(c.till), c.expected);
    }
    // T1's shift recorded on a workstation that is till T2 now is none of T2's: T2's own
    // open shift is offered instead.
    goOn = false;
    const QStringList events =
        run({readyTill({{"MachineNo", "T2"}, {"WorkStatus", "0"}, {"WorkNo", open}, {"CashierCode", cashier}})});
    ASSERT_EQ(events.size(), 5) << events.join(" | ").toStdString();
    EXPECT_TRUE(events[2].startsWith("message:MSG_MACHINE_SHIFT_STILL_OPEN "));
    EXPECT_NE(events[2], offer);
    EXPECT_EQ(events.mid(3), (QStringList{"openShift", "view:CPOSFrm1"}));
}

TEST_F(PosSaleLauncherTest, ScreenModePicksTheSaleScreen)
{
    const QList<std::pair<QString, QString>> cases = {
        {"TRUE", "C640PosFormView"}, {"  TRUE ", "C640PosFormView"}, {"true", "CPOSFrm1"}, {"", "CPOSFrm1"},
        {"FALSE", "CPOSFrm1"},
    };
    for (const auto& [mode, screen] : cases) {
        SCOPED_TRACE(mode.toStdString());
        EXPECT_EQ(run({readyTill({{"ScreenMode", mode}})}).last(), "view:" + screen);
        EXPECT_EQ(app.posConfig.ScreenMode, screen == "C640PosFormView" ? 1 : 0);
    }
}

// Below the size the full layout needs, the small screen opens whatever ScreenMode says.
TEST_F(PosSaleLauncherTest, ASmallDisplayGetsTheSmallScreen)
{
    const struct {
        int width, height;
        const char* screen;
    } cases[] = {{640, 480, "C640PosFormView"},
                 {1024, 560, "C640PosFormView"},
                 {800, 600, "CPOSFrm1"},
                 {1024, 768, "CPOSFrm1"},
                 {1920, 1080, "CPOSFrm1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        UiServices().screenGeometry = [&c] { return QRect(0, 0, c.width, c.height); };
        EXPECT_EQ(run({readyTill({{"ScreenMode", "FALSE"}})}).last(), QStringLiteral("view:") + c.screen);
    }
}

}  // namespace
