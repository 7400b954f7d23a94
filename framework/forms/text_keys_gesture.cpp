/*
 * Tells a Ctrl held on purpose from one that is part of a shortcut. An application-wide event
 * filter keeps the flag chordTyped, and HeldForTextKeys weighs it against the modifiers held when
 * it is asked. Until WatchKeysThatOpenWindows has run, the held modifiers alone decide.
 */
#include "framework/forms/text_keys_gesture.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/core/ui_services.h"

namespace {

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// Remembers whether a key was typed with Ctrl since Ctrl was last pressed or a mouse
// button went down.
class CKeyChordWatch : public QObject {
public:
    bool chordTyped = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        // A key that triggers a shortcut may arrive as ShortcutOverride with no KeyPress after it,
        // so both are watched. Ctrl then P leaves the flag true; pressing Ctrl anew clears it.
        case QEvent::ShortcutOverride: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (isModifierKey(key->key()))
                chordTyped = false;
            else if (key->modifiers().testFlag(Qt::ControlModifier))
                chordTyped = true;
            break;
        }
        case QEvent::MouseButtonPress:
            chordTyped = false;
            break;
        default:
            break;
        }
        return false;
    }
};

CKeyChordWatch* watch = nullptr;

}  // namespace

void WatchKeysThatOpenWindows()
{
    if (watch || !qApp)
        return;
    watch = new CKeyChordWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

bool HeldForTextKeys(Qt::KeyboardModifiers keys)
{
    if ((HeldKeys() & keys) != keys)
        return false;
    return !(watch && watch->chordTyped);
}
