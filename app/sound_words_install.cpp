/*
 * Goes through the words money is spoken with and copies those that were made but are not yet in
 * the sound folder.
 */
#include "app/sound_words_install.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/device/sound_words.h"

QString MadeSoundWordsFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sounds"));
}

int InstallSoundWords(const QString& madeFolder, const QString& soundFolder)
{
    int copied = 0;
    for (const QString& word : MoneySoundWords()) {
        const QString made = WordFile(madeFolder, word);
        if (made.isEmpty() || !WordFile(soundFolder, word).isEmpty())
            continue;
        const QString target = QDir(soundFolder).filePath(word + QStringLiteral(".wav"));
        // QFile::copy does not overwrite an existing file. A failure is logged, and the remaining
        // words are still tried.
        if (QFile::copy(made, target))
            ++copied;
        else
            qWarning("sound words: cannot copy %s to %s", qUtf8Printable(made), qUtf8Printable(target));
    }
    return copied;
}
