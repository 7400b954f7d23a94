#pragma once
// The till speaks money amounts aloud in Thai on a thread of its own, so the sale screen
// never waits for a sound. Speech is made of recorded words (sound_words.h) played one
// after the other through a word player (word_player.h) that lives on the thread.
//
// Requests are posted as messages with an owned CMoneySoundMsg and handled in posting
// order. A stop or a quit acts at once: the word playing is cut, and every word of the
// requests posted before it stays unsaid, so closing the screen never waits for a long
// amount. A missing word file or an empty sound folder leaves that word unsaid.

#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/device/word_player.h"

// The messages of the money-sound thread.
inline constexpr int TM_PLAY_SOUND = 0x52D;       // plays the file named by the first text
inline constexpr int TM_SAY_AMOUNT = 0x52E;       // the lead word of the kind, then amount 2 in baht and satang
inline constexpr int TM_SOUND_QUIT = 0x52F;       // cuts any sound and ends the thread
inline constexpr int TM_SAY_TWO_AMOUNTS = 0x530;  // file 1, amount 1 bare, file 3, amount 2 in baht and satang, file 2
inline constexpr int TM_SOUND_STOP = 0x531;       // cuts any sound

// Lead words of TM_SAY_AMOUNT.
enum MoneySoundKind { kSayTotal = 0, kSayReceived = 1, kSayChange = 2 };

// What a message asks for; the thread owns it once posted.
class CMoneySoundMsg {
public:
    virtual ~CMoneySoundMsg() = default;

    QString m_Text1;  // sound file names of TM_PLAY_SOUND and TM_SAY_TWO_AMOUNTS
    QString m_Text2;
    QString m_Text3;
    int m_Kind = -1;  // the lead word of TM_SAY_AMOUNT (MoneySoundKind; another value has none)
    double m_Amount1 = 0.0;
    double m_Amount2 = 0.0;
};

class CMoneySoundThread : public QThread {
    Q_OBJECT
public:
    // Words come from the folder (the till's DU5VirSound) and are played through a player
    // that the factory makes on the thread; by default the one in use (word_player.h).
    explicit CMoneySoundThread(const QString& folder, WordPlayerFactory factory = {}, QObject* parent = nullptr);
    ~CMoneySoundThread() override;

    // Queues the message for the thread. TM_SOUND_STOP and TM_SOUND_QUIT also cut the
    // word playing and silence what was posted before them.
    void Post(int message, std::unique_ptr<CMoneySoundMsg> msg = nullptr);
    // TM_SAY_AMOUNT with the kind and the amount.
    void SayAmount(int kind, double amount);
    // Posts TM_SOUND_QUIT and waits until the thread has ended: at most the one word that
    // was playing.
    void Quit();

protected:
    void run() override;

private:
    struct Request {
        int message = 0;
        std::unique_ptr<CMoneySoundMsg> msg;
        quint64 stops = 0;  // the stops posted before it
    };

    Request TakeRequest();
    void Handle(const Request& request);
    // The words, on the thread; silent once a stop follows the request being handled.
    void PlayFile(const QString& file);
    void PlayWord(const QString& word);
    void SpeakAmount(double amount, bool withCurrency);
    void SpeakDigits(const QString& digits);
    QString SpeakDigit(int place, int digit, bool afterNonZero);

    const QString m_Folder;
    const WordPlayerFactory m_Factory;

    std::mutex m_Lock;  // guards the queue and the player pointer
    std::condition_variable m_Posted;
    std::deque<Request> m_Queue;
    CWordPlayer* m_Player = nullptr;  // made and destroyed by run()
    std::atomic<quint64> m_Stops{0};
    quint64 m_HandledStops = 0;  // the thread's: the stops before the request it handles
};
