#pragma once
// The word player of the machine's audio output (QSoundEffect). Made on the sound thread
// and used there; Cut may come from any thread. Without an audio output, or when a file
// cannot be played, the word is silent and the player logs one line for its whole life,
// so a till without sound sells on quietly.

#include <QObject>
#include <QString>
#include <atomic>
#include <optional>

#include "platform/device/word_player.h"

class QEventLoop;

// How long a PCM WAV file plays, from its header; nothing when the file is not one.
std::optional<int> WavPlayingTimeMs(const QString& file);

class CSoundEffectPlayer : public CWordPlayer {
public:
    CSoundEffectPlayer();
    ~CSoundEffectPlayer() override;

    void Play(const QString& file) override;
    void Cut() override;

private:
    void GoSilent(const QString& why);

    QObject m_Context;  // on the sound thread: cuts are queued to it
    QEventLoop* m_Waiting = nullptr;
    std::atomic<quint64> m_Playing{0};  // the word now playing, 0 while none
    quint64 m_Words = 0;
    bool m_Logged = false;
};
