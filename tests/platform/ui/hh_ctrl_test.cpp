// The HTML viewer: shows local files, goes back and forward over the files shown, shows
// nothing for a file it cannot read, and prints the page shown through the runner.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include "platform/ui/hh_ctrl.h"

namespace {

// Gives each test its own folder and viewer. The print runner is static and captures a test's
// locals by reference, so TearDown removes it before a later test can call it.
class HHCtrlTest : public ::testing::Test {
protected:
    void TearDown() override { CHHCtrl::SetPrintRunner({}); }

    // Writes a one-paragraph page and returns its path. The body goes in as raw HTML, without
    // escaping. The file closes when the function returns, so its content is on disk before
    // Navigate reads it. EXPECT is used because a fatal ASSERT cannot stand in a function that
    // returns a value.
    QString page(const QString& name, const QString& body)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<html><body><p>%1</p></body></html>").arg(body).toUtf8());
        return path;
    }

    QTemporaryDir folder;
    CHHCtrl viewer;
};

TEST_F(HHCtrlTest, BackAndForwardWalkTheFilesShown)
{
    const QString first = page(QStringLiteral("first.html"), QStringLiteral("one"));
    const QString second = page(QStringLiteral("second.html"), QStringLiteral("two"));
    ASSERT_TRUE(viewer.Navigate(first));
    ASSERT_TRUE(viewer.Navigate(second));
    EXPECT_EQ(viewer.CurrentFile(), second);
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("two")));

    viewer.GoBack();
    EXPECT_EQ(viewer.CurrentFile(), first);
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("one")));
    viewer.GoForward();
    EXPECT_EQ(viewer.CurrentFile(), second);
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("two")));
}

TEST_F(HHCtrlTest, AFileThatCannotBeReadShowsNothing)
{
    // A page is shown first, so empty text after a failed Navigate means the old page was cleared.
    ASSERT_TRUE(viewer.Navigate(page(QStringLiteral("shown.html"), QStringLiteral("shown"))));
    // The folder exists but is no readable file, so checking existence alone would not be enough.
    for (const QString& path : {folder.filePath(QStringLiteral("missing.html")), QString(), folder.path()}) {
        EXPECT_FALSE(viewer.Navigate(path)) << path.toStdString();
        EXPECT_TRUE(viewer.toPlainText().isEmpty()) << path.toStdString();
    }
}

TEST_F(HHCtrlTest, PrintsThePageShownThroughTheRunner)
{
    ASSERT_TRUE(viewer.Navigate(page(QStringLiteral("print.html"), QStringLiteral("printed page"))));
    QString printed;
    for (const bool answer : {true, false}) {
        CHHCtrl::SetPrintRunner([&](QWidget* parent, const QTextDocument& document) {
            EXPECT_EQ(parent, &viewer);
            printed = document.toPlainText();
            return answer;
        });
        // Cleared so that the second round cannot pass on the text printed in the first. PrintPage
        // hands back the runner's answer, true or false.
        printed.clear();
        EXPECT_EQ(viewer.PrintPage(), answer);
        EXPECT_TRUE(printed.contains(QStringLiteral("printed page")));
    }
}

}  // namespace
