/*
 * Collects what a posting run did, document by document, and joins the results of successive runs.
 * AddSkip and Merge keep skips and skipped in step, so SkipCount can count reasons from the list.
 */
#include "posting/gl/gl_result.h"

const char* GLSkipReasonKey(GLSkipReason reason)
{
    switch (reason) {
    case GLSkipReason::NoFormat:
        return "GL_SKIP_NO_FORMAT";
    case GLSkipReason::NotMarked:
        return "GL_SKIP_NOT_MARKED";
    case GLSkipReason::WaitCancelled:
        return "GL_SKIP_WAIT_CANCELLED";
    case GLSkipReason::Gone:
        return "GL_SKIP_GONE";
    }
    return "GL_SKIP_NO_FORMAT";
}

void CGLPostResult::AddSkip(const QString& docNo, GLSkipReason reason)
{
    ++skipped;
    skips.push_back({docNo, reason});
}

void CGLPostResult::AddFailure(const QString& docNo, const QString& error)
{
    ++failed;
    // Later errors only raise the count. A failure tied to no document keeps its bare error text.
    if (firstError.isEmpty())
        firstError = docNo.isEmpty() ? error : QStringLiteral("%1: %2").arg(docNo, error);
}

void CGLPostResult::Merge(const CGLPostResult& later)
{
    posted += later.posted;
    skipped += later.skipped;
    failed += later.failed;
    if (firstError.isEmpty())
        firstError = later.firstError;
    skips.insert(skips.end(), later.skips.begin(), later.skips.end());
    // A later run that only skipped wrote no header, so the earlier answer stands.
    if (later.posted > 0 || later.failed > 0)
        lastHeaderWritten = later.lastHeaderWritten;
    cancelled = cancelled || later.cancelled;
}

int CGLPostResult::SkipCount(GLSkipReason reason) const
{
    int count = 0;
    for (const CGLSkip& skip : skips)
        count += skip.reason == reason ? 1 : 0;
    return count;
}
