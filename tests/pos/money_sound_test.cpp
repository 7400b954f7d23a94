// The money-sound thread handles its requests in order on its own thread and has ended
// when Quit returns.

#include <gtest/gtest.h>

#include "platform/device/money_sound.h"

namespace {

TEST(MoneySoundThreadTest, HandlesRequestsInOrderAndEndsOnQuit)
{
    CMoneySoundThread sound;
    sound.start();
    sound.SayAmount(kSayReceived, 500.0);
    sound.SayAmount(kSayChange, 137.25);
    sound.PlaySound("welcome");
    sound.StopSound();
    sound.Quit();
    EXPECT_TRUE(sound.isFinished());
    EXPECT_EQ(sound.Handled(), QStringList({"say 1 500.00", "say 2 137.25", "play welcome", "stop", "quit"}));
    sound.Quit();  // once ended, nothing more to stop
}

}  // namespace
