/*
 * Converts text to and from one byte per character. ASCII, the no-break space and the two Thai
 * blocks are mapped by range arithmetic, and the punctuation by one table read in both directions,
 * so the two conversions stay mirror images. The clean-up function works on bytes that are already
 * encoded and reads its replacements from the same table.
 */
#include "platform/device/code_page_874.h"

#include <array>

namespace {

// Thai letters U+0E01-U+0E3A sit at 0xA1-0xDA, U+0E3F-U+0E5B at 0xDF-0xFB.
constexpr char32_t kThaiFirst = 0x0E01;
constexpr char32_t kThaiDigitsFirst = 0x0E3F;
constexpr unsigned char kThaiFirstByte = 0xA1;
constexpr unsigned char kThaiDigitsFirstByte = 0xDF;
constexpr char32_t kNoBreakSpace = 0x00A0;

struct Punctuation {
    unsigned char byte;
    char32_t character;
    const char* plain;
};

constexpr std::array<Punctuation, 9> kPunctuation{{
    {0x80, 0x20AC, "EUR"},
    {0x85, 0x2026, "..."},
    {0x91, 0x2018, "'"},
    {0x92, 0x2019, "'"},
    {0x93, 0x201C, "\""},
    {0x94, 0x201D, "\""},
    {0x95, 0x2022, "*"},
    {0x96, 0x2013, "-"},
    {0x97, 0x2014, "-"},
}};

char byteOf(char32_t c)
{
    if (c < 0x80)
        return char(c);
    if (c == kNoBreakSpace)
        return char(0xA0);
    // U+0E01 gives 0xA1 and U+0E3A gives 0xA1 + 0x39 = 0xDA. U+0E3B to U+0E3E lie between the two
    // blocks, match neither test and end as '?'.
    if (c >= kThaiFirst && c <= 0x0E3A)
        return char(kThaiFirstByte + (c - kThaiFirst));
    if (c >= kThaiDigitsFirst && c <= 0x0E5B)
        return char(kThaiDigitsFirstByte + (c - kThaiDigitsFirst));
    for (const Punctuation& p : kPunctuation) {
        if (p.character == c)
            return char(p.byte);
    }
    return '?';
}

char32_t characterOf(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b == 0xA0)
        return kNoBreakSpace;
    if (b >= kThaiFirstByte && b <= 0xDA)
        return kThaiFirst + (b - kThaiFirstByte);
    if (b >= kThaiDigitsFirstByte && b <= 0xFB)
        return kThaiDigitsFirst + (b - kThaiDigitsFirstByte);
    for (const Punctuation& p : kPunctuation) {
        if (p.byte == b)
            return p.character;
    }
    return U'?';
}

}  // namespace

QByteArray ToCodePage874(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Going through UCS-4 joins surrogate pairs, so a character beyond U+FFFF yields one '?'
    // rather than two.
    for (const char32_t c : text.toUcs4())
        bytes += byteOf(c);
    return bytes;
}

QString FromCodePage874(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const char32_t c = characterOf(static_cast<unsigned char>(b));
        // Everything characterOf returns lies below U+10000, so one UTF-16 unit holds it.
        text += QChar(char16_t(c));
    }
    return text;
}

QByteArray PlainPunctuation874(const QByteArray& bytes)
{
    QByteArray plain;
    plain.reserve(bytes.size());
    for (const char b : bytes) {
        // Plain char may be signed; compared directly, 0x85 would then be negative and pass as
        // ASCII.
        const unsigned char u = static_cast<unsigned char>(b);
        if (u < 0x80 || u > 0x9F) {
            plain += b;
            continue;
        }
        const char* lookAlike = "?";
        for (const Punctuation& p : kPunctuation) {
            if (p.byte == u)
                lookAlike = p.plain;
        }
        plain += lookAlike;
    }
    return plain;
}
