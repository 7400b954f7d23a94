#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "framework/core/stock_queue_signal.h"
#include "platform/tool/registry.h"
#include "posting/stockjob/stock_worker.h"
#include "support/temp_workstation.h"
#include "support/testdb.h"

namespace {

constexpr int kPatienceMs = 10 * 60 * 1000;  // only a hung worker waits this long
constexpr int kNeverPollMs = 10 * 60 * 1000;

// What a drain saw of its run, written on the worker's thread.
struct DrainWitness {
    // The fields are atomic because the worker's thread writes them while the test thread polls
    // them.
    std::atomic<int> passes{0};
    std::atomic<int> unitsDone{0};
    std::atomic<bool> inUnit{false};
    std::atomic<bool> returned{false};
    std::atomic<bool> ownConnection{false};
    std::atomic<bool> offMainThread{false};
};

// A drain whose units take a while, looking at the stop flag only between units as the
// real one does; it returns when stopped.
CStockWorker::DrainFunction slowDrain(DrainWitness& witness, QThread* mainThread)
{
    // The witness is captured by reference, so it must outlive the worker; the tests declare it
    // first, which destroys it last even when an assertion leaves early.
    return [&witness, mainThread](CZDataSource& db, const std::atomic<bool>& stop, const CStockWorker::ProgressLine&,
                                  int) {
        // Cleared on entry, so a true value read after the stop belongs to the latest pass and not
        // to an earlier one.
        witness.returned = false;
        witness.ownConnection = db.IsConnect();
        witness.offMainThread = QThread::currentThread() != mainThread;
        // A stop that arrives during the 20 ms sleep takes effect only after that unit is counted.
        while (!stop.load()) {
            witness.inUnit = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            witness.inUnit = false;
            ++witness.unitsDone;
        }
        ++witness.passes;
        witness.returned = true;
        return CStockDrainResult{};
    };
}

// A drain that finds the queue empty at once.
CStockWorker::DrainFunction countingDrain(DrainWitness& witness)
{
    return [&witness](CZDataSource&, const std::atomic<bool>&, const CStockWorker::ProgressLine&, int) {
        ++witness.passes;
        return CStockDrainResult{};
    };
}

class StockWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_scratch.connect(m_company)); }
    ConnectionSpec company() const { return m_scratch.spec(); }

    testdb::Scratch m_scratch{DbEngine::SQLite};
    CZDataSource m_company;
};

// Both ways of ending the worker must wait for the drain to return. If either came back early, the
// drain could still be using the witness, and its returned flag would still be false.
TEST_F(StockWorkerTest, StopAndDestructionJoinAfterTheUnitInHandOnTheWorkersOwnConnection)
{
    for (const bool byDestructor : {false, true}) {
        SCOPED_TRACE(byDestructor ? "destroyed while running" : "stopped");
        DrainWitness witness;
        auto worker = std::make_unique<CStockWorker>(company(), slowDrain(witness, QThread::currentThread()));
        ASSERT_TRUE(worker->Start());
        EXPECT_FALSE(worker->Start()) << "a running worker is not begun twice";
        // Two finished units prove the drain is in the middle of its loop, so the stop meets a
        // busy worker and not one still starting. qWaitFor keeps handling Qt events while it
        // waits.
        ASSERT_TRUE(QTest::qWaitFor([&] { return witness.unitsDone.load() >= 2; }, kPatienceMs));
        if (byDestructor) {
            worker.reset();
        } else {
            worker->Stop();
            EXPECT_FALSE(worker->IsRunning());
        }
        EXPECT_TRUE(witness.returned.load()) << "the drain had not returned when the worker let go of it";
        EXPECT_TRUE(witness.ownConnection.load());
        EXPECT_TRUE(witness.offMainThread.load());
    }
}

TEST_F(StockWorkerTest, AnEmptyQueueIsLookedAtAgainWhenRequestsAreSignalled)
{
    DrainWitness witness;
    CStockWorker worker(company(), countingDrain(witness), kNeverPollMs);
    ASSERT_TRUE(worker.Start());
    // The first pass comes from starting. Waiting for it before signalling makes the second pass
    // attributable to the signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return witness.passes.load() == 1; }, kPatienceMs));
    // The idle wait is far longer than the test: only the signal can start a pass.
    SignalStockQueued();
    ASSERT_TRUE(QTest::qWaitFor([&] { return witness.passes.load() == 2; }, kPatienceMs));
    // Stop ends the idle wait too, rather than waiting it out.
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    SignalStockQueued();  // a stopped worker no longer listens
    EXPECT_EQ(witness.passes.load(), 2);
}

TEST_F(StockWorkerTest, AnEmptyQueueIsPolled)
{
    DrainWitness witness;
    // With a 10 ms idle wait the passes must reach three although this test sends no signal: one
    // from starting, the others from polling.
    CStockWorker worker(company(), countingDrain(witness), 10);
    ASSERT_TRUE(worker.Start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return witness.passes.load() >= 3; }, kPatienceMs));
}

TEST_F(StockWorkerTest, ACompanyThatCannotBeOpenedIsReportedAndNothingIsDrained)
{
    ConnectionSpec missing = company();
    // SQLite creates a missing file but not a missing folder, so a path inside a folder that does
    // not exist makes the open fail.
    missing.fileOrHost = m_scratch.spec().fileOrHost + QStringLiteral(".missing/company.db");
    DrainWitness witness;
    CStockWorker worker(missing, countingDrain(witness));
    // The spy has to exist before Start, or a quick failure could be signalled with nobody
    // recording it.
    QSignalSpy failed(&worker, &CStockWorker::ConnectionFailed);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(failed.wait(kPatienceMs));
    // Stopping first ends the thread, so the count read next is final.
    worker.Stop();
    EXPECT_EQ(witness.passes.load(), 0);
}

TEST(StockJobWorkerSettingTest, OnlyTheExactTextFalseTurnsTheWorkerOff)
{
    testsupport::TempWorkstation workstation;
    ASSERT_TRUE(workstation.isValid());
    const QString key = QString::fromLatin1(kRegSettingsKey);
    // Has to be asked before the loop stores a value, as it checks the default of a missing
    // setting.
    EXPECT_TRUE(StockJobWorkerEnabled()) << "a till without the setting runs the worker";
    const struct {
        const char* stored;
        // The comparison is case-sensitive: "FALSE" turns the worker off, while "false" and an
        // empty text leave it on.
        bool enabled;
    } cases[] = {{"TRUE", true}, {"FALSE", false}, {"false", true}, {"", true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetRegValue(key, QStringLiteral("StockJobWorker"), QString::fromLatin1(c.stored)));
        EXPECT_EQ(StockJobWorkerEnabled(), c.enabled) << c.stored;
    }
}

}  // namespace
