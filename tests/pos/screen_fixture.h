#pragma once
// The sale screen opened offscreen on the till of SessionTest (session_fixture.h): the
// sample company on each engine, till T1 with cashier K01's shift 01 open. Typing goes to
// the command line as key clicks.

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/browse_list.h"

#include "pos/screens/pos_frm1.h"
#include "session_fixture.h"
#include "support/recorded_words.h"

class ScreenTest : public SessionTest {
protected:
    void TearDown() override;

    // Opens (and shows) a screen of the class; the main window's menu bar is recorded.
    template <class Screen = CPOSFrm1>
    Screen* open()
    {
        auto* created = new Screen;
        created->SetMainWindow(
            {[this](bool show) { menuBar << (show ? "show" : "hide"); }, [this](int id) { commands << id; }});
        screen.reset(created);
        scriptDialogs(*created);
        showScreen();
        return created;
    }
    void showScreen();
    // The screens opened from now on say their words into the recorder: its folder
    // becomes the till's sound folder.
    void speakInto(testsupport::RecordedWords& words);
    void scriptDialogs(CPOSFrm1& created);
    // Types the text on the command line and presses Enter.
    void type(const QString& text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString status() const;
    // The screen's bill (its session's).
    const CPosBill& bill() const;
    // The bill's lines as "code quantity price total mark", as the grid writes them,
    // joined by "; ".
    std::string modelLines() const;
    // The grid's cells (visible and hidden) agree with the bill's lines.
    void expectGridShowsBill() const;
    void expectTotalsShowBill() const;

    QStringList dialogs;                            // the class name of each dialog run
    std::function<int(QDialog&)> answerDialog;      // Rejected when not given
    QStringList lists;                              // the title of each list opened
    std::function<int(const CExZList&)> chooseRow;  // no row when not given
    std::unique_ptr<CPOSFrm1> screen;
    QStringList menuBar;
    QList<int> commands;
};

#define INSTANTIATE_SCREEN_TEST(suite) INSTANTIATE_TILL_TEST(suite)
