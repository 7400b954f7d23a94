#pragma once
// The wait of a till's goods return for the stock job: a note's voucher carries its costs
// only once the stock job has taken the note up and set its GLStartPosting mark.
//
// WaitForGLStart looks at the mark first, then lets the waiter pause (about a second)
// before each further look, at most maxLooks looks. The waiter decides how to pause: the
// program shows a progress with Cancel, a headless run sleeps, tests script it. The
// stock job calls WakeGLStartWaiters after it commits a note's mark, so a pausing waiter
// looks again at once.

#include <QString>
#include <cstdint>
#include <functional>

class CZDataSource;

class CGLStartWaiter {
public:
    virtual ~CGLStartWaiter() = default;
    // Pauses before look number `look` (2..maxLooks). False when the user cancelled.
    virtual bool Pause(int look, int maxLooks) = 0;
};

enum class GLStartWait { Marked, NotMarked, Cancelled };

constexpr int kGLStartMaxLooks = 60;

// Reads "select glstartposting from kxcreditnote" for the note (POS notes only when
// posOnly) until it is non-zero.
GLStartWait WaitForGLStart(CZDataSource& db, const QString& docNo, bool posOnly, CGLStartWaiter& waiter,
                           int maxLooks = kGLStartMaxLooks);

// Called by the stock job after it committed a note's mark: pausing waiters end their
// pause and look again.
void WakeGLStartWaiters();
// How many wakes there have been so far; a waiter keeps the count it saw last.
std::uint64_t GLStartWakeCount();
// Waits until the wake count differs from `seen` or the time is up; true when woken.
bool WaitForGLStartWake(std::uint64_t seen, int milliseconds);

// Pauses by sleeping up to a second, ended early by a wake; never cancelled. The engine's
// waiter when none is given (a run without a window).
class CGLStartSleepWaiter : public CGLStartWaiter {
public:
    bool Pause(int look, int maxLooks) override;
};

// A waiter that never sleeps: each pause runs the script (which may set the mark, or
// answer false to stand for the user's Cancel) and is counted.
class CGLStartScriptedWaiter : public CGLStartWaiter {
public:
    using Script = std::function<bool(int look)>;
    explicit CGLStartScriptedWaiter(Script script = {}) : m_script(std::move(script)) {}
    bool Pause(int look, int maxLooks) override;
    int pauses() const { return m_pauses; }

private:
    Script m_script;
    int m_pauses = 0;
};
