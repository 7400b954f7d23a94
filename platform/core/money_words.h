#pragma once
// Amounts as printed on documents: in figures, in Thai words and in English words.
// All three first round the amount to satang (2 decimals, XRound).

#include <QString>

// The amount with "," between groups of three integer digits and the given decimals,
// written with the C locale; a negative amount is written between negativePrefix and
// negativeSuffix ("-" and "" give -1,500.00; "(" and ")" give (1,500.00)).
QString XMoneyFormat(double amount, const QString& negativePrefix = QStringLiteral("-"),
                     const QString& negativeSuffix = QString(), int decimals = 2);

// Modes of XMoneyWord.
constexpr int kMoneyWordNumberOnly = 0;  // "หนึ่งร้อยยี่สิบเอ็ด": the baht in words alone
constexpr int kMoneyWordCurrency = 1;  // "หนึ่งร้อยยี่สิบเอ็ดบาทห้าสิบสตางค์"

// The amount in Thai words. With currency: baht, then satang, a whole amount ending in
// "ถ้วน" ("ศูนย์บาทถ้วน" for nothing, "ห้าสิบสตางค์" for satang alone). A units 1 reads
// "เอ็ด" when a higher digit precedes it (11, 21, 101, 1,000,001), 2 tens read "ยี่สิบ",
// a tens 1 reads "สิบ", and every six digits are followed by "ล้าน" again
// (1,000,000,000,000 is "หนึ่งล้านล้าน"). A negative amount begins with "ลบ".
QString XMoneyWord(double amount, int mode = kMoneyWordCurrency);

// Letter cases of XMoneyEngWord.
constexpr int kMoneyEngTitleCase = 0;  // "One Hundred Twenty One Baht and Fifty Satang Only"
constexpr int kMoneyEngUpperCase = 1;  // the same in capitals

// The amount in English words, in the style of a cheque: the baht in short-scale words
// (Thousand, Million, Billion, Trillion; "Twenty One" without a hyphen, no "and" inside
// the number), "Baht", then "and" with the satang and "Satang" when there are any, then
// "Only": "Zero Baht Only", "Fifty Satang Only". A negative amount begins with "Minus".
QString XMoneyEngWord(double amount, int letterCase = kMoneyEngTitleCase);
