#pragma once
// The till on the sample company, on each engine: a till T1 with cashier K01's shift 01
// open (stop time 15:00), a scripted 1024 x 768 screen and clock (10 December 2026,
// 10:00), texts that read as their keys, and a recorder of message boxes that answers Yes
// unless a test gives the answer. SessionTest drives a till session without a window
// through a view that records what it is told; ScreenTest (screen_fixture.h) opens the
// real sale screen on the same till.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QStringList>
#include <map>
#include <memory>

#include "framework/core/app_context.h"
#include "pos/core/pos_bill.h"
#include "pos/core/till_view.h"
#include "support/company_fixture.h"
#include "support/temp_workstation.h"

// What the session told its view, the latest of each and every call in order.
class RecordingTillView : public CTillView {
public:
    void ClearBill() override;
    void ShowTotals(const CPosBillTotals& totals) override;
    void ShowTotalDisplay(double amount) override;
    void ShowBillNo(const QString& billNo) override;
    void ShowStatus(const QString& text) override;
    void ShowWorkDate(const QString& text) override;
    void ShowClock(const QString& text) override;
    void ShowCashier(const QString& code) override;
    void ShowCustomer(const QString& code) override;
    void ShowCustomerInfo(const QStringList& lines) override;
    void ShowSalesperson(const QString& text) override;
    void ShowEntryMode(int mode) override;
    void ShowPicture(const QString& path) override;
    void ResetCommandLine() override;
    void OpenForm(int commandId) override;
    int CursorLine() const override { return cursorLine; }

    QStringList calls;  // the name of each call, in order
    CPosBillTotals totals;
    double display = -1;
    QString billNo;
    QString status;
    QString workDate;
    QString clock;
    QString cashier;
    QString customer;
    QStringList customerInfo;
    QString salesperson;
    int entryMode = -1;
    QList<int> forms;
    int cursorLine = -1;
};

class SessionTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override;
    void TearDown() override;
    // The till's shift and settings written into the sample company the session runs on.
    void prepareTill();

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    std::unique_ptr<CAppContext> app;
    RecordingTillView view;
    QDateTime now{QDate(2026, 12, 10), QTime(10, 0)};
    QRect screenArea{0, 0, 1024, 768};
    QStringList messages;
    std::map<QString, bool> answers;  // a question's answer by its text; Yes when not given
    int beeps = 0;
};

#define INSTANTIATE_TILL_TEST(suite)                                                 \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
