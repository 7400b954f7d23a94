/*
 * Maps digits, places and amount kinds to the recorded words, and a word to its WAV file. Values
 * outside a table give an empty string instead of reading past its end.
 */
#include "platform/device/sound_words.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace {

// Index 0 holds the word for 1, so DigitWord(3) reads index 2; the order is the meaning.
const std::array<QString, 9> kDigitWords = {
    QStringLiteral("หนึ่ง"), QStringLiteral("สอง"), QStringLiteral("สาม"), QStringLiteral("สี่"),   QStringLiteral("ห้า"),
    QStringLiteral("หก"),  QStringLiteral("เจ็ด"), QStringLiteral("แปด"), QStringLiteral("เก้า"),
};

// Places 1 to 6.
const std::array<QString, 6> kPlaceWords = {
    QStringLiteral("สิบ"),  QStringLiteral("ร้อย"), QStringLiteral("พัน"),
    QStringLiteral("หมื่น"), QStringLiteral("แสน"), QStringLiteral("ล้าน"),
};

// Kinds 0 to 2.
const std::array<QString, 3> kLeadWords = {
    QStringLiteral("รวมเงิน"),
    QStringLiteral("รับเงิน"),
    QStringLiteral("เงินทอน"),
};

}  // namespace

// The header's extern declarations give these constants external linkage; a const at namespace
// scope is otherwise private to its file.
const QString kWordOneAfterTens = QStringLiteral("เอ็ด");
const QString kWordTwoTens = QStringLiteral("ยี่");
const QString kWordBaht = QStringLiteral("บาท");
const QString kWordSatang = QStringLiteral("สตางค์");

QString DigitWord(int digit) { return digit >= 1 && digit <= 9 ? kDigitWords[digit - 1] : QString(); }

QString PlaceWord(int place) { return place >= 1 && place <= 6 ? kPlaceWords[place - 1] : QString(); }

QString LeadWord(int kind) { return kind >= 0 && kind <= 2 ? kLeadWords[kind] : QString(); }

QStringList MoneySoundWords()
{
    QStringList words(kDigitWords.begin(), kDigitWords.end());
    words.append(QStringList(kPlaceWords.begin(), kPlaceWords.end()));
    words << kWordOneAfterTens << kWordTwoTens << kWordBaht << kWordSatang;
    words.append(QStringList(kLeadWords.begin(), kLeadWords.end()));
    return words;
}

QString WordFile(const QString& folder, const QString& word)
{
    // QDir takes an empty path as the current directory, so without this check words would be
    // looked up there.
    if (folder.trimmed().isEmpty())
        return {};
    const QString file = QDir(folder).filePath(word + QStringLiteral(".wav"));
    return QFileInfo::exists(file) ? file : QString();
}
