#pragma once
// Codes that a person is known by (a user, a staff member, a customer's code and member
// number) and that nobody may mistake for another: the one rule of which codes a reader
// tells apart.
//
// Two codes look alike when they read the same once the compatibility forms are unfolded
// ("ＳＡ" is "SA", the Kelvin sign is "K"), letter case is folded, characters that show
// nothing are dropped, the marks any script may put on a letter (a dot or a line below,
// an enclosing circle, an accent: "é" reads as "e") are dropped, and every character that
// looks like another is read as that one, by Unicode's confusable skeletons (UTS #39, as
// ICU's spoof checker computes them): "SА" with a Cyrillic А, Greek "Κ01", Cherokee "ᏚᎪ",
// "KO1" beside "K01".
// A small capital reads as its capital ("Sᴀ" is "SA"), which the skeletons leave as it is.
//
// One exception: two codes both written in Thai (Thai letters, with digits and signs
// common to every script) are told apart by the Thai letters a Thai reader tells apart,
// as ด from ต or ช from ซ, which the skeletons read as one letter. The codes' readers
// read Thai: a letter of their script that differs is a different code to them ("ดา" and
// "ตา" are two nicknames), while a letter of another script that looks like one of theirs
// (Lao "ດາ"), or Latin letters they read by shape (O and 0, l and 1), is not. Thai that
// only draws alike (แ and เเ) still reads as one. In the terms of UTS #39: mixed-script
// and whole-script confusables are refused, and single-script ones in every script but
// Thai.
//
// A code is also unreadable when it holds a character that shows as nothing (a zero-width
// space, a joiner, a variation selector, a tag character, a format or control character,
// a blank Braille cell, the object replacement character, a private-use or unassigned
// character) or a mark with no letter under it, and when it is made of nothing else.

#include <QString>
#include <QStringList>
#include <optional>

// Why a code may not stand among the others; textKey is a message whose %1 is detail.
struct UnreadableCode {
    int position = -1;   // of the refused code in the list
    int lookAlike = -1;  // of the code it looks like; -1 when it shows a character as nothing
    QString textKey;     // MSG_CODE_LOOKS_LIKE (detail: that code) or MSG_CODE_SHOWS_NOTHING
    QString detail;      // MSG_CODE_SHOWS_NOTHING: the character, as "U+200B"
};

// The first code of the list that a reader could not tell from another code of it, or that
// shows a character as nothing; of a pair, the one not stored as typed (stored: the codes
// the table holds now). Empty codes are nobody's and are passed over. So is a pair of two
// different codes both stored as typed: an older company may hold them, refusing them
// would refuse every later save of their table, and a code in use cannot be renamed.
std::optional<UnreadableCode> FindUnreadableCode(const QStringList& codes, const QStringList& stored = {});
