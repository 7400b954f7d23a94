#pragma once
// The chevron of a toolbar too narrow for its buttons. Pressed, it opens a menu of the
// buttons that are not wholly shown, in toolbar order, each with its picture and text,
// greyed when the button is disabled; a toolbar separator becomes a menu separator once
// a hidden button stands before it. Choosing an item runs its command like the button.
// (Qt's own chevron would unfold the toolbar over the forms instead.)

class QMenu;
class QToolBar;

// Adds the toolbar's hidden buttons to the menu; false when every button is shown.
bool FillChevronMenu(const QToolBar& bar, QMenu& menu);
// Makes the toolbar's chevron open that menu below itself.
void UseChevronMenu(QToolBar& bar);
