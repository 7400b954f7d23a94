/*
 * Holds one program-wide set of replaceable functions for the clock, keys, screen, beep and file
 * dialogs. The first UiServices() call fills it with the real ones; a caller that assigns to the
 * returned reference changes what later calls reach.
 */
#include "ui_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

UiServiceSet RealUiServices()
{
    UiServiceSet s;
    s.beep = [] { QApplication::beep(); };
    s.now = [] { return QDateTime::currentDateTime(); };
    s.heldKeys = [] { return QGuiApplication::queryKeyboardModifiers(); };
    s.screenGeometry = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the callers still get a valid rectangle to size windows by.
        return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    };
    s.openFileName = [](QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
    s.saveFileName = [](QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    };
    return s;
}

UiServiceSet& UiServices()
{
    static UiServiceSet services = RealUiServices();
    return services;
}

// Assigns into the same object, so references taken earlier stay good and see the real services
// again.
void ResetUiServices() { UiServices() = RealUiServices(); }
