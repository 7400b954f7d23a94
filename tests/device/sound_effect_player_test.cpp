// The machine's word player: how long a WAV file plays, and a till without an audio
// output (as in CI) that goes on silently with one line in the log.

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/device/sound_effect_player.h"

namespace {

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* id, const QByteArray& body) { return QByteArray(id, 4) + le32(body.size()) + body; }

// 16-bit mono PCM at the rate; dataSize is written as given.
QByteArray wav(quint32 rate, const QByteArray& samples, QByteArray extraChunk = {}, qint64 dataSize = -1)
{
    QByteArray format;
    format += QByteArray::fromHex("01000100");  // PCM, one channel
    format += le32(rate) + le32(rate * 2) + QByteArray::fromHex("02001000");
    const QByteArray data = QByteArray("data", 4) + le32(dataSize < 0 ? samples.size() : dataSize) + samples;
    const QByteArray body = QByteArray("WAVE", 4) + chunk("fmt ", format) + extraChunk + data;
    return QByteArray("RIFF", 4) + le32(body.size()) + body;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.fileName();
}

TEST(SoundEffectPlayerTest, AWavFilePlaysForItsDataOverItsRate)
{
    QTemporaryDir dir;
    const QByteArray second(16000, '\0');  // one second at 8 kHz, 16 bits
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<int> ms;
    };
    const Case cases[] = {
        {"plain", wav(8000, second), 1000},
        {"list before data", wav(8000, second.left(4000), chunk("LIST", "INFOabcd")), 250},
        // A writer that could not go back leaves too large a size: the file's bytes count.
        {"open-ended", wav(8000, second.left(8000), {}, 0x7ffff000), 500},
        {"no data", wav(8000, {}).left(36), std::nullopt},
        {"not a wav", "hello, this is text", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WavPlayingTimeMs(writeFile(dir, QString::fromLatin1(c.name), c.bytes)), c.ms) << c.name;
    EXPECT_EQ(WavPlayingTimeMs(dir.filePath(QStringLiteral("missing"))), std::nullopt);
}

QStringList& warnings()
{
    static QStringList lines;
    return lines;
}

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings() << text;
}

TEST(SoundEffectPlayerTest, WithoutAnAudioOutputTheTillGoesOnSilentlyAndLogsOnce)
{
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has an audio output";
    QTemporaryDir dir;
    const QString words[] = {writeFile(dir, QStringLiteral("one.wav"), wav(8000, QByteArray(1600, '\0'))),
                             writeFile(dir, QStringLiteral("two.wav"), wav(8000, QByteArray(3200, '\0')))};
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    int returned = 0;
    {
        CSoundEffectPlayer player;
        for (const QString& word : words) {
            player.Play(word);
            ++returned;
        }
    }
    qInstallMessageHandler(previous);

    EXPECT_EQ(returned, 2);
    ASSERT_EQ(warnings().size(), 1) << warnings().join(" | ").toStdString();
    EXPECT_TRUE(warnings().first().contains(QStringLiteral("no audio output"))) << warnings().first().toStdString();
}

}  // namespace
