#include "platform/core/look_alike_code.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>

#include <memory>

namespace {

using SpoofChecker = std::unique_ptr<USpoofChecker, decltype(&uspoof_close)>;

// Opened once; ICU allows its skeletons to be asked from any thread once it is set up.
const USpoofChecker* spoofChecker()
{
    static const SpoofChecker checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        return SpoofChecker(U_SUCCESS(status) ? opened : nullptr, &uspoof_close);
    }();
    return checker.get();
}

icu::UnicodeString normalized(const icu::Normalizer2* (*instance)(UErrorCode&), const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = instance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString result = normalizer->normalize(text, status);
    return U_SUCCESS(status) ? result : text;
}

// Compatibility forms unfolded, letter case folded and every default-ignorable character
// (joiners, variation selectors, tag characters) dropped, in one of ICU's normalizations.
icu::UnicodeString unfolded(const icu::UnicodeString& text)
{
    return normalized(&icu::Normalizer2::getNFKCCasefoldInstance, text);
}

bool isMark(UChar32 c)
{
    const int8_t type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

// A character no reader sees: one that shows nothing, holds a place, or that a font
// draws as nothing known.
bool showsNothing(UChar32 c)
{
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || c == 0x2800 /* a blank Braille cell */ ||
        c == 0xFFFC /* the object replacement character */)
        return true;
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
        return true;
    default:
        return false;
    }
}

// The first character of the code that shows as nothing, or a mark with no letter or
// digit under it; -1 when there is none.
UChar32 firstUnseen(const icu::UnicodeString& code)
{
    bool onBase = false;
    for (int32_t i = 0; i < code.length(); i = code.moveIndex32(i, 1)) {
        const UChar32 c = code.char32At(i);
        if (showsNothing(c) || (isMark(c) && !onBase))
            return c;
        onBase = isMark(c) ? onBase : (u_isalnum(c) || u_charType(c) == U_OTHER_SYMBOL);
    }
    return -1;
}

// The code as it is read before looking at shapes: compatibility forms unfolded, without
// what shows nothing and without the marks of no script of their own (dots, lines,
// circles, accents), which a glance does not tell apart; a script's own signs (Thai vowels
// and tone marks) stay. Letter case stays till the shapes are read: a Greek or Cyrillic
// capital K reads as K, but their small letters read as the Latin kra.
icu::UnicodeString readable(const icu::UnicodeString& code)
{
    const icu::UnicodeString decomposed = normalized(&icu::Normalizer2::getNFKDInstance, code);
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        UErrorCode status = U_ZERO_ERROR;
        if (showsNothing(c) || (isMark(c) && uscript_getScript(c, &status) == USCRIPT_INHERITED))
            continue;
        kept.append(c);
    }
    return normalized(&icu::Normalizer2::getNFCInstance, kept);
}

UScriptCode scriptOf(UChar32 c)
{
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    return U_SUCCESS(status) ? script : USCRIPT_UNKNOWN;
}

// Thai letters, with at most digits and signs every script shares.
bool writtenInThai(const icu::UnicodeString& text)
{
    bool thai = false;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UScriptCode script = scriptOf(text.char32At(i));
        if (script != USCRIPT_THAI && script != USCRIPT_COMMON && script != USCRIPT_INHERITED)
            return false;
        thai = thai || script == USCRIPT_THAI;
    }
    return thai;
}

// The capital a small capital stands for, by their names in Unicode's own database
// ("LATIN LETTER SMALL CAPITAL A" is "LATIN CAPITAL LETTER A"); the character itself
// when it is none or its capital has no character of its own.
UChar32 capitalOfSmallCapital(UChar32 c)
{
    if (c < 0x80)
        return c;
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_charName(c, U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (U_FAILURE(status) || length <= 0)
        return c;
    static const QRegularExpression smallCapital(QStringLiteral("^(.*)LETTER SMALL CAPITAL (.+)$"));
    const QRegularExpressionMatch match = smallCapital.match(QString::fromLatin1(name, length));
    if (!match.hasMatch())
        return c;
    const QByteArray capitalName =
        (match.captured(1) + QStringLiteral("CAPITAL LETTER ") + match.captured(2)).toLatin1();
    status = U_ZERO_ERROR;
    const UChar32 capital = u_charFromName(U_UNICODE_CHAR_NAME, capitalName.constData(), &status);
    return U_SUCCESS(status) ? capital : c;
}

icu::UnicodeString skeletonOf(const icu::UnicodeString& text)
{
    const USpoofChecker* checker = spoofChecker();
    if (!checker)
        return text;
    icu::UnicodeString result;
    UErrorCode status = U_ZERO_ERROR;
    uspoof_getSkeletonUnicodeString(checker, 0, text, result, &status);
    return U_SUCCESS(status) ? result : text;
}

// A Thai letter that the skeletons read as another Thai letter (ด as ค, ซ as ช).
bool thaiLetterTheySkeletonAway(UChar32 c)
{
    if (scriptOf(c) != USCRIPT_THAI || u_charType(c) != U_OTHER_LETTER)
        return false;
    const icu::UnicodeString skeleton = skeletonOf(icu::UnicodeString(c));
    return skeleton.countChar32() == 1 && skeleton.char32At(0) != c && scriptOf(skeleton.char32At(0)) == USCRIPT_THAI;
}

// The confusable skeleton, with small capitals read as capitals and, when asked, Thai
// letters kept as they are where the skeletons would read them as another Thai letter;
// a character at a time (a skeleton is the mapping of each character of the decomposed
// text), by code points, so that characters beyond the first 65,536 are read whole.
icu::UnicodeString skeleton(const icu::UnicodeString& text, bool keepThaiLetters)
{
    const icu::UnicodeString decomposed = normalized(&icu::Normalizer2::getNFDInstance, text);
    icu::UnicodeString result;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = capitalOfSmallCapital(decomposed.char32At(i));
        if (keepThaiLetters && thaiLetterTheySkeletonAway(c))
            result.append(c);
        else
            result.append(skeletonOf(icu::UnicodeString(c)));
    }
    return normalized(&icu::Normalizer2::getNFDInstance, result);
}

// The code as a reader sees it: two codes that give the same text look alike.
QString folded(const icu::UnicodeString& readableCode, bool keepThaiLetters)
{
    // A skeleton may hold capitals ("0" reads as "O") and folding may give new look-alikes:
    // both are applied again until the text no longer changes.
    icu::UnicodeString text = readableCode;
    for (int round = 0; round < 4; ++round) {
        const icu::UnicodeString next = unfolded(skeleton(text, keepThaiLetters));
        if (next == text)
            break;
        text = next;
    }
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

struct ReadCode {
    QString folded;      // every look-alike read as one
    QString thaiFolded;  // a code written in Thai: its Thai letters told apart; else empty
    UChar32 unseen = -1;
};

ReadCode readCode(const QString& code)
{
    const icu::UnicodeString text(reinterpret_cast<const UChar*>(code.utf16()), int32_t(code.size()));
    const icu::UnicodeString shown = readable(text);
    ReadCode read{folded(shown, false), {}, firstUnseen(text)};
    if (writtenInThai(shown))
        read.thaiFolded = folded(shown, true);
    if (read.folded.isEmpty() && read.unseen < 0)
        read.unseen = text.char32At(0);
    return read;
}

bool lookAlike(const ReadCode& a, const ReadCode& b)
{
    if (!a.thaiFolded.isEmpty() && !b.thaiFolded.isEmpty())
        return a.thaiFolded == b.thaiFolded;
    return a.folded == b.folded;
}

}  // namespace

std::optional<UnreadableCode> FindUnreadableCode(const QStringList& codes, const QStringList& stored)
{
    const QSet<QString> storedCodes(stored.cbegin(), stored.cend());
    QList<ReadCode> read;
    QHash<QString, QList<int>> byFolded;
    for (int i = 0; i < codes.size(); ++i) {
        read << ReadCode{};
        if (codes[i].isEmpty())
            continue;
        read[i] = readCode(codes[i]);
        const bool keptHere = storedCodes.contains(codes[i]);
        for (const int earlier : byFolded.value(read[i].folded)) {
            const bool keptEarlier = storedCodes.contains(codes[earlier]);
            if (!lookAlike(read[i], read[earlier]) || (keptHere && keptEarlier && codes[i] != codes[earlier]))
                continue;
            const bool refuseEarlier = keptHere && !keptEarlier;
            const int refused = refuseEarlier ? earlier : i;
            const int other = refuseEarlier ? i : earlier;
            return UnreadableCode{refused, other, QStringLiteral("MSG_CODE_LOOKS_LIKE"), codes[other]};
        }
        if (read[i].unseen >= 0 && !keptHere)
            return UnreadableCode{i, -1, QStringLiteral("MSG_CODE_SHOWS_NOTHING"),
                                  QStringLiteral("U+%1").arg(uint(read[i].unseen), 4, 16, QLatin1Char('0')).toUpper()};
        if (!read[i].folded.isEmpty())
            byFolded[read[i].folded] << i;
    }
    return std::nullopt;
}
