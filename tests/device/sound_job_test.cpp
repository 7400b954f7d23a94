// The item sound queue keeps what it is given in order, owns it, and empties on a stop.

#include <gtest/gtest.h>

#include "platform/device/sound_job.h"

namespace {

QStringList itemsOf(const CSoundJob& job)
{
    QStringList items;
    for (const auto& item : job.Items())
        items << QStringLiteral("%1 %2 %3").arg(item->m_Kind).arg(item->m_Text).arg(item->m_Amount);
    return items;
}

TEST(SoundJobTest, QueuesWordsAndAmountsAndEmptiesOnAStop)
{
    CSoundJob job;
    job.QueueWord(QStringLiteral("water"));
    job.QueueAmountAndWord(3, QStringLiteral("bottle"));
    job.QueueAmount(21.5);
    EXPECT_EQ(itemsOf(job), QStringList({"2 water 0", "1  3", "2 bottle 0", "0  21.5"}));

    job.ClearQueue();
    EXPECT_TRUE(job.Items().empty());
    job.QueueAmount(1);
    job.SetStop(1);
    EXPECT_TRUE(job.Items().empty());
    EXPECT_EQ(job.StopFlag(), 1);
}

}  // namespace
