#pragma once
// What a posting run did: how many documents it posted, skipped (and why) and failed,
// the first error, and whether the last voucher header went in.

#include <QString>
#include <QStringList>
#include <vector>

enum class GLSkipReason {
    NoFormat,       // the document names no GL format, or the format has no book
    NotMarked,      // the stock job had not taken the note up when the wait ended
    WaitCancelled,  // the user stopped the wait for the stock job
    Gone,           // the document changed between the selection and its posting
};

// The text key that tells a user why documents were skipped.
const char* GLSkipReasonKey(GLSkipReason reason);

struct CGLSkip {
    QString docNo;
    GLSkipReason reason = GLSkipReason::NoFormat;
};

struct CGLPostResult {
    int posted = 0;  // with NoWrite: documents worked through without writing
    int skipped = 0;
    int failed = 0;
    QString firstError;
    std::vector<CGLSkip> skips;  // one per skipped document, in run order
    // The last voucher header the run wrote went in (false when it wrote none).
    bool lastHeaderWritten = false;
    // The run stopped early because it was cancelled.
    bool cancelled = false;

    void AddSkip(const QString& docNo, GLSkipReason reason);
    void AddFailure(const QString& docNo, const QString& error);
    // Adds the counts of a later run; the first error stays the earliest one and the
    // last header is the later run's when it wrote any.
    void Merge(const CGLPostResult& later);
    bool ok() const { return failed == 0; }
    // How many documents were skipped for this reason.
    int SkipCount(GLSkipReason reason) const;
};
