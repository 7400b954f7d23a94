// Every report a menu opens shows its example picture in its parameter dialog, so no
// dialog names a picture the program does not ship.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>

#include "app/main_frame.h"
#include "app/view_catalog.h"
#include "support/report_screen_fixture.h"

namespace {

class ReportPicturesTest : public testsupport::ReportScreenTest {};

TEST_P(ReportPicturesTest, EveryReportDialogShowsItsPicture)
{
    if (GetParam() != DbEngine::SQLite)
        GTEST_SKIP() << "the pictures are the same on every engine";
    CMainFrame frame(views);
    frame.show();
    int asked = 0;
    for (const ViewClassInfo& info : ViewCatalog()) {
        if (info.kind != ViewKind::Report || info.commandId == kNoCommand)
            continue;
        const int before = dialogsRun;
        QString dialogClass;
        bool pictured = false;
        openReport(frame, info.commandId, [&](CMyBaseReportDialog& dialog) {
            dialogClass = QString::fromLatin1(dialog.metaObject()->className());
            pictured = dialog.findChild<QLabel*>(QStringLiteral("RepExamPicture")) != nullptr;
            return false;  // closed: the report runs nothing
        });
        if (dialogsRun == before)
            continue;  // a report that asks for nothing first
        ++asked;
        EXPECT_TRUE(pictured) << info.className << " (" << dialogClass.toStdString() << ")";
        frame.workspace()->closeAllSubWindows();
    }
    EXPECT_GT(asked, 50);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportPicturesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
