#pragma once
// Keeps one running copy of the program per user. The first start listens on a local
// socket named after the executable; a later start asks it to come forward and ends.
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

    // True when this is the only running copy; false when another runs (it has then
    // been asked to come forward).
    bool acquire();
    // Marks the running copy ready: from now on a later start brings this window forward.
    void markReady(QWidget* window);
    static QString serverNameFor(const QString& name);

signals:
    void broughtForward();

private:
    void askRunningCopyForward();
    void onNewConnection();
    void bringForward();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_window;
};
