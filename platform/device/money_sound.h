#pragma once
// The till speaks money amounts aloud on a thread of its own, so the sale screen never
// waits for a sound. The screen starts it when it opens and stops and joins it before it
// goes. Requests travel to the thread as queued calls; the thread owns everything it is
// handed.
//
// Until the recorded words are played, the thread keeps every request it handled, in
// order, as a line of text (for tests and the debugger).

#include <QMutex>
#include <QStringList>
#include <QThread>

// Lead words of SayAmount.
enum MoneySoundKind { kSayTotal = 0, kSayReceived = 1, kSayChange = 2 };

class CMoneySoundThread : public QThread {
    Q_OBJECT
public:
    explicit CMoneySoundThread(QObject* parent = nullptr);
    ~CMoneySoundThread() override;

    // Plays the named sound file.
    void PlaySound(const QString& file);
    // Says the lead word of the kind (none for another kind) and the amount in baht and satang.
    void SayAmount(int kind, double amount);
    // Stops any sound now playing.
    void StopSound();
    // Stops any sound, ends the thread's loop and waits until the thread has ended.
    void Quit();

    QStringList Handled() const;

private:
    void Post(const QString& request);
    void Handle(const QString& request);

    QObject* m_Receiver = nullptr;  // lives on the thread; requests are queued to it
    mutable QMutex m_Lock;
    QStringList m_Handled;
};
