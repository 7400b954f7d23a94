#pragma once
// Keeps one running copy of the program per user. The first start takes a lock and
// listens on a local socket, both named after the executable in the user's own runtime
// folder (owner-only, so that no other account can take or block them); a later start
// asks it to come forward and ends.
// The first copy answers only once its main window is marked ready, so a start made
// while the first one is still logging on brings nothing forward.

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceGuard(const QString& name, QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    enum class Start {
        First,          // the only running copy
        AnotherRuns,    // another copy runs and has been asked to come forward
        LockRefused,    // the lock could not be had for another reason (lockPath() says where)
        HeldElsewhere,  // the lock names a copy on another computer (holder()), which cannot be asked
    };
    Start acquire();
    // Marks the running copy ready: from now on a later start brings this window forward.
    void markReady(QWidget* window);
    QString lockPath() const { return m_folder + QLatin1Char('/') + m_name + QStringLiteral(".lock"); }
    // The computer the lock names when acquire() said HeldElsewhere.
    QString holder() const { return m_holder; }

signals:
    void broughtForward();

private:
    void askRunningCopyForward();
    void onNewConnection();
    void bringForward();

    QString socketPath() const { return m_folder + QLatin1Char('/') + m_name + QStringLiteral(".socket"); }

    QString m_name;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_window;
    QString m_holder;
};
