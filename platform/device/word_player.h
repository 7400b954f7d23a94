#pragma once
// What the money-sound thread plays its words through: one sound file at a time, waited
// out, and cut short from another thread when the till stops or closes. The thread makes
// its player on its own thread through the factory in use, so a player's objects live
// where they play. The machine's audio output (CSoundEffectPlayer) is the default; tests
// install a recording player.

#include <QString>
#include <functional>
#include <memory>

// A word is waited out for at most its length plus this much.
inline constexpr int kWordGraceMs = 500;

class CWordPlayer {
public:
    virtual ~CWordPlayer() = default;
    // Plays the file and returns when it has ended, was cut, failed, or ran past its
    // length plus kWordGraceMs. Called on the sound thread only.
    virtual void Play(const QString& file) = 0;
    // From any thread: ends the file now playing at once. A cut while nothing plays is
    // forgotten.
    virtual void Cut() = 0;
};

using WordPlayerFactory = std::function<std::unique_ptr<CWordPlayer>()>;

// The factory that sound threads made from now on use; an empty one puts the machine's
// audio output back.
void SetWordPlayerFactory(WordPlayerFactory factory);
WordPlayerFactory CurrentWordPlayerFactory();
