#pragma once
// Where a posting run reports its progress: the main window's status bar in the program,
// nothing in a headless run. Cancelled() is asked between documents: a run stops before
// the next document, never inside one.

#include <QString>

class CGLProgressSink {
public:
    virtual ~CGLProgressSink() = default;
    // A run starts: the title ("Post GL") and how many documents it will work through.
    virtual void Begin(const QString& title, int documents) = 0;
    // The text beside the bar ("37% PostGL" while a document's format lines are worked).
    virtual void SetText(const QString& text) = 0;
    // One document done (posted, skipped or failed).
    virtual void Step() = 0;
    virtual void End() = 0;
    virtual bool Cancelled() const { return false; }
};
