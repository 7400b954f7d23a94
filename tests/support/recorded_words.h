#pragma once
// The till's spoken words without a sound: a sound folder holding a file for every word
// the till may say, and word players that record the words they are asked to play.
// A word can be held (it plays until it is cut), to see what a stop or a quit cuts.

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/device/word_player.h"

class CMoneySoundThread;

namespace testsupport {

class RecordedWords {
public:
    RecordedWords();
    // Puts the machine's players back when install() made these the default.
    ~RecordedWords();
    RecordedWords(const RecordedWords&) = delete;
    RecordedWords& operator=(const RecordedWords&) = delete;

    QString folder() const { return m_dir.path(); }
    // The file of a word in the folder.
    QString file(const QString& word) const;
    // Players that record here.
    WordPlayerFactory factory() const;
    // Sound threads made from now on record here.
    void install();

    // The words played so far (by file name without ".wav"), in order.
    QStringList words() const;
    QString said() const { return words().join(QLatin1Char(' ')); }
    // Waits until the thread has handled every request posted before this call.
    bool drain(CMoneySoundThread& thread);

    // The next word played holds until it is cut; waitHeld() returns once it plays.
    void holdNextWord();
    bool waitHeld();
    // The held words that were cut.
    int cuts() const;

    struct State;  // shared with the players, which may outlive this object

private:
    QTemporaryDir m_dir;
    std::shared_ptr<State> m_state;
    bool m_installed = false;
};

}  // namespace testsupport
