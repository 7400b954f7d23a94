#pragma once
// The columns a list shows, written as callers pass them: entries "caption,field,width"
// joined by "^", e.g. "CODE_ID$Code,Code,50^NAME_DESCRIPTION$Name/Description,Name,200".
// A caption written "KEY$default" shows the key's text in the user's language (UiText).
// A field "X" stands for the entry text itself in lists that are not read from a query.

#include <QList>
#include <QString>

struct ListColumn {
    QString caption;
    QString field;
    int width = 100;  // pixels
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The alignment of a stored column number: 1 centred, 2 right (amounts), anything else left.
Qt::Alignment AlignmentOf(int value);

// Entries without a field are skipped; a missing or unreadable width counts as 100.
QList<ListColumn> ParseListColumns(const QString& description);
