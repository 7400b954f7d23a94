#pragma once
// The record toolbar of the forms: buttons for the commands 510 to 520 with captions in
// the user's language. A click sends the button's command id (commandTriggered).

#include <functional>

class CMFCXToolBar;
class QWidget;

CMFCXToolBar* CreateRecordToolBar(QWidget* parent);
// Enables each button by the answer for its command id.
void EnableRecordButtons(CMFCXToolBar& toolBar, const std::function<bool(int commandId)>& isEnabled);
// Delete, find, previous and next: the record commands a form that keeps one grid or one
// set of lines, with no record to walk or delete, leaves disabled.
bool IsRecordWalkCommand(int commandId);
