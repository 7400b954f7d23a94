#include "single_instance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {
constexpr int kConnectTimeoutMs = 1000;
const QByteArray kRaiseRequest = "raise\n";
}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name, QObject* parent)
    : QObject(parent), m_name(serverNameFor(name))
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server)
        m_server->close();
}

QString SingleInstanceGuard::serverNameFor(const QString& name)
{
    // One copy per user: two users on one machine each get their own.
    return name + QLatin1Char('-') + qEnvironmentVariable("USER", QStringLiteral("user"));
}

bool SingleInstanceGuard::acquire()
{
    // The lock decides who is first, even for two starts at the same moment; a lock
    // left by a copy that crashed is taken over.
    m_lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(m_name + ".lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        askRunningCopyForward();
        return false;
    }
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::onNewConnection);
    return m_server->listen(m_name);
}

void SingleInstanceGuard::askRunningCopyForward()
{
    QLocalSocket probe;
    probe.connectToServer(m_name);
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
