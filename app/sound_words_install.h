#pragma once
// The recorded words the till speaks money with are made once beside the program
// (scripts/run.sh makes them with espeak-ng) and copied into the till's sound folder
// (DU5VirSound) when the program starts. A word already in the sound folder stays, so a
// shop may put its own recordings there.

#include <QString>

// The folder beside the program that holds the made words.
QString MadeSoundWordsFolder();

// Copies each word file of the made folder that the sound folder lacks; other files are
// left alone. Answers how many were copied.
int InstallSoundWords(const QString& madeFolder, const QString& soundFolder);
