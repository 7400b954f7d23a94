/*
 * Puts a text before the user in a message box or a yes/no question over the active window. An
 * installed recorder is handed the text instead, and its result answers the question.
 */
#include "message_service.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageRecorder& recorder()
{
    // Built on the first call, so installing a recorder does not depend on the order of static
    // initialisation.
    static MessageRecorder instance;
    return instance;
}

QWidget* dialogParent() { return QApplication::activeWindow(); }
}  // namespace

void SetMessageRecorder(MessageRecorder r) { recorder() = std::move(r); }

void ShowMessage(const QString& text)
{
    if (recorder()) {
        recorder()(text);
        return;
    }
    QMessageBox::information(dialogParent(), QApplication::applicationDisplayName(), text);
}

bool AskYesNo(const QString& text)
{
    if (recorder())
        return recorder()(text);
    return QMessageBox::question(dialogParent(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
