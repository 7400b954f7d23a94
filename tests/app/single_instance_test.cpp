#include <gtest/gtest.h>

#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include "app/single_instance.h"

namespace {

QString uniqueName() { return "shoppos-test-" + QUuid::createUuid().toString(QUuid::Id128).left(12); }

// Runs the probe as a second process while this process keeps its event loop turning,
// so the running copy can answer.
int runSecondCopy(const QString& name)
{
    QProcess probe;
    probe.start(QStringLiteral(SINGLE_INSTANCE_PROBE), {name});
    EXPECT_TRUE(probe.waitForStarted(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.state() == QProcess::NotRunning; }, 10000));
    return probe.exitCode();
}

}  // namespace

TEST(SingleInstance, SecondCopyEndsAndBringsTheReadyWindowForward)
{
    const QString name = uniqueName();
    SingleInstanceGuard first(name);
    ASSERT_TRUE(first.acquire());
    QSignalSpy forward(&first, &SingleInstanceGuard::broughtForward);

    // While the first copy is still starting (no window marked), a second start ends
    // and brings nothing forward.
    EXPECT_EQ(runSecondCopy(name), 3);
    QTest::qWait(100);
    EXPECT_EQ(forward.count(), 0);

    QMainWindow window;
    window.showMinimized();
    first.markReady(&window);
    EXPECT_EQ(runSecondCopy(name), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return forward.count() == 1; }, 5000));
    EXPECT_FALSE(window.isMinimized());
}

TEST(SingleInstance, FirstCopyAfterTheLastOneEndedStartsNormally)
{
    const QString name = uniqueName();
    {
        SingleInstanceGuard earlier(name);
        ASSERT_TRUE(earlier.acquire());
    }
    EXPECT_EQ(runSecondCopy(name), 0);
}
