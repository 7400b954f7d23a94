#include "recorded_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/device/money_sound.h"
#include "platform/device/sound_words.h"

namespace testsupport {

namespace {

// Long enough for any word the thread plays before a test goes on; a test that waits
// this long has failed anyway.
constexpr std::chrono::minutes kPatience{10};

const QString kDrainMark = QStringLiteral("drained");

}  // namespace

struct RecordedWords::State {
    mutable std::mutex lock;
    std::condition_variable changed;
    QStringList words;
    bool holdNext = false;
    bool holding = false;
    bool cut = false;
    int cuts = 0;
};

namespace {

class RecordingPlayer : public CWordPlayer {
public:
    explicit RecordingPlayer(std::shared_ptr<RecordedWords::State> state) : m_state(std::move(state)) {}

    void Play(const QString& file) override
    {
        auto& s = *m_state;
        std::unique_lock<std::mutex> lock(s.lock);
        s.words << QFileInfo(file).completeBaseName();
        if (s.holdNext) {
            s.holdNext = false;
            s.holding = true;
            s.cut = false;
            s.changed.notify_all();
            s.changed.wait_for(lock, kPatience, [&s] { return s.cut; });
            s.holding = false;
        }
        s.changed.notify_all();
    }

    void Cut() override
    {
        auto& s = *m_state;
        std::lock_guard<std::mutex> lock(s.lock);
        if (s.holding && !s.cut) {
            s.cut = true;
            ++s.cuts;
            s.changed.notify_all();
        }
    }

private:
    std::shared_ptr<RecordedWords::State> m_state;
};

}  // namespace

RecordedWords::RecordedWords() : m_state(std::make_shared<State>())
{
    QStringList words = MoneySoundWords();
    words << kDrainMark;
    for (const QString& word : words) {
        QFile wav(file(word));
        if (wav.open(QIODevice::WriteOnly))
            wav.write("RIFF");
    }
}

RecordedWords::~RecordedWords()
{
    if (m_installed)
        SetWordPlayerFactory({});
}

QString RecordedWords::file(const QString& word) const { return m_dir.filePath(word + QStringLiteral(".wav")); }

WordPlayerFactory RecordedWords::factory() const
{
    return [state = m_state] { return std::make_unique<RecordingPlayer>(state); };
}

void RecordedWords::install()
{
    SetWordPlayerFactory(factory());
    m_installed = true;
}

QStringList RecordedWords::words() const
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->words;
}

bool RecordedWords::drain(CMoneySoundThread& thread)
{
    auto mark = std::make_unique<CMoneySoundMsg>();
    mark->m_Text1 = file(kDrainMark);
    thread.Post(TM_PLAY_SOUND, std::move(mark));
    std::unique_lock<std::mutex> lock(m_state->lock);
    const bool drained =
        m_state->changed.wait_for(lock, kPatience, [this] { return m_state->words.contains(kDrainMark); });
    m_state->words.removeAll(kDrainMark);
    return drained;
}

void RecordedWords::holdNextWord()
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->holdNext = true;
}

bool RecordedWords::waitHeld()
{
    std::unique_lock<std::mutex> lock(m_state->lock);
    return m_state->changed.wait_for(lock, kPatience, [this] { return m_state->holding; });
}

int RecordedWords::cuts() const
{
    std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->cuts;
}

}  // namespace testsupport
