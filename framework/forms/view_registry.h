#pragma once
// The factories of the view classes and dialogs the main window opens by class name. Each
// feature's screens library registers the classes it builds.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What a view may ask of the main window that opens it.
struct ViewHost {
    std::function<void(bool show)> showMenuBar;      // the shortcut bar beside the workspace
    std::function<void(int commandId)> sendCommand;  // runs a command as its menu item would
};

// Builds a new view, not yet shown; the caller owns it.
using ViewFactory = std::function<QWidget*(const ViewHost& host)>;

class CViewRegistry {
public:
    // A second registration of a class replaces the first.
    void Register(const QString& className, ViewFactory factory);
    // A new view of the class; nullptr when no factory is registered for it.
    QWidget* Create(const QString& className, const ViewHost& host) const;
    QStringList ClassNames() const { return m_factories.keys(); }

private:
    QHash<QString, ViewFactory> m_factories;
};
