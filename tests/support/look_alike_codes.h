#pragma once
// Codes people are known by, in pairs: one given first, one typed after it. Codes a Thai
// reader tells apart are both taken; a code nobody could tell from the first, or that
// shows a character as nothing, is refused with the message and what its %1 names.

#include <QString>
#include <string>

namespace testsupport {

struct LookAlikeCodePair {
    const char16_t* given;
    const char16_t* typed;
    const char* refusalKey;   // nullptr: both are taken
    const char16_t* refusal;  // what the message names

    QString Given() const { return QString::fromUtf16(given); }
    QString Typed() const { return QString::fromUtf16(typed); }
    std::string Trace() const { return (Given() + " / " + Typed()).toStdString(); }
    // The refusal as a test that loads every text as its key sees it: the key, then what
    // it names.
    QString KeyMessage() const { return QString::fromLatin1(refusalKey) + ' ' + QString::fromUtf16(refusal); }
};

inline constexpr LookAlikeCodePair kLookAlikeCodePairs[] = {
    // Thai letters a Thai reader tells apart, though the confusable skeletons read each
    // pair as one letter.
    {u"ดา", u"ตา", nullptr, nullptr},
    {u"แดง", u"แตง", nullptr, nullptr},
    {u"นิด", u"นิต", nullptr, nullptr},
    {u"ข", u"ฃ", nullptr, nullptr},
    {u"ค", u"ด", nullptr, nullptr},
    {u"ค", u"ต", nullptr, nullptr},
    {u"ด", u"ต", nullptr, nullptr},
    {u"ฆ", u"ม", nullptr, nullptr},
    {u"ช", u"ซ", nullptr, nullptr},
    {u"ฎ", u"ฏ", nullptr, nullptr},
    {u"ฑ", u"ท", nullptr, nullptr},
    {u"ภ", u"ฦ", nullptr, nullptr},
    // Thai that draws alike (two sara e as sara ae, nikhahit and sara aa as sara am), and
    // a Lao letter drawn as a Thai one.
    {u"แดง", u"เเดง", "MSG_CODE_LOOKS_LIKE", u"แดง"},
    {u"ดำ", u"ด\u0e4d\u0e32", "MSG_CODE_LOOKS_LIKE", u"ดำ"},
    {u"จ", u"\u0e88", "MSG_CODE_LOOKS_LIKE", u"จ"},
    // A mark under or around a letter, a blank Braille cell, the object replacement
    // character and a private-use character after SA.
    {u"SA", u"SA\u0323", "MSG_CODE_LOOKS_LIKE", u"SA"},
    {u"SA", u"SA\u0331", "MSG_CODE_LOOKS_LIKE", u"SA"},
    {u"SA", u"SA\u20dd", "MSG_CODE_LOOKS_LIKE", u"SA"},
    {u"SA", u"SA\u2800", "MSG_CODE_LOOKS_LIKE", u"SA"},
    {u"SA", u"SA\ufffc", "MSG_CODE_LOOKS_LIKE", u"SA"},
    {u"SA", u"SA\ue000", "MSG_CODE_LOOKS_LIKE", u"SA"},
    // Greek and Cyrillic capitals, a full-width digit, a letter O for the digit and a
    // zero-width space.
    {u"K01", u"\u039a01", "MSG_CODE_LOOKS_LIKE", u"K01"},
    {u"K01", u"\u041a01", "MSG_CODE_LOOKS_LIKE", u"K01"},
    {u"K01", u"K0\uff11", "MSG_CODE_LOOKS_LIKE", u"K01"},
    {u"K01", u"KO1", "MSG_CODE_LOOKS_LIKE", u"K01"},
    {u"K01", u"K0\u200b1", "MSG_CODE_LOOKS_LIKE", u"K01"},
    // Tag characters S and A only, and an invisible character in a code like no other.
    {u"K01", u"\U000E0053\U000E0041", "MSG_CODE_SHOWS_NOTHING", u"U+E0053"},
    {u"K01", u"ZZ\u200b", "MSG_CODE_SHOWS_NOTHING", u"U+200B"},
    {u"K01", u"\u0e34ZZ", "MSG_CODE_SHOWS_NOTHING", u"U+0E34"},
};

}  // namespace testsupport
