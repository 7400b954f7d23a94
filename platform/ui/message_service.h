#pragma once
// Messages to the user go through here so that tests can record them instead of
// opening a box on the screen.

#include <QString>
#include <functional>

void ShowMessage(const QString& text);
// Asks a yes/no question; a test's recorder answers instead of the user.
bool AskYesNo(const QString& text);

using MessageRecorder = std::function<bool(const QString& text)>;
// Installs a recorder (empty function: back to real message boxes). The recorder's
// answer is the reply to a question; plain messages ignore it.
void SetMessageRecorder(MessageRecorder recorder);
