#pragma once
// Holding Ctrl while a dialog or simple form opens (Ctrl and Shift for a database form)
// shows its bare text keys, for whoever writes the texts. A Ctrl that is part of the key
// which opened the window (Ctrl+P opening the print dialog, Ctrl+F5 a cancel dialog) is
// no such gesture: the window shows its texts.

#include <Qt>

// Watches the keys typed in the program, once; the main window starts it.
void WatchKeysThatOpenWindows();
// Whether the held keys ask for the text keys: all of keys held, and the last key typed
// while they were held not a key of its own.
bool HeldForTextKeys(Qt::KeyboardModifiers keys);
