// The money-sound thread says amounts word by word from the sound folder, in the order
// of its requests; a stop or a quit cuts the word playing and leaves the rest unsaid.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/device/money_sound.h"
#include "platform/device/sound_words.h"
#include "support/recorded_words.h"

namespace {

using testsupport::RecordedWords;

// A thread that records into the words, started.
std::unique_ptr<CMoneySoundThread> startThread(const RecordedWords& words, const QString& folder)
{
    // The thread records through a factory taken from the words, so callers declare the words
    // first; locals are destroyed in reverse order and the thread goes before them.
    auto thread = std::make_unique<CMoneySoundThread>(folder, words.factory());
    thread->start();
    return thread;
}

TEST(MoneySoundThreadTest, SaysTheLeadWordAndTheAmountInBahtAndSatang)
{
    struct Case {
        int kind;
        double amount;
        const char* said;
    };
    // A final one is เอ็ด after a ten but stays หนึ่ง after a bare hundred or million: 11 ends in
    // เอ็ด, 101 does not. Millions are read as a number of their own, so 21000011 is 21, ล้าน,
    // then 11. บาท is said even when there are no whole baht, as for 0.75. 1234567.89 has no exact
    // binary form, so that case also holds the satang at 89 rather than 88.
    const Case cases[] = {
        {-1, 1, "หนึ่ง บาท"},
        {-1, 11, "สิบ เอ็ด บาท"},
        {-1, 21, "ยี่ สิบ เอ็ด บาท"},
        {-1, 101, "หนึ่ง ร้อย หนึ่ง บาท"},
        {-1, 1000001, "หนึ่ง ล้าน หนึ่ง บาท"},
        {-1, 25.50, "ยี่ สิบ ห้า บาท ห้า สิบ สตางค์"},
        {-1, 0.75, "บาท เจ็ด สิบ ห้า สตางค์"},
        {-1, 1234567.89, "หนึ่ง ล้าน สอง แสน สาม หมื่น สี่ พัน ห้า ร้อย หก สิบ เจ็ด บาท แปด สิบ เก้า สตางค์"},
        {-1, 10, "สิบ บาท"},
        {-1, 20, "ยี่ สิบ บาท"},
        {-1, 100, "หนึ่ง ร้อย บาท"},
        {-1, 1000000, "หนึ่ง ล้าน บาท"},
        {-1, 21000011, "ยี่ สิบ เอ็ด ล้าน สิบ เอ็ด บาท"},
        {-1, 0.01, "บาท หนึ่ง สตางค์"},
        {-1, 0, "บาท"},
        {-1, -25.5, "ยี่ สิบ ห้า บาท ห้า สิบ สตางค์"},  // the sign is not said
        {kSayTotal, 7, "รวมเงิน เจ็ด บาท"},
        {kSayReceived, 500, "รับเงิน ห้า ร้อย บาท"},
        {kSayChange, 0.25, "เงินทอน บาท ยี่ สิบ ห้า สตางค์"},
        {5, 3, "สาม บาท"},  // no lead word of its own
    };
    for (const Case& c : cases) {
        RecordedWords words;
        auto thread = startThread(words, words.folder());
        thread->SayAmount(c.kind, c.amount);
        // What was said is compared only once the thread has worked off its requests; before that
        // the list could still be growing.
        ASSERT_TRUE(words.drain(*thread));
        EXPECT_EQ(words.said().toStdString(), c.said) << c.kind << " " << c.amount;
    }
}

TEST(MoneySoundThreadTest, PlaysFilesAndTwoAmountsInTheirOrder)
{
    RecordedWords words;
    auto thread = startThread(words, words.folder());

    // The fields are not said in their numbered order: file 1, amount 1, file 3, amount 2, file 2.
    // Amount 1 is a bare number, so 21 has no บาท after it, while 3.5 is said with baht and
    // satang. The last บาท in the expected text comes from the TM_PLAY_SOUND request.
    auto two = std::make_unique<CMoneySoundMsg>();
    two->m_Text1 = words.file(QStringLiteral("รวมเงิน"));
    two->m_Text2 = words.file(QStringLiteral("เงินทอน"));
    two->m_Text3 = words.file(QStringLiteral("รับเงิน"));
    two->m_Amount1 = 21;
    two->m_Amount2 = 3.5;
    thread->Post(TM_SAY_TWO_AMOUNTS, std::move(two));
    auto withoutFirst = std::make_unique<CMoneySoundMsg>();  // nothing at all without file 1
    withoutFirst->m_Text2 = words.file(QStringLiteral("เงินทอน"));
    withoutFirst->m_Amount1 = 9;
    thread->Post(TM_SAY_TWO_AMOUNTS, std::move(withoutFirst));
    auto play = std::make_unique<CMoneySoundMsg>();
    play->m_Text1 = QStringLiteral("  %1 ").arg(words.file(QStringLiteral("บาท")));  // the name is trimmed
    thread->Post(TM_PLAY_SOUND, std::move(play));
    thread->Post(TM_SAY_AMOUNT);  // no message object: nothing to say

    ASSERT_TRUE(words.drain(*thread));
    EXPECT_EQ(words.said().toStdString(), "รวมเงิน ยี่ สิบ เอ็ด รับเงิน สาม บาท ห้า สิบ สตางค์ เงินทอน บาท");
}

TEST(MoneySoundThreadTest, AMissingWordOrAnEmptyFolderIsSilent)
{
    RecordedWords words;
    // 25 is said as ยี่ สิบ ห้า บาท; with the file for ห้า gone only that word drops out, and the
    // rest of the amount goes on.
    ASSERT_TRUE(QFile::remove(words.file(QStringLiteral("ห้า"))));
    auto thread = startThread(words, words.folder());
    thread->SayAmount(kSayReceived, 25);
    ASSERT_TRUE(words.drain(*thread));
    EXPECT_EQ(words.said().toStdString(), "รับเงิน ยี่ สิบ บาท");

    QTemporaryDir empty;
    for (const QString& folder : {QString(), empty.path()}) {
        RecordedWords silent;
        auto quiet = startThread(silent, folder);
        quiet->SayAmount(kSayChange, 1234567.89);
        ASSERT_TRUE(silent.drain(*quiet));
        EXPECT_EQ(silent.words(), QStringList()) << folder.toStdString();
    }
}

TEST(MoneySoundThreadTest, AStopCutsTheWordPlayingAndSilencesWhatWasPostedBefore)
{
    RecordedWords words;
    auto thread = startThread(words, words.folder());
    // Holding the lead word fixes the moment of the stop: the first amount is under way and the
    // second still waits. Without it the thread might have said both before the stop was posted.
    words.holdNextWord();
    thread->SayAmount(kSayReceived, 1234567.89);
    thread->SayAmount(kSayChange, 99);
    ASSERT_TRUE(words.waitHeld());

    thread->Post(TM_SOUND_STOP);
    thread->SayAmount(5, 1);  // after the stop: said
    ASSERT_TRUE(words.drain(*thread));
    EXPECT_EQ(words.cuts(), 1);
    // The cut word รับเงิน still counts as said because it had started. The remaining words come
    // from the request posted after the stop.
    EXPECT_EQ(words.said().toStdString(), "รับเงิน หนึ่ง บาท");
}

TEST(MoneySoundThreadTest, QuitDuringALongAmountEndsTheThreadWithinOneWord)
{
    RecordedWords words;
    auto thread = startThread(words, words.folder());
    words.holdNextWord();
    thread->SayAmount(kSayReceived, 1234567.89);
    ASSERT_TRUE(words.waitHeld());

    thread->Quit();
    // This is asked straight after Quit, so Quit has to return only when the thread has ended.
    EXPECT_TRUE(thread->isFinished());
    EXPECT_EQ(words.cuts(), 1);
    EXPECT_EQ(words.words(), QStringList{QStringLiteral("รับเงิน")});
    thread->Quit();  // once ended, nothing more to stop

    CMoneySoundThread neverStarted(words.folder(), words.factory());  // goes without waiting
}

TEST(MoneySoundWordsTest, TheMadeWordsAreTheWordsTheTillSays)
{
    QFile list(QStringLiteral(POS_SOUND_WORDS_LIST));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList listed = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList said = MoneySoundWords();
    // The amounts tested above use 22 different words: nine digits, เอ็ด, ยี่, six place words
    // from สิบ to ล้าน, บาท, สตางค์ and three lead words. The fixed count also notices a word
    // added to or dropped from both lists at once.
    EXPECT_EQ(said.size(), 22);
    listed.sort();
    said.sort();
    EXPECT_EQ(listed, said);
}

}  // namespace
