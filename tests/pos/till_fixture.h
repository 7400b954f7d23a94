#pragma once
// A till on the sample company for the shift tests: machine T1 (POS-01) in the settings
// store of a temporary workstation, the company's settings loaded, a fixed clock
// (16 January 2024, 10:00), texts that read as their keys and a recorder of messages.
// The sample's cashier K01 has the sale password 1234; K02 gets 2222 here.

#include <gtest/gtest.h>

#include <QStringList>

#include "app/sample/sample_company.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/password_hash.h"
#include "platform/tool/registry.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"
#include "support/temp_workstation.h"

class TillTest : public ::testing::TestWithParam<DbEngine> {
protected:
    static inline const QDate kToday{2024, 1, 16};

    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db());
        int decimals = 0;
        ASSERT_TRUE(app.companyConfig.Load(db(), decimals));
        ASSERT_EQ(db().Execute("UPDATE KXSale SET PWord = ? WHERE Code = 'K02'", {HashPassword("2222")}), 1);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"MESS_OPENWORD_03",
                                                             "MESS_OPENWORD_04",
                                                             "MESS_OPENWORD_05",
                                                             "MESS_OPENWORD_09",
                                                             "MSG_EMPTY_USERID",
                                                             "MSG_EMPTY_USERPASSWORD",
                                                             "MSG_WORNG_PASSWORD",
                                                             "MSG_SHIFT_NOT_SAVED",
                                                             "MESS_DELETE_HOLD %1 %2",
                                                             "MESS_DELETE_HOLD_TILL %1 %2",
                                                             "MESS_NOT_POST_GL %1",
                                                             "MESS_NOT_POST_GL_MORE %1 %2",
                                                             "POS_NO",
                                                             "OPEN_WORK",
                                                             "TIME",
                                                             "MSG_SHIFT_OPENED_TODAY",
                                                             "MSG_NOBODY_HOLDS_TILL",
                                                             "MACHINE_LOGIN_TITLE %1 : %2",
                                                             "MSG_USERCODE_ERROR",
                                                             "MSG_NEW_PASSWORD_ERROR",
                                                             "MSG_NOT_A_NUMBER %1",
                                                             "MSG_FIELD_NUMBER_REFUSED %1: %2",
                                                             "MSG_NUMBER_NEGATIVE %1",
                                                             "MSG_NUMBER_TOO_MANY_DECIMALS %1 %2",
                                                             "BEGIN_CHANGE",
                                                             "MSG_NUMBER_TOO_LARGE %1"}));
        setTill("MachineNo", "T1");
        setTill("MachineCode", "POS-01");
        ASSERT_TRUE(app.posConfig.Load(db()));
        UiServices().now = [] { return QDateTime(kToday, QTime(10, 0)); };
        testsupport::RecordMessages(shown);
    }

    void TearDown() override { testsupport::StopRecordingAndResetUi(); }

    CZDataSource& db() { return app.MainDataSource; }

    static void setTill(const char* name, const QString& value)
    {
        ASSERT_TRUE(XSetRegistryKey(name, kRegSettingsKey, value));
    }
    static QString till(const char* name) { return XGetRegistryKey(name, kRegSettingsKey); }

    // The first value of the first row, as text; "?" when the query fails or finds none.
    QString firstValue(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db());
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("?");
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList shown;
};

// A till test on the sample without its open shift: the sample leaves a shift of K01 open
// on T1, and these tests open K01's next one.
class TillWithoutOpenShiftTest : public TillTest {
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_GE(db().Execute("DELETE FROM TRMCashierShift WHERE ShiftStatus = 0"), 0);
    }
};
