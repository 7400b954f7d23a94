// The system configuration saved from the main window reaches the sale screen opened
// next, without a new log-on: promotions switched on stop equal lines from merging, the
// till holds its machine, and a company set up from nothing opens its till once it has a
// default customer.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <functional>

#include "framework/core/company_title.h"
#include "masters/config/core/till_settings.h"
#include "masters/config/screens/dlg_company_config.h"
#include "masters/config/screens/dlg_defaults_config.h"
#include "masters/config/screens/dlg_pos_machine_config.h"
#include "masters/config/screens/dlg_work_options_config.h"
#include "masters/config/screens/trans_frm_config.h"
#include "masters/people/core/grid_master.h"
#include "masters/people/core/customers.h"
#include "masters/people/core/grid_master_tables.h"
#include "masters/setup/core/code_tables.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/record_toolbar.h"
#include "pos/screens/pos_frm1.h"

namespace {

class ConfigThenSaleTest : public SampleTillTest {
protected:
    void SetUp() override
    {
        setUpTill({"MSG_SAVED_STATUS %1 %2", "51100", "CFG_STORED_NOT_LISTED %1", "MSG_CANT_OPEN_POS_NO_CUSTOMER"},
                  QStringLiteral("D01"));
    }

    QString firstValue(const QString& sql)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("?");
    }

    // The configuration form as the menu opens it, shown whole; null when it did not open.
    CTransFrmConfig* openConfig(CMainFrame& frame)
    {
        frame.OpenViewOnce(*FindViewClass(QStringLiteral("CTransFrmConfig")));
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        auto* form = child ? qobject_cast<CTransFrmConfig*>(child->widget()) : nullptr;
        if (form)
            QApplication::processEvents();
        return form;
    }
};

void Choose(CKMergeEdit* field, int position)
{
    field->SetComboData(position, kComboByPosition);
    emit field->choiceChanged();
}

TEST_P(ConfigThenSaleTest, TheSaleScreenOpenedAfterTheSaveUsesTheNewSettings)
{
    ASSERT_EQ(app.posConfig.GroupItemStatus, 0);
    CMainFrame frame(views);
    frame.show();
    auto* form = openConfig(frame);
    ASSERT_TRUE(form);

    CDlgPosMachineConfig& till = form->PosMachinePage();
    Choose(till.CashDrawer(), 0);
    Choose(till.Display(), 0);
    Choose(till.SlipType(), 1);
    Choose(till.PrnPort(), kPrinterDriverPosition);
    till.PrinterName()->SetData(QStringLiteral("Counter"));
    CDlgWorkOptionsConfig& options = form->WorkOptionsPage();
    Choose(options.PromotionType(), 1);
    Choose(options.AfterDecimalMode(), 3);
    ASSERT_TRUE(form->ToolBar()->Press(kCmdRecSave));
    ASSERT_EQ(messages, QStringList{});
    EXPECT_EQ(frame.statusBar()->currentMessage(), "MSG_SAVED_STATUS 51100");
    EXPECT_EQ(firstValue("SELECT IsUse FROM TRmMachine WHERE MachineNo = 'T1'"), "1");
    form->parentWidget()->close();  // the sub-window that holds it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    messages.clear();
    ASSERT_TRUE(runSaleCommand(frame)) << messages.join(" | ").toStdString();
    auto* screen = qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget());
    ASSERT_TRUE(screen);
    EXPECT_EQ(App().posConfig.PrnPort, "Printer Driver");
    EXPECT_EQ(App().posConfig.PrinterName, "Counter");
    EXPECT_EQ(App().posConfig.AfterDecimalMode, 3);
    // With promotions on, the same item typed twice stays two lines.
    auto* commandLine = screen->CommandEdit()->findChild<QLineEdit*>();
    for (int typed = 0; typed < 2; ++typed) {
        QTest::keyClicks(commandLine, "p01001");
        QTest::keyClick(commandLine, Qt::Key_Return);
    }
    EXPECT_EQ(screen->Session().Sale().bill().count(), 2);
}

// A save that changes nothing leaves the till as it was: the full screen, no drawer and no
// display, whether the flags were never written or written off.
TEST_P(ConfigThenSaleTest, AnUntouchedSaveKeepsTheFullScreenWithoutDrawerOrDisplay)
{
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written);
        for (const char* flag : {"ScreenMode", "MachineMode", "DisplayMode"})
            ASSERT_TRUE(XSetRegistryKey(flag, kRegSettingsKey, written ? "FALSE" : ""));
        CMainFrame frame(views);
        frame.show();
        auto* form = openConfig(frame);
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->ToolBar()->Press(kCmdRecSave));
        ASSERT_EQ(messages, QStringList{});
        for (const char* flag : {"ScreenMode", "MachineMode", "DisplayMode"})
            EXPECT_EQ(XGetRegistryKey(flag, kRegSettingsKey), "FALSE") << flag;
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_TRUE(runSaleCommand(frame)) << messages.join(" | ").toStdString();
        QWidget* screen = frame.workspace()->activeSubWindow()->widget();
        EXPECT_TRUE(qobject_cast<CPOSFrm1*>(screen));
        EXPECT_FALSE(screen->inherits("C640PosFormView"));
        EXPECT_EQ(App().posConfig.MachineMode, 0);
        EXPECT_EQ(App().posConfig.DisplayMode, 0);
        messages.clear();
        // No to closing the shift: the screen closes and the shift stays open for the next round.
        closeAllAnsweringNo(frame);
    }
}

// This workstation's till belongs to the sample; saving another company's configuration,
// whose lists hold neither its machine nor its department and warehouse, keeps them
// (the page says so) unless the user clears them, and the till opens on the sample again.
// The new company shows at once: its first save starts on 7 % tax and 2 decimals, and the
// form's title and the desktop then name it.
TEST_P(ConfigThenSaleTest, AnotherCompanysSaveKeepsThisTillUnlessCleared)
{
    for (const bool clearMachine : {false, true}) {
        SCOPED_TRACE(clearMachine);
        testdb::Scratch other{GetParam()};
        app.MainDataSource.Disconnect();
        MAKE_COMPANY_OR_SKIP(other, app.MainDataSource);
        int decimals = 0;
        app.companyConfig.Load(app.MainDataSource, decimals);
        ASSERT_FALSE(app.companyConfig.HasCompanyData());
        CMainFrame frame(views);
        frame.show();
        auto* form = openConfig(frame);
        ASSERT_TRUE(form);

        CDlgPosMachineConfig& till = form->PosMachinePage();
        ASSERT_TRUE(till.KeepsStoredMachine());
        ASSERT_TRUE(till.KeptNote(*till.Machine()));
        EXPECT_TRUE(till.KeptNote(*till.Machine())->isVisibleTo(&till));
        EXPECT_EQ(till.KeptNote(*till.Machine())->text(), "CFG_STORED_NOT_LISTED T1");
        CDlgDefaultsConfig& defaults = form->DefaultsPage();
        EXPECT_TRUE(defaults.KeepsStoredChoice(*defaults.Department()));
        EXPECT_TRUE(defaults.KeepsStoredChoice(*defaults.Warehouse()));
        EXPECT_EQ(defaults.TaxRate()->GetDouble(), 7.0);
        EXPECT_EQ(defaults.AmountPoint()->GetData(), "2");
        if (clearMachine) {
            till.KeptClearButton(*till.Machine())->click();
            EXPECT_FALSE(till.KeepsStoredMachine());
            EXPECT_FALSE(till.KeptNote(*till.Machine())->isVisibleTo(&till));
        }
        CDlgCompanyConfig& company = form->CompanyPage();
        company.CompanyName()->SetData(QStringLiteral("Shop Nine"));
        company.Address()->setPlainText(QStringLiteral("9 Market Road"));
        company.Telephone()->SetData(QStringLiteral("02-000-0009"));
        company.TaxNumber()->SetData(QStringLiteral("0105500000009"));
        messages.clear();
        ASSERT_TRUE(form->ToolBar()->Press(kCmdRecSave));
        ASSERT_EQ(messages, QStringList{});
        EXPECT_EQ(frame.statusBar()->currentMessage(), "MSG_SAVED_STATUS 51100");
        EXPECT_EQ(XGetRegistryKey("MachineNo", kRegSettingsKey), clearMachine ? "" : "T1");
        EXPECT_EQ(XGetRegistryKey("MachineCode", kRegSettingsKey), clearMachine ? "" : "POS-01");
        EXPECT_EQ(XGetRegistryKey("Department", kRegSettingsKey), "D01");
        EXPECT_EQ(XGetRegistryKey("Warehouse", kRegSettingsKey), "WH1");
        EXPECT_EQ(CompanyTitle(app), "Shop Nine");
        EXPECT_TRUE(form->windowTitle().contains("Shop Nine")) << form->windowTitle().toStdString();
        EXPECT_TRUE(CompanyProfileText(app).contains("9 Market Road"));
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        app.MainDataSource.Disconnect();
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        messages.clear();
        EXPECT_EQ(runSaleCommand(frame), !clearMachine) << messages.join(" | ").toStdString();
        if (!clearMachine)
            EXPECT_TRUE(qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget()));
        closeAllAnsweringNo(frame);
    }
}

// A company made empty and set up as a user does (a machine, a department and a warehouse
// saved on their masters, chosen in System Configuration) has no customer its bills could
// start with: its till refuses to open, naming what is missing, before any shift or cash is
// taken. A walk-in customer made and chosen on the Defaults page lets it on to the shift.
TEST_P(ConfigThenSaleTest, ACompanyMadeEmptyOpensItsTillOnlyWithADefaultCustomer)
{
    testdb::Scratch own{GetParam()};
    app.MainDataSource.Disconnect();
    MAKE_COMPANY_OR_SKIP(own, app.MainDataSource);
    CZDataSource& db = app.MainDataSource;
    int decimals = 0;
    app.companyConfig.Load(db, decimals);
    QList<QStringList> machines{{QStringLiteral("P1"), QStringLiteral("POS-P1"), QStringLiteral("Counter 1"),
                                 QStringLiteral("1")}};
    ASSERT_EQ(SaveGridMaster(db, MachineTable(), machines, QStringLiteral("log")).outcome, CGridMasterResult::Saved);
    ASSERT_TRUE(SaveCodeTable(db, QStringLiteral("KXDepartment"), {{"D1", "Shop", ""}}, QStringLiteral("log"), 0).Saved);
    ASSERT_TRUE(SaveCodeTable(db, QStringLiteral("KXWarehouse"), {{"W1", "Store", ""}}, QStringLiteral("log"), 0).Saved);

    CMainFrame frame(views);
    frame.show();
    const auto configure = [&](const std::function<void(CTransFrmConfig&)>& fill) {
        CTransFrmConfig* form = openConfig(frame);
        ASSERT_TRUE(form);
        fill(*form);
        messages.clear();
        ASSERT_TRUE(form->ToolBar()->Press(kCmdRecSave));
        ASSERT_EQ(messages, QStringList{});
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    configure([](CTransFrmConfig& form) {
        CDlgCompanyConfig& company = form.CompanyPage();
        company.CompanyName()->SetData(QStringLiteral("Shop Nine"));
        company.Address()->setPlainText(QStringLiteral("9 Market Road"));
        company.Telephone()->SetData(QStringLiteral("02-000-0009"));
        company.TaxNumber()->SetData(QStringLiteral("0105500000009"));
        for (auto [field, code] : {std::pair{form.PosMachinePage().Machine(), "P1"},
                                   std::pair{form.DefaultsPage().Department(), "D1"},
                                   std::pair{form.DefaultsPage().Warehouse(), "W1"}}) {
            field->SetComboData(QString::fromLatin1(code), kComboByValue);
            emit field->choiceChanged();
        }
    });
    ASSERT_EQ(XGetRegistryKey("MachineNo", kRegSettingsKey), "P1");

    bool shiftAsked = false;
    PosSaleHooks hooks;
    hooks.logOn = [] { return true; };
    hooks.right = [](int) { return true; };
    hooks.openShift = [&shiftAsked] {
        shiftAsked = true;
        return false;
    };
    hooks.machineLogin = hooks.openShift;
    hooks.openView = [&frame](const ViewClassInfo& info) { frame.OpenViewOnce(info); };
    messages.clear();
    EXPECT_FALSE(OpenPosSale(hooks));
    EXPECT_EQ(messages, QStringList{"MSG_CANT_OPEN_POS_NO_CUSTOMER"});
    EXPECT_FALSE(shiftAsked);

    CCustomer walkIn;
    walkIn.Code = QStringLiteral("CASH");
    walkIn.Name1 = QStringLiteral("Walk-in");
    ASSERT_TRUE(SaveCustomer(db, walkIn, QString()));
    configure([](CTransFrmConfig& form) { form.DefaultsPage().Customer()->SetData(QStringLiteral("CASH")); });
    messages.clear();
    OpenPosSale(hooks);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_TRUE(shiftAsked);
}

// A machine made on the POS machines master while the form is open is offered when the
// menu chooses the form again, and the page keeps the machine it showed.
TEST_P(ConfigThenSaleTest, ChosenAgainTheFormListsAMachineMadeMeanwhile)
{
    CMainFrame frame(views);
    frame.show();
    CTransFrmConfig* form = openConfig(frame);
    ASSERT_TRUE(form);
    CKMergeEdit& machine = *form->PosMachinePage().Machine();
    const QString shown = machine.GetComboData(kComboByValue);
    ASSERT_FALSE(shown.isEmpty());
    const int listed = machine.ComboCount();

    QList<QStringList> machines;
    ASSERT_TRUE(LoadGridMaster(app.MainDataSource, MachineTable(), machines));
    machines << QStringList{QStringLiteral("T8"), QStringLiteral("POS-08"), QStringLiteral("Counter 8"), QStringLiteral("1")};
    ASSERT_EQ(SaveGridMaster(app.MainDataSource, MachineTable(), machines, QStringLiteral("log")).outcome,
              CGridMasterResult::Saved);

    ASSERT_EQ(openConfig(frame), form);
    EXPECT_EQ(machine.ComboCount(), listed + 1);
    EXPECT_EQ(machine.GetComboData(kComboByValue), shown);
    machine.SetComboData(QStringLiteral("T8"), kComboByValue);
    EXPECT_EQ(machine.GetComboData(kComboByValue), "T8");
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfigThenSaleTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
