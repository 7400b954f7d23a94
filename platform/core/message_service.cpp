#include "platform/core/message_service.h"

#include <QtGlobal>

namespace {
MessageRecorder& recorder()
{
    static MessageRecorder instance;
    return instance;
}

MessagePresenter& presenter()
{
    static MessagePresenter instance{[](const QString& text) { qWarning("%s", qUtf8Printable(text)); },
                                     [](const QString& text) {
                                         qWarning("%s (answered No: no one to ask)", qUtf8Printable(text));
                                         return false;
                                     }};
    return instance;
}
}  // namespace

void InstallMessagePresenter(MessagePresenter p) { presenter() = std::move(p); }

void SetMessageRecorder(MessageRecorder r) { recorder() = std::move(r); }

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
