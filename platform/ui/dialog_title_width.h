#pragma once
// A dialog is at least as wide as its title needs, so the window manager does not cut it
// to "…": a small dialog with a long title (log-on, a till's log-in) grows when it is
// shown or its title grows, never beyond the screen.

class QWidget;

// The width the window's title asks: its text as the window manager shows it (followed by
// the program's name) with room for the icon and the title buttons.
int TitleWidth(const QWidget& window);
// From now on every dialog of the program is widened to its title as it is shown, and
// again when its title grows while it is shown.
void KeepDialogsAsWideAsTheirTitles();
