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

// The answers to the question a form asks when it would leave changes that are not saved.
enum class ChangesAnswer { Save, Discard, Stay };
// Asks whether to save the changes, drop them or stay where they are; a test's changes
// recorder answers instead of the user. With no one to ask the changes are dropped, as
// a yes/no question is answered No.
ChangesAnswer AskSaveChanges(const QString& text);

// Shows a message (the answer is ignored) or asks a question (the answer is the reply).
struct MessagePresenter {
    std::function<void(const QString& text)> show;
    std::function<bool(const QString& text)> ask;
    std::function<ChangesAnswer(const QString& text)> askChanges;
};
void InstallMessagePresenter(MessagePresenter presenter);

using MessageRecorder = std::function<bool(const QString& text)>;
// Installs a recorder (empty function: back to the installed presenter). The recorder's
// answer is the reply to a question; plain messages ignore it.
void SetMessageRecorder(MessageRecorder recorder);

using ChangesRecorder = std::function<ChangesAnswer(const QString& text)>;
// Installs the recorder of the changes question (empty function: back to the presenter).
void SetChangesRecorder(ChangesRecorder recorder);
