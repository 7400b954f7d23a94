#pragma once
// The sample company with this workstation set up as till T1 (cashier K01 on an open
// shift of 10 December 2026), the clock and the screen fixed and every message recorded;
// runSaleCommand opens the sale screen as the main window's command does, typeAtTill types
// at it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/main_frame.h"
#include "app/pos_sale_launcher.h"
#include "app/register_all_screens.h"
#include "app/sample/sample_company.h"
#include "app/view_catalog.h"
#include "framework/core/app_context.h"
#include "framework/forms/view_registry.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/pos_frm1.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"
#include "support/shipped_texts.h"
#include "support/temp_workstation.h"

class SampleTillTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // The texts the test reads as their keys, and the till's department.
    void setUpTill(const QStringList& keyTexts, const QString& department)
    {
        RegisterAllScreens(views);
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        QString why;
        ASSERT_TRUE(addOpenShift(QStringLiteral("W0001"), QStringLiteral("2026-12-10"), &why)) << why.toStdString();
        ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, keyTexts));
        app.UserCode = QStringLiteral("SA");
        const QVariantMap till = {{"MachineNo", "T1"},   {"MachineCode", "POS-01"}, {"Department", department},
                                  {"Warehouse", "WH1"},  {"WorkStatus", "0"},       {"WorkNo", "W0001"},
                                  {"CashierCode", "K01"}};
        for (auto it = till.begin(); it != till.end(); ++it)
            ASSERT_TRUE(XSetRegistryKey(it.key(), kRegSettingsKey, it.value().toString()));
        ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
        UiServices().now = [] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); };
        UiServices().screenGeometry = [] { return QRect(0, 0, 1024, 768); };
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }
    // The sample till of department D01 in English, working on its open shift's day.
    void setUpEnglishTill()
    {
        setUpTill({}, QStringLiteral("D01"));
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadShippedTexts(app.texts, 1));
        app.WorkingDate = QDate(2026, 12, 10);
    }
    // An open shift of cashier K01 on till T1, stored under docNo on the day given.
    bool addOpenShift(const QString& docNo, const QString& day, QString* why)
    {
        return testdb::insertRows(app.MainDataSource, QStringLiteral("TRMCashierShift"),
                                  {{{"DocNo", docNo},
                                    {"DocDate", day},
                                    {"CashierCode", "K01"},
                                    {"MachineNo", "T1"},
                                    {"ShiftCode", "01"},
                                    {"ShiftStatus", 0}}},
                                  why);
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    // The front-store sale command as the main window runs it, the cashier's machine log-in answered.
    bool runSaleCommand(CMainFrame& frame)
    {
        PosSaleHooks hooks;
        hooks.logOn = [] { return App().MainDataSource.IsConnect(); };
        hooks.right = [](int id) { return App().CheckMenuRight(id, RightColumn::IsMake); };
        hooks.openShift = [] { return false; };
        hooks.machineLogin = [] { return true; };
        hooks.openView = [&frame](const ViewClassInfo& info) { frame.OpenViewOnce(info); };
        return OpenPosSale(hooks);
    }

    // Types the text on the till's command line and presses Enter, as the cashier does.
    static void typeAtTill(CPOSFrm1& screen, const QString& text)
    {
        auto* line = screen.CommandEdit()->findChild<QLineEdit*>();
        line->setFocus();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }

    // The first column of the statement's first row; "<none>" without one.
    QString value(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("<none>");
    }

    // Closes every window, answering No to whatever asks (the till's shift stays open),
    // then records messages again.
    void closeAllAnsweringNo(CMainFrame& frame)
    {
        SetMessageRecorder([](const QString&) { return false; });
        frame.CloseAllChildren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    CViewRegistry views;
    QStringList messages;
};
