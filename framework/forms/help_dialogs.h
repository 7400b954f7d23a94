#pragma once
// The help command of every window (F1, Ctrl+F1, the Help button): the help viewer of the
// window's key, or the help editor while Ctrl is held.

#include <QDialog>
#include <functional>

// Runs a modal dialog and answers its result; the program's runs exec(), tests script it.
using HelpDialogRunner = std::function<int(QDialog& dialog)>;

// Makes the help command open CDlgHelpView or CDlgHelpEdit, without parent, each run
// through runner (exec() when none) and destroyed when it returns.
void InstallHelpDialogs(HelpDialogRunner runner = {});
