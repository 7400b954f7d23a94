#include "platform/core/look_alike_code.h"

#include <QRegularExpression>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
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

// Compatibility forms unfolded, letter case folded and every default-ignorable character
// (those that show nothing: joiners, variation selectors, tag characters) dropped, in
// one of ICU's normalizations.
icu::UnicodeString unfolded(const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkcCasefold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString normalized = nfkcCasefold->normalize(text, status);
    return U_SUCCESS(status) ? normalized : text;
}

// The capital a small capital stands for, by their names in Unicode's own database
// ("LATIN LETTER SMALL CAPITAL A" is "LATIN CAPITAL LETTER A"); the character itself
// when it is none or its capital has no character of its own.
UChar32 capitalOfSmallCapital(UChar32 c)
{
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

// The confusable skeleton, with small capitals read as capitals; code points, not
// UTF-16 units, so that characters beyond the first 65,536 are read whole.
icu::UnicodeString skeleton(const icu::UnicodeString& text)
{
    icu::UnicodeString capitals;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        capitals.append(capitalOfSmallCapital(text.char32At(i)));
    const USpoofChecker* checker = spoofChecker();
    if (!checker)
        return capitals;
    icu::UnicodeString result;
    UErrorCode status = U_ZERO_ERROR;
    uspoof_getSkeletonUnicodeString(checker, 0, capitals, result, &status);
    return U_SUCCESS(status) ? result : capitals;
}

}  // namespace

QString LookAlikeFolded(const QString& code)
{
    // A skeleton may hold capitals ("0" reads as "O") and folding may give new look-alikes:
    // both are applied again until the text no longer changes.
    icu::UnicodeString folded =
        unfolded(icu::UnicodeString(reinterpret_cast<const UChar*>(code.utf16()), int32_t(code.size())));
    for (int round = 0; round < 4; ++round) {
        const icu::UnicodeString next = unfolded(skeleton(folded));
        if (next == folded)
            break;
        folded = next;
    }
    return QString(reinterpret_cast<const QChar*>(folded.getBuffer()), folded.length());
}
