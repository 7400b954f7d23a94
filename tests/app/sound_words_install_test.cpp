// The made words go into the till's sound folder once; a shop's own recordings stay.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/sound_words_install.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SoundWordsInstallTest, CopiesTheMissingWordsAndKeepsTheShopsOwn)
{
    QTemporaryDir made, sounds;
    const auto in = [](const QTemporaryDir& dir, const char* word) {
        return dir.filePath(QString::fromUtf8(word) + QStringLiteral(".wav"));
    };
    write(in(made, "บาท"), "made baht");
    write(in(made, "สตางค์"), "made satang");
    write(in(made, "เงินทอน"), "made change");
    write(made.filePath(QStringLiteral("notes.wav")), "not a word");
    write(in(sounds, "เงินทอน"), "the shop's change");

    EXPECT_EQ(InstallSoundWords(made.path(), sounds.path()), 2);
    EXPECT_EQ(readAll(in(sounds, "บาท")), "made baht");
    EXPECT_EQ(readAll(in(sounds, "สตางค์")), "made satang");
    EXPECT_EQ(readAll(in(sounds, "เงินทอน")), "the shop's change");
    EXPECT_FALSE(QFile::exists(sounds.filePath(QStringLiteral("notes.wav"))));

    EXPECT_EQ(InstallSoundWords(made.path(), sounds.path()), 0);  // once is enough
    EXPECT_EQ(InstallSoundWords(made.filePath(QStringLiteral("none")), sounds.path()), 0);
    EXPECT_EQ(QDir(sounds.path()).entryList(QDir::Files).size(), 3);
}

}  // namespace
