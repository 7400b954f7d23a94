#pragma once
// Messages to the user go through here so that tests can record them instead of
// opening a box on the screen. The program installs the message boxes
// (platform/ui/widget_services.h) at start; with none installed a message goes to the
// log and a question is answered No.

#include <QString>
#include <functional>

void ShowMessage(const QString& text);
// Asks a yes/no question; a test's recorder answers instead of the user.
bool AskYesNo(const QString& text);

// Shows a message (the answer is ignored) or asks a question (the answer is the reply).
struct MessagePresenter {
    std::function<void(const QString& text)> show;
    std::function<bool(const QString& text)> ask;
};
void InstallMessagePresenter(MessagePresenter presenter);

using MessageRecorder = std::function<bool(const QString& text)>;
// Installs a recorder (empty function: back to the installed presenter). The recorder's
// answer is the reply to a question; plain messages ignore it.
void SetMessageRecorder(MessageRecorder recorder);
