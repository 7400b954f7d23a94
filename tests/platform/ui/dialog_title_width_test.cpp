// A dialog shown with a title longer than its controls grows to the title, within the
// screen, and again when a shown dialog's title grows; a dialog wide enough already keeps
// its width.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include "platform/ui/dialog_title_width.h"

TEST(DialogTitleWidth, ADialogGrowsToItsTitleWithinTheScreen)
{
    KeepDialogsAsWideAsTheirTitles();
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    const struct {
        const char* what;
        QString title;
        int width;
        int expected;  // -1: the title's width
    } cases[] = {
        {"a long title", QStringLiteral("เข้าใช้งานเครื่อง   เครื่อง POS : T1 เวลา : 12:41:24"), 200, -1},
        {"a short title", QStringLiteral("ตกลง"), 600, 600},
        {"a title longer than the screen", QString(400, QLatin1Char('W')), 200, screenWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        dialog.setWindowTitle(c.title);
        dialog.resize(c.width, 100);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.width(), c.expected < 0 ? TitleWidth(dialog) : c.expected);
        EXPECT_GT(TitleWidth(dialog), c.expected < 0 ? c.width : 0);
    }

    // A clock in the title of a shown dialog.
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("ปิดกะ"));
    dialog.resize(100, 100);
    dialog.show();
    QApplication::processEvents();
    dialog.setWindowTitle(QStringLiteral("ปิดกะ  เครื่อง POS : T1 เวลา : 13:09:51"));
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), TitleWidth(dialog));
}
