/*
 * Turns posted requests into a sequence of recorded words played on a worker thread. Callers
 * append to a locked queue; run() takes one request at a time and breaks an amount down into
 * digit, place and currency words. A counter of stops, copied into each request, lets the worker
 * notice between words that its request has been overtaken.
 */
#include "platform/device/money_sound.h"

#include "platform/device/sound_words.h"

CMoneySoundThread::CMoneySoundThread(const QString& folder, WordPlayerFactory factory, QObject* parent)
    : QThread(parent), m_Folder(folder), m_Factory(factory ? std::move(factory) : CurrentWordPlayerFactory())
{
}

// The thread uses the members of this object, so it has to end before they are destroyed.
CMoneySoundThread::~CMoneySoundThread() { Quit(); }

void CMoneySoundThread::Post(int message, std::unique_ptr<CMoneySoundMsg> msg)
{
    // The lock covers Cut() too: run() clears the pointer under the same lock before its player is
    // destroyed, so the player cannot vanish during the call.
    std::lock_guard<std::mutex> lock(m_Lock);
    if (message == TM_SOUND_STOP || message == TM_SOUND_QUIT) {
        ++m_Stops;
        if (m_Player)
            m_Player->Cut();
    }
    // The count is taken after the increment above, so a request posted after a stop already
    // includes it and will be heard.
    m_Queue.push_back({message, std::move(msg), m_Stops.load()});
    m_Posted.notify_one();
}

void CMoneySoundThread::SayAmount(int kind, double amount)
{
    auto msg = std::make_unique<CMoneySoundMsg>();
    msg->m_Kind = kind;
    msg->m_Amount2 = amount;
    Post(TM_SAY_AMOUNT, std::move(msg));
}

void CMoneySoundThread::Quit()
{
    if (!isRunning())
        return;
    Post(TM_SOUND_QUIT);
    wait();
}

void CMoneySoundThread::run()
{
    const std::unique_ptr<CWordPlayer> player = m_Factory();
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Player = player.get();
    }
    for (Request request = TakeRequest(); request.message != TM_SOUND_QUIT; request = TakeRequest())
        Handle(request);
    // Declared after the player, this lock is released before the player is destroyed, and by then
    // the pointer is null.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Player = nullptr;
}

CMoneySoundThread::Request CMoneySoundThread::TakeRequest()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    // The condition is tested before sleeping, so requests posted before the thread got here are
    // not missed. The lock ends with this function, leaving Post() free while words play.
    m_Posted.wait(lock, [this] { return !m_Queue.empty(); });
    Request request = std::move(m_Queue.front());
    m_Queue.pop_front();
    return request;
}

void CMoneySoundThread::Handle(const Request& request)
{
    m_HandledStops = request.stops;
    const CMoneySoundMsg* msg = request.msg.get();
    if (!msg)
        return;  // TM_SOUND_STOP did its work when it was posted
    switch (request.message) {
    case TM_PLAY_SOUND:
        PlayFile(msg->m_Text1);
        break;
    case TM_SAY_AMOUNT:
        PlayWord(LeadWord(msg->m_Kind));
        SpeakAmount(msg->m_Amount2, true);
        break;
    case TM_SAY_TWO_AMOUNTS:
        if (msg->m_Text1.trimmed().isEmpty())
            break;
        PlayFile(msg->m_Text1);
        SpeakAmount(msg->m_Amount1, false);
        PlayFile(msg->m_Text3);
        SpeakAmount(msg->m_Amount2, true);
        PlayFile(msg->m_Text2);
        break;
    default:
        break;
    }
}

void CMoneySoundThread::PlayFile(const QString& file)
{
    const QString name = file.trimmed();
    // Checked before each word. A request posted at count 0 falls silent once a stop raises the
    // count to 1, even halfway through an amount.
    if (name.isEmpty() || !m_Player || m_Stops.load() != m_HandledStops)
        return;
    m_Player->Play(name);
}

void CMoneySoundThread::PlayWord(const QString& word)
{
    if (!word.isEmpty())
        PlayFile(WordFile(m_Folder, word));
}

void CMoneySoundThread::SpeakAmount(double amount, bool withCurrency)
{
    // The words follow the amount as written with two decimals; a sign is not a digit
    // and is not said.
    const QString written = QString::asprintf("%0.2f", amount);
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? written : written.left(point);
    const QString fraction = point < 0 ? QString() : written.mid(point + 1, 2);
    constexpr qsizetype kBelowMillion = 6;
    // 1234567.50 is split into "1" and "234567", with the million word spoken between them.
    if (whole.size() > kBelowMillion) {
        SpeakDigits(whole.left(whole.size() - kBelowMillion));
        PlayWord(PlaceWord(6));
        whole = whole.right(kBelowMillion);
    }
    SpeakDigits(whole);
    if (withCurrency)
        PlayWord(kWordBaht);
    // For .05 the text "05" is passed on: the zero is silent and the 5 is spoken at place 0.
    if (fraction.toInt() > 0) {
        SpeakDigits(fraction);
        if (withCurrency)
            PlayWord(kWordSatang);
    }
}

void CMoneySoundThread::SpeakDigits(const QString& digits)
{
    // A zero (or any other character) is silent and makes the next digit the first.
    bool afterNonZero = false;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits[i].digitValue();
        const bool spoken = digit >= 1 && digit <= 9;
        // The place counts from the right, starting at 0: in "250" the 2 has place 2 and the 5
        // place 1.
        if (spoken)
            SpeakDigit(int(digits.size() - 1 - i), digit, afterNonZero);
        afterNonZero = spoken;
    }
}

QString CMoneySoundThread::SpeakDigit(int place, int digit, bool afterNonZero)
{
    // Thai has special forms here. In 21 the 2 takes its tens form and the 1 its after-tens form;
    // in 11 the first 1 is dropped and only the place word is heard. In 101 the zero resets
    // afterNonZero, so the last 1 keeps its ordinary word.
    QString word = DigitWord(digit);
    if (place == 1 && digit == 2)
        word = kWordTwoTens;
    else if (place == 1 && digit == 1)
        word.clear();
    else if (place == 0 && digit == 1 && afterNonZero)
        word = kWordOneAfterTens;
    PlayWord(word);
    if (const QString placeWord = PlaceWord(place); !placeWord.isEmpty()) {
        PlayWord(placeWord);
        return placeWord;
    }
    return word;
}
