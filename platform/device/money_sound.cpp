#include "platform/device/money_sound.h"

#include <QMetaObject>
#include <QMutexLocker>

CMoneySoundThread::CMoneySoundThread(QObject* parent) : QThread(parent)
{
    m_Receiver = new QObject;
    m_Receiver->moveToThread(this);
}

CMoneySoundThread::~CMoneySoundThread()
{
    Quit();
    delete m_Receiver;  // the thread has ended: nothing runs on it any more
}

void CMoneySoundThread::PlaySound(const QString& file) { Post(QStringLiteral("play %1").arg(file)); }

void CMoneySoundThread::SayAmount(int kind, double amount)
{
    Post(QStringLiteral("say %1 %2").arg(kind).arg(amount, 0, 'f', 2));
}

void CMoneySoundThread::StopSound() { Post(QStringLiteral("stop")); }

void CMoneySoundThread::Quit()
{
    if (!isRunning())
        return;
    // Queued behind every request already posted, so those are handled first.
    QMetaObject::invokeMethod(
        m_Receiver,
        [this] {
            Handle(QStringLiteral("quit"));
            quit();
        },
        Qt::QueuedConnection);
    wait();
}

QStringList CMoneySoundThread::Handled() const
{
    QMutexLocker lock(&m_Lock);
    return m_Handled;
}

void CMoneySoundThread::Post(const QString& request)
{
    if (m_Receiver)
        QMetaObject::invokeMethod(
            m_Receiver, [this, request] { Handle(request); }, Qt::QueuedConnection);
}

void CMoneySoundThread::Handle(const QString& request)
{
    QMutexLocker lock(&m_Lock);
    m_Handled << request;
}
