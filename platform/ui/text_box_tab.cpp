/*
 * Sets Tab to move the focus in the multi-line boxes now under root; neither box class derives
 * from the other, hence two searches.
 */
#include "platform/ui/text_box_tab.h"

#include <QPlainTextEdit>
#include <QTextEdit>

void LetTabLeaveTextBoxes(QWidget& root)
{
    for (QPlainTextEdit* box : root.findChildren<QPlainTextEdit*>())
        box->setTabChangesFocus(true);
    for (QTextEdit* box : root.findChildren<QTextEdit*>())
        box->setTabChangesFocus(true);
}
