#pragma once
// What a posting run of till bills reports and what it asks of its window: progress
// after each bill, a cancel asked between bills, and the list of bills without cost.

#include <QString>
#include <QStringList>
#include <functional>

struct CPosPostHooks {
    std::function<void(int done, int total)> step;
    std::function<bool()> cancelled;
    // Rows of the list dialog, cells separated by tabs, under its caption, a note that says
    // what the list means and what to do, its titles and widths.
    std::function<void(const QString& caption, const QString& note, const QString& titles, const QString& widths,
                       const QStringList& rows)>
        showList;
};

struct CPosPostCounts {
    int posted = 0;
    int skipped = 0;  // unbalanced bills the user chose not to post
    int failed = 0;   // bills whose write was refused and rolled back
    QString firstError;
    bool stopped = false;    // a check stopped the run before any bill was written
    bool cancelled = false;  // the user cancelled between bills
};
