#pragma once
// Qt's own file dialog writes each file's date in the machine's format: its model asks the
// system's locale, which neither QLocale::setDefault nor the dialog's locale changes, so a
// Thai screen showed English month names. The program's file dialogs write the dates as
// its own date fields do instead.

#include <functional>

class QFileDialog;

// The dialog's date column shows dd/mm/yyyy HH:MM:SS in the year type yearType() answers
// when the list is painted.
void ShowProgramDates(QFileDialog& dialog, std::function<int()> yearType);
