// The worker-job base: the body runs on its own thread, ends on the stop flag, leaves its
// result, and the job never goes while its thread still runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "framework/core/thread_job.h"

namespace {

using namespace std::chrono_literals;

// Counts until it is told to stop; the count is the result.
class CountingJob : public CThreadJob {
public:
    explicit CountingJob(std::atomic<bool>* ended = nullptr) : m_ended(ended) {}
    ~CountingJob() override { StopAndWait(); }

    std::atomic<bool> started{false};

protected:
    int Run() override
    {
        started = true;
        int count = Parameter();
        while (!StopFlag()) {
            ++count;
            std::this_thread::sleep_for(1ms);
        }
        if (m_ended)
            *m_ended = true;
        return count;
    }

private:
    std::atomic<bool>* m_ended;
};

// Returns at once with twice its parameter.
class DoublingJob : public CThreadJob {
protected:
    int Run() override { return Parameter() * 2; }
};

bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 5000 && !condition(); ++i)
        std::this_thread::sleep_for(1ms);
    return condition();
}

TEST(CThreadJob, RunsUntilStoppedAndKeepsTheResult)
{
    CountingJob job;
    QObject owner;
    ASSERT_TRUE(job.Start(&owner, 100));
    EXPECT_EQ(job.Owner(), &owner);
    ASSERT_TRUE(waitFor([&] { return job.started.load(); }));
    EXPECT_TRUE(job.IsRunning());
    EXPECT_FALSE(job.Start(nullptr, 0));  // one worker at a time

    job.StopAndWait();
    EXPECT_FALSE(job.IsRunning());
    EXPECT_GE(job.Result(), 100);
}

TEST(CThreadJob, StartsAgainAfterItsWorkerEnded)
{
    DoublingJob job;
    ASSERT_TRUE(job.Start(nullptr, 21));
    ASSERT_TRUE(waitFor([&] { return !job.IsRunning(); }));
    EXPECT_EQ(job.Result(), 42);
    ASSERT_TRUE(job.Start(nullptr, 5));
    ASSERT_TRUE(waitFor([&] { return !job.IsRunning(); }));
    EXPECT_EQ(job.Result(), 10);
}

TEST(CThreadJob, ARunningJobIsStoppedAndJoinedWhenDestroyed)
{
    std::atomic<bool> ended{false};
    {
        CountingJob job(&ended);
        ASSERT_TRUE(job.Start(nullptr, 0));
        ASSERT_TRUE(waitFor([&] { return job.started.load(); }));
    }
    EXPECT_TRUE(ended);
}

}  // namespace
