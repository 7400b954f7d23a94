#pragma once
// The one rule of Tab in a form's multi-line text boxes (an address, a remark): Tab and
// Shift+Tab move to the next or the previous field, as from every other field, and never
// type a tab character, which no printed address or remark shows. The form and dialog
// bases apply it to every box they hold as they first show.

class QWidget;

void LetTabLeaveTextBoxes(QWidget& root);
