#pragma once
// Tells when the user changes what a form shows: typing in an edit or a text box, choosing
// in a list, ticking a box, changing, adding or deleting a grid's row. What the program
// itself writes into the controls tells nothing (a text box's text set by the program
// does; its form loads it before it counts changes).

#include <functional>

class QObject;
class QWidget;

// Watches the controls inside root as they are now; edited runs on each change, for as
// long as context lives.
void WatchUserEdits(QWidget* root, QObject* context, const std::function<void()>& edited);
