// The print previews, of a document and of a report, open at nine tenths of the screen,
// in its middle: a page is readable on a 1366 x 768 screen as on an 800 x 600 one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QTimer>

#include "framework/forms/print_runner.h"
#include "platform/core/ui_services.h"
#include "platform/preview/report_dialogs.h"

namespace {

// The geometry of the modal window the call opens, which is then closed.
template <class Call>
QRect openedGeometry(Call call)
{
    QRect seen;
    QTimer::singleShot(0, [&seen] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            seen = QRect(shown->pos(), shown->size());  // where the window frame goes, and the window's size
            shown->close();
        }
    });
    call();
    return seen;
}

TEST(PreviewSize, PreviewsOpenAtNineTenthsOfTheScreen)
{
    ResetPrintRunner();
    ResetReportDialogs();
    for (const QRect screen : {QRect(0, 0, 1366, 768), QRect(0, 0, 800, 600)}) {
        SCOPED_TRACE(screen.width());
        UiServices().screenGeometry = [screen] { return screen; };
        const QRect expected(screen.width() / 20, screen.height() / 20, screen.width() * 9 / 10,
                             screen.height() * 9 / 10);
        const CPrintJob job{1, QStringLiteral("Goods Return"), [](QPagedPaintDevice&, int, int) { return true; }};
        EXPECT_EQ(openedGeometry([&] { PrintRunner().preview(nullptr, job); }), expected);
        QPrinter printer;
        EXPECT_EQ(openedGeometry([&] { ReportDialogs().preview(nullptr, printer, [](QPrinter*) {}, true); }), expected);
    }
    ResetUiServices();
}

}  // namespace
