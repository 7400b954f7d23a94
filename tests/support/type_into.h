#pragma once
// Typing into a form's field as a user does: the cursor goes in, what the field held goes,
// the text is typed key by key (Qt Test types only Latin letters; Thai is put in as a paste
// would), and, unless the test goes on from inside the field, Tab leaves it.
// Header only: the test programs that use it link the widgets, the support library does not.

#include <QLineEdit>
#include <QTest>

#include "platform/ui/merge_edit.h"

namespace testsupport {

enum class AfterTyping { LeaveByTab, StayInField };

inline void TypeInto(CKMergeEdit* field, const QString& text, AfterTyping after = AfterTyping::LeaveByTab)
{
    auto* line = field->findChild<QLineEdit*>();
    line->setFocus();
    line->clear();
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin)
        QTest::keyClicks(line, text);
    else
        line->insert(text);
    if (after == AfterTyping::LeaveByTab)
        QTest::keyClick(line, Qt::Key_Tab);
}

}  // namespace testsupport
