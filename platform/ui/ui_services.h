#pragma once
// The few things a form asks of the machine besides the database: a beep, the clock,
// which modifier keys are held, the screen's size and the file dialogs. Forms reach them
// only through UiServices(), so a test installs scripted ones and every form runs
// offscreen. Messages and questions go through message_service.h.

#include <QDateTime>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

struct UiServiceSet {
    std::function<void()> beep;
    std::function<QDateTime()> now;              // the local date and time
    std::function<Qt::KeyboardModifiers()> heldKeys;
    std::function<QRect()> screenGeometry;       // the primary screen's whole area
    // Answers the chosen path, or an empty text when the user cancelled.
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter)> openFileName;
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter)> saveFileName;
};

// The services in use: the real ones until a test installs its own.
UiServiceSet& UiServices();
// The real services of the machine.
UiServiceSet RealUiServices();
// Puts the real services back (tests call it when they end).
void ResetUiServices();

// Short forms for the callers.
inline void Beep() { UiServices().beep(); }
inline QDateTime CurrentDateTime() { return UiServices().now(); }
inline Qt::KeyboardModifiers HeldKeys() { return UiServices().heldKeys(); }
