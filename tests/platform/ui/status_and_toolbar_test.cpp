// The status-bar progress and the command toolbar.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>

#include "platform/ui/base_form_view.h"
#include "platform/ui/record_toolbar.h"
#include "platform/ui/statusbar_progress.h"

namespace {

TEST(CKStatusbarProgress, ShowsInTheMainWindowsBarAndLeavesIt)
{
    QMainWindow window;
    QStatusBar* bar = window.statusBar();
    {
        // The inner braces end this object's life before the last two checks, so they see what its
        // destructor leaves behind.
        CKStatusbarProgress progress("Load Res", 40, 3);
        ASSERT_TRUE(progress.IsShown());
        progress.SetText("33% Load Menu ");
        progress.StepIt();
        EXPECT_EQ(bar->currentMessage(), "33% Load Menu ");
        EXPECT_EQ(bar->findChild<QLabel*>()->text(), "Load Res");
        // With the step above this makes six steps over a range of 3, so the position has to stop
        // at 3 instead of reaching 6.
        for (int i = 0; i < 5; ++i)
            progress.StepIt();
        EXPECT_EQ(progress.Pos(), 3);  // never past the range
        EXPECT_EQ(bar->findChild<QProgressBar*>()->value(), 3);
    }
    // No events are processed in between, so the bar's widgets must be gone as soon as the
    // destructor returns.
    EXPECT_EQ(bar->findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(bar->currentMessage(), "");
}

TEST(CKStatusbarProgress, CountsWithoutAStatusBarAndOutlivesOne)
{
    CKStatusbarProgress alone("Post GL", 40, 2);
    // No main window exists here and no bar is passed, yet steps still count.
    EXPECT_FALSE(alone.IsShown());
    alone.StepIt();
    EXPECT_EQ(alone.Pos(), 1);

    auto* window = new QMainWindow;
    CKStatusbarProgress progress("Load", 40, 2, window->statusBar());
    delete window;  // the bar goes first: the progress must not touch it again
    progress.StepIt();
    progress.SetText("x");
    EXPECT_EQ(progress.Pos(), 1);
}

TEST(CMFCXToolBar, ButtonsSendTheirCommandsWhileEnabled)
{
    CMFCXToolBar bar;
    QSignalSpy commands(&bar, &CMFCXToolBar::commandTriggered);
    ASSERT_NE(bar.AddButton(kCmdRecNew, "New"), nullptr);
    ASSERT_NE(bar.AddButton(kCmdRecSave, "Save"), nullptr);
    // A command can have one button only: adding its number again gives null, and the first button
    // stays in use below.
    EXPECT_EQ(bar.AddButton(kCmdRecSave, "Save again"), nullptr);
    bar.EnableButton(kCmdRecSave, false);
    EXPECT_TRUE(bar.Press(kCmdRecNew));
    EXPECT_FALSE(bar.Press(kCmdRecSave));
    EXPECT_FALSE(bar.Press(599));
    EXPECT_FALSE(bar.IsButtonEnabled(599));
    bar.EnableButton(kCmdRecSave, true);
    EXPECT_TRUE(bar.Press(kCmdRecSave));
    // Of the four presses, only New and the second Save got through; the disabled Save and the
    // unknown 599 sent nothing.
    ASSERT_EQ(commands.count(), 2);
    EXPECT_EQ(commands[0][0].toInt(), kCmdRecNew);
    EXPECT_EQ(commands[1][0].toInt(), kCmdRecSave);
}

}  // namespace
