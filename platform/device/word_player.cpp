/*
 * Keeps one factory for the whole process behind a mutex; readers get a copy, which they can call
 * after the lock is released.
 */
#include "platform/device/word_player.h"

#include <QMutex>
#include <QMutexLocker>

#include "platform/device/sound_effect_player.h"

namespace {

QMutex& factoryLock()
{
    static QMutex lock;
    return lock;
}

WordPlayerFactory& installedFactory()
{
    // Made on first use, so even a call during static initialisation finds it constructed.
    static WordPlayerFactory factory;
    return factory;
}

}  // namespace

void SetWordPlayerFactory(WordPlayerFactory factory)
{
    QMutexLocker lock(&factoryLock());
    installedFactory() = std::move(factory);
}

WordPlayerFactory CurrentWordPlayerFactory()
{
    QMutexLocker lock(&factoryLock());
    if (installedFactory())
        return installedFactory();
    return [] { return std::make_unique<CSoundEffectPlayer>(); };
}
