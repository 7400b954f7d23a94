#pragma once
// The few things a form asks of the machine besides the database: a beep, the clocks,
// which modifier keys are held and which lock keys are on, the screen's size, the file
// dialogs and opening files or programs. Logic and forms reach them only through
// UiServices(), so a test installs scripted ones and every form runs offscreen. The program
// installs the machine's own (platform/ui/widget_services.h) at start; until then the
// clock is the system's and the rest is silent. Messages and questions go through
// message_service.h.

#include <QDateTime>
#include <QRect>
#include <QString>
#include <functional>

class CZDataSource;
class QWidget;

// Which of the keyboard's lock keys are on.
struct LockKeyStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

struct UiServiceSet {
    std::function<void()> beep;
    std::function<QDateTime()> now;  // the local date and time
    // The company database's clock, which every till sharing it reads alike: the
    // program's is DatabaseClockNow (platform/core/database_clock.h).
    std::function<QDateTime(CZDataSource& db)> databaseNow;
    // Waits the milliseconds before going on (the program's screens keep painting).
    std::function<void(int milliseconds)> pause;
    std::function<Qt::KeyboardModifiers()> heldKeys;
    std::function<LockKeyStates()> lockKeys;
    std::function<QRect()> screenGeometry;  // the primary screen's whole area
    // Answers the chosen path, or an empty text when the user cancelled.
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>
        openFileName;
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>
        saveFileName;
    // Opens a file (with the program the desktop gives its kind), a web address or a
    // command line; false when nothing could be started.
    std::function<bool(const QString& target)> openShell;
};

// The services in use.
UiServiceSet& UiServices();
// Makes these the services in use and the ones ResetUiServices() puts back.
void InstallDefaultUiServices(UiServiceSet services);
// Puts the installed defaults back (tests call it when they end).
void ResetUiServices();

// Short forms for the callers.
inline void Beep() { UiServices().beep(); }
inline QDateTime CurrentDateTime() { return UiServices().now(); }
inline QDateTime DatabaseDateTime(CZDataSource& db) { return UiServices().databaseNow(db); }
inline void PauseFor(int milliseconds) { UiServices().pause(milliseconds); }
inline Qt::KeyboardModifiers HeldKeys() { return UiServices().heldKeys(); }
inline LockKeyStates LockKeys() { return UiServices().lockKeys(); }
