#include "single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QWidget>

namespace {
constexpr int kConnectTimeoutMs = 1000;
const QByteArray kRaiseRequest = "raise\n";

// The user's runtime folder, which only its owner can write in. Qt refuses one that is
// not the user's alone (another account may have made it first in a shared folder); a
// folder in the user's home, made owner-only, stands in then.
QString ownRuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/runtime");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_folder(ownRuntimeFolder())
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server)
        m_server->close();
}

SingleInstanceGuard::Start SingleInstanceGuard::acquire()
{
    // The lock decides who is first, even for two starts at the same moment; a lock
    // left by a copy that crashed is taken over.
    m_lock = std::make_unique<QLockFile>(lockPath());
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() != QLockFile::LockFailedError)
            return Start::LockRefused;
        // A copy on another computer sharing this folder can neither be asked forward nor
        // be known to have ended.
        qint64 pid = 0;
        QString host;
        QString application;
        if (m_lock->getLockInfo(&pid, &host, &application) && !host.isEmpty() && host != QSysInfo::machineHostName()) {
            m_holder = host;
            return Start::HeldElsewhere;
        }
        askRunningCopyForward();
        return Start::AnotherRuns;
    }
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::onNewConnection);
    m_server->listen(socketPath());
    return Start::First;
}

void SingleInstanceGuard::askRunningCopyForward()
{
    QLocalSocket probe;
    probe.connectToServer(socketPath());
    if (!probe.waitForConnected(kConnectTimeoutMs))
        return;
    probe.write(kRaiseRequest);
    probe.waitForBytesWritten(kConnectTimeoutMs);
    probe.disconnectFromServer();
}

void SingleInstanceGuard::markReady(QWidget* window) { m_window = window; }

void SingleInstanceGuard::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith(kRaiseRequest.trimmed()))
                bringForward();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void SingleInstanceGuard::bringForward()
{
    if (!m_window)
        return;  // still starting up: nothing to bring forward yet
    if (m_window->isMinimized())
        m_window->showMaximized();
    m_window->raise();
    m_window->activateWindow();
    if (QWidget* popup = QApplication::activeModalWidget()) {
        popup->raise();
        popup->activateWindow();
    }
    emit broughtForward();
}
