/*
 * Prepares each payment test in a fixed order: the sample company's data, then the texts and
 * settings, then one extra coupon, and last the hook that catches messages. Tests steer the code
 * under test through answer and read back what it said in messages. The hook is process-wide state
 * that points into the fixture, so teardown must remove it.
 */
#pragma once
// The sample company behind App() on each engine, the payment messages as their keys,
// and a recorder that answers the questions: what the payment dialogs need to run
// offscreen.

#include <gtest/gtest.h>

#include <QStringList>

#include "app/sample/sample_company.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

class PaymentTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"MESS_CEDIT_NOT_NEGATIVE", "MESS_COUPON_NOT_NEGATIVE", "MESS_CREDIT_AMOUNT", "MESS_ERROR_CONFIRM_CASH",
             "MESS_COUPON_AMOUNT", "MESS_ERROR_NOT_DOCNO", "MESS_ERROR_NOT_VALID_COUPONNO", "MESS_ERROR_COUPON",
             "MESS_COUPON_AMOUNT2", "RETURN_COUPON", "GENERAL_COUPON", "OTHER", "MESS_SAVE_CHANGES",
             "TENDER_SUM_DUE %1", "TENDER_SUM_CASH %1", "TENDER_SUM_CARD %1", "TENDER_SUM_COUPON %1", "TENDER_SUM_CHANGE %1",
             "TENDER_TITLE", "TENDER_SAVE"}));
        app.companyConfig.AmountPoint = 2;
        app.companyConfig.YearType = 0;
        // A coupon the sample's sales never took, valid on the bills' work date (15/06/2569).
        insert("KXCoupon", {{{"Code", "TC"},
                             {"Name", "Test coupon"},
                             {"CouponType", 1},
                             {"CouponVal", 100},
                             {"StartNo", "00001"},
                             {"StopNo", "00100"},
                             {"StartBook", "001"},
                             {"StopBook", "001"},
                             {"BeginDate", QDate(2026, 1, 1)},
                             {"ExpireDate", QDate(2026, 12, 31)},
                             {"CouponStatus", 0}}});
        // Captures this, so answer is read afresh at each message: a test may change it between
        // two questions. Texts pile up in messages until the test clears them.
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return answer;
        });
    }

    // GoogleTest runs this even when SetUp stopped early. Without it the recorder would keep a
    // pointer to a destroyed fixture.
    void TearDown() override { SetMessageRecorder({}); }

    // A failed ASSERT returns from this helper only, so the caller carries on; when SetUp is the
    // caller, GoogleTest then skips the test body.
    void insert(const QString& table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // Declared before app so that it is destroyed after it: the data source in app goes first.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList messages;
    bool answer = true;
};

// Use once per suite, at namespace scope, with the semicolon supplied by the caller. Tests are
// named Engines/Suite.Test/engine, so engine names must be unique.
#define INSTANTIATE_PAYMENTS_ON_ENGINES(suite)                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
