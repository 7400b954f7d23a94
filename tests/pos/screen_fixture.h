#pragma once
// The sale screen opened offscreen on the sample company, on each engine: a till T1 with
// cashier K01's shift 01 open (stop time 15:00), a scripted 1024 x 768 screen and clock
// (10 December 2026, 10:00), texts that read as their keys, and a recorder of message
// boxes. Typing goes to the command line as key clicks.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRect>
#include <QStringList>
#include <memory>

#include "framework/core/app_context.h"
#include "pos/screens/pos_frm1.h"
#include "support/company_fixture.h"
#include "support/temp_workstation.h"

class ScreenTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens (and shows) a screen of the class; the main window's menu bar is recorded.
    template <class Screen = CPOSFrm1>
    Screen* open()
    {
        auto* created = new Screen;
        created->SetMainWindow({[this](bool show) { menuBar << (show ? "show" : "hide"); },
                                [this](int id) { commands << id; }});
        screen.reset(created);
        showScreen();
        return created;
    }
    void showScreen();
    // Types the text on the command line and presses Enter.
    void type(const QString& text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString status() const;
    // The bill's lines as "code quantity price total mark", joined by "; ".
    std::string modelLines() const;
    // The grid's cells (visible and hidden) agree with the bill's lines.
    void expectGridShowsBill() const;
    void expectTotalsShowBill() const;

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    std::unique_ptr<CAppContext> app;
    std::unique_ptr<CPOSFrm1> screen;
    QDateTime now{QDate(2026, 12, 10), QTime(10, 0)};
    QRect screenArea{0, 0, 1024, 768};
    QStringList messages;
    QStringList menuBar;
    QList<int> commands;
    int beeps = 0;
};

#define INSTANTIATE_SCREEN_TEST(suite)                                               \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
