/*
 * Keeps two sets of services, the defaults and the ones in use. The set in use starts as a copy,
 * so replacing one of its functions leaves the defaults alone; installing replaces both sets, and
 * resetting copies the defaults back.
 */
#include "platform/core/ui_services.h"

#include <QThread>

namespace {
constexpr QRect kNoScreen(0, 0, 1024, 768);

UiServiceSet SilentServices()
{
    UiServiceSet s;
    s.beep = [] {};
    s.now = [] { return QDateTime::currentDateTime(); };
    // Until the program installs its own, the database's clock is the machine's too, as
    // a test scripts it.
    s.databaseNow = [](CZDataSource&) { return CurrentDateTime(); };
    // A negative wait counts as none; cast to unsigned it would become a very long sleep.
    s.pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(qMax(0, milliseconds))); };
    s.heldKeys = [] { return Qt::KeyboardModifiers(); };
    s.lockKeys = [] { return LockKeyStates(); };
    s.screenGeometry = [] { return kNoScreen; };
    s.openFileName = [](QWidget*, const QString&, const QString&, const QString&) { return QString(); };
    s.saveFileName = s.openFileName;
    s.openShell = [](const QString&) { return false; };
    return s;
}

UiServiceSet& Defaults()
{
    static UiServiceSet services = SilentServices();
    return services;
}
}  // namespace

UiServiceSet& UiServices()
{
    static UiServiceSet services = Defaults();
    return services;
}

void InstallDefaultUiServices(UiServiceSet services)
{
    Defaults() = std::move(services);
    // Copied from Defaults(), because services has already been moved from.
    UiServices() = Defaults();
}

void ResetUiServices() { UiServices() = Defaults(); }
