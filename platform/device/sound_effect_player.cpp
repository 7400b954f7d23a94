#include "platform/device/sound_effect_player.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace {

quint32 littleEndian32(const char* bytes) { return qFromLittleEndian<quint32>(bytes); }

}  // namespace

std::optional<int> WavPlayingTimeMs(const QString& file)
{
    QFile wav(file);
    if (!wav.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = wav.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint32 bytesPerSecond = 0;
    // The chunks after the head: "fmt " gives the rate, "data" the length.
    for (;;) {
        const QByteArray chunk = wav.read(8);
        if (chunk.size() != 8)
            return std::nullopt;
        const quint32 size = littleEndian32(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = wav.read(size);
            if (format.size() < 12)
                return std::nullopt;
            bytesPerSecond = littleEndian32(format.constData() + 8);
            if (size % 2)
                wav.skip(1);
        } else if (chunk.startsWith("data")) {
            if (bytesPerSecond == 0)
                return std::nullopt;
            // A writer that could not go back to fill in the size leaves a larger one.
            const qint64 bytes = std::min<qint64>(size, wav.size() - wav.pos());
            return int(bytes * 1000 / bytesPerSecond);
        } else if (!wav.skip(size + size % 2)) {
            return std::nullopt;
        }
    }
}

CSoundEffectPlayer::CSoundEffectPlayer() = default;

CSoundEffectPlayer::~CSoundEffectPlayer() = default;

void CSoundEffectPlayer::Play(const QString& file)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        GoSilent(QStringLiteral("no audio output"));
        return;
    }
    const std::optional<int> length = WavPlayingTimeMs(file);
    if (!length) {
        GoSilent(QStringLiteral("%1 is not a WAV file").arg(file));
        return;
    }

    QSoundEffect effect(output);
    QEventLoop waiting;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &waiting, &QEventLoop::quit);
    QObject::connect(&effect, &QSoundEffect::statusChanged, &waiting, [&] {
        if (effect.status() == QSoundEffect::Error) {
            GoSilent(QStringLiteral("cannot play %1").arg(file));
            waiting.quit();
        }
    });
    // The effect reports the end when the last samples went to the output, before they
    // are heard: a word lasts its length from the moment it starts.
    QTimer heard;
    heard.setSingleShot(true);
    QObject::connect(&heard, &QTimer::timeout, &waiting, &QEventLoop::quit);
    QObject::connect(&effect, &QSoundEffect::playingChanged, &waiting, [&] {
        if (effect.isPlaying() && !heard.isActive())
            heard.start(*length);
    });
    effect.setSource(QUrl::fromLocalFile(file));
    effect.play();  // starts once the file is loaded

    m_Waiting = &waiting;
    m_Playing.store(++m_Words);
    bound.start(*length + kWordGraceMs);
    if (effect.status() != QSoundEffect::Error)
        waiting.exec();
    m_Playing.store(0);
    m_Waiting = nullptr;
    effect.stop();
}

void CSoundEffectPlayer::Cut()
{
    const quint64 word = m_Playing.load();
    if (word == 0)
        return;
    // The loop belongs to the sound thread; a cut that arrives after its word ended finds
    // another word (or none) playing and is dropped.
    QMetaObject::invokeMethod(
        &m_Context,
        [this, word] {
            if (m_Waiting && m_Playing.load() == word)
                m_Waiting->quit();
        },
        Qt::QueuedConnection);
}

void CSoundEffectPlayer::GoSilent(const QString& why)
{
    if (m_Logged)
        return;
    m_Logged = true;
    qWarning("money sounds: %s; the till goes on without sound", qUtf8Printable(why));
}
