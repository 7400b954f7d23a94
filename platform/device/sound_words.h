#pragma once
// The recorded words the till speaks money with: one WAV file per word in the sound
// folder, named by the word itself in UTF-8 ("<folder>/<word>.wav").

#include <QString>
#include <QStringList>

// The word said for a digit 1 to 9; empty for any other value.
QString DigitWord(int digit);
// The word after a digit at a place: สิบ (1, tens) to ล้าน (6, millions); empty for the
// units and for places above the millions.
QString PlaceWord(int place);
// The lead word of a spoken amount by its kind: 0 total, 1 received, 2 change; empty for
// any other kind.
QString LeadWord(int kind);

extern const QString kWordOneAfterTens;  // เอ็ด: a 1 in the units after a non-zero digit
extern const QString kWordTwoTens;       // ยี่: a 2 in the tens
extern const QString kWordBaht;
extern const QString kWordSatang;

// Every word the till may play, each once.
QStringList MoneySoundWords();

// The file of a word in the folder; empty when the folder is empty or the file is not
// there.
QString WordFile(const QString& folder, const QString& word);
