/*
 * Sends each message or question to a test's recorder when one is set, else to the installed
 * presenter. Recorders and presenter are shared by the whole process and kept without a lock.
 */
#include "platform/core/message_service.h"

#include <QtGlobal>

namespace {
MessageRecorder& recorder()
{
    // Built on the first call, so a recorder may be set even while other static objects are being
    // made.
    static MessageRecorder instance;
    return instance;
}

ChangesRecorder& changesRecorder()
{
    static ChangesRecorder instance;
    return instance;
}

MessagePresenter& presenter()
{
    static MessagePresenter instance{[](const QString& text) { qWarning("%s", qUtf8Printable(text)); },
                                     [](const QString& text) {
                                         qWarning("%s (answered No: no one to ask)", qUtf8Printable(text));
                                         return false;
                                     },
                                     [](const QString& text) {
                                         qWarning("%s (changes dropped: no one to ask)", qUtf8Printable(text));
                                         return ChangesAnswer::Discard;
                                     }};
    return instance;
}
}  // namespace

// Replaces the presenter as a whole. Only askChanges is carried over from the one before; show and
// ask must be set, as calling an empty std::function throws.
void InstallMessagePresenter(MessagePresenter p)
{
    // A presenter that cannot ask about changes (the tool modes) keeps the default answer.
    if (!p.askChanges)
        p.askChanges = presenter().askChanges;
    presenter() = std::move(p);
}

void SetMessageRecorder(MessageRecorder r) { recorder() = std::move(r); }

void SetChangesRecorder(ChangesRecorder r) { changesRecorder() = std::move(r); }

void ShowMessage(const QString& text)
{
    if (recorder()) {
        recorder()(text);
        return;
    }
    presenter().show(text);
}

bool AskYesNo(const QString& text)
{
    if (recorder())
        return recorder()(text);
    return presenter().ask(text);
}

// Has a recorder of its own: a test that set only SetMessageRecorder still gets the presenter's
// answer here.
ChangesAnswer AskSaveChanges(const QString& text)
{
    if (changesRecorder())
        return changesRecorder()(text);
    return presenter().askChanges(text);
}
