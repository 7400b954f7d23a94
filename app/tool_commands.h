#pragma once
// The tool commands the main window runs itself once their checks passed: the six fonts,
// creating a company file or a company database, and changing the company.

#include <functional>

class QDialog;

struct ToolCommandHooks {
    // Runs a dialog modally and answers its result; empty: exec(). Tests pass a script.
    std::function<int(QDialog& dialog)> runDialog;
    std::function<bool()> changeCompany;
};

// Runs the command when it is one of these; false for any other.
bool RunToolCommand(int id, const ToolCommandHooks& hooks);
