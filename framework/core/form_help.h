#pragma once
// The help of a form or dialog by its help key: the viewer, or the editor while Ctrl is
// held. The application installs the opener of its help dialogs.

#include <QString>
#include <functional>

using HelpOpener = std::function<void(const QString& helpKey, bool editor)>;
void SetHelpOpener(HelpOpener opener);
// False, and nothing opens, for a key that is empty after trailing blanks are cut.
bool OpenHelp(const QString& helpKey);
