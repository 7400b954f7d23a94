#pragma once
// For tests that walk the program's screens: a dialog a screen runs on its own (the till's
// question about its shift as it opens or closes) is answered Cancel at the first turn of
// its event loop. A timer of no interval looks at every turn, so no screen waits on the
// clock for its answer. Header only: the support library does not link the application.

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace testsupport {

class ModalDialogsRejected {
public:
    ModalDialogsRejected()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};

}  // namespace testsupport
