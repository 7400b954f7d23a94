/*
 * Checks the conversion between QString and the single-byte Thai code page 874, and a second step
 * that turns the code page's typographic punctuation into ASCII. The first test runs its table in
 * both directions, the second covers what has no counterpart, and the third works on bytes alone.
 */
#include <gtest/gtest.h>

#include "platform/device/code_page_874.h"

namespace {

struct CodePageCase {
    const char* name;
    QString text;
    QByteArray bytes;
};

TEST(CodePage874Test, WritesThaiAndTheWindowsPunctuationAndMarksTheRestUnknown)
{
    const CodePageCase cases[] = {
        {"ascii", QStringLiteral("Rice 12"), QByteArray("Rice 12")},
        {"first and last Thai letters", QStringLiteral("\u0E01\u0E3A"), QByteArray("\xA1\xDA")},
        {"baht sign and last Thai sign", QStringLiteral("\u0E3F\u0E5B"), QByteArray("\xDF\xFB")},
        {"no-break space", QStringLiteral("\u00A0"), QByteArray("\xA0")},
        {"euro and ellipsis", QStringLiteral("\u20AC\u2026"), QByteArray("\x80\x85")},
        {"quotes", QStringLiteral("\u2018\u2019\u201C\u201D"), QByteArray("\x91\x92\x93\x94")},
        {"bullet and dashes", QStringLiteral("\u2022\u2013\u2014"), QByteArray("\x95\x96\x97")},
    };
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Hex on both sides keeps a failure readable, since these bytes are not valid UTF-8.
        EXPECT_EQ(ToCodePage874(c.text).toHex(' '), c.bytes.toHex(' '));
        EXPECT_EQ(FromCodePage874(c.bytes), c.text);
    }
}

TEST(CodePage874Test, CharactersAndBytesWithoutAPlaceBecomeQuestionMarks)
{
    // One mark for a character outside the basic plane, not one per half.
    EXPECT_EQ(ToCodePage874(QStringLiteral("a\u4E2D\U0001F600b")), QByteArray("a??b"));
    // 0xDB lies in the gap between the Thai bytes 0xDA and 0xDF, and 0xFC is the first after the
    // last Thai sign, 0xFB.
    EXPECT_EQ(FromCodePage874(QByteArray("\x81\xDB\xFC\xFF")), QStringLiteral("????"));
}

TEST(CodePage874Test, PunctuationBecomesAsciiAndThaiStays)
{
    // The result can be longer than the input: 0x85 becomes three dots and 0x80 becomes EUR.
    EXPECT_EQ(PlainPunctuation874(QByteArray("\x93hi\x94 \x91\x92 \x85 \x80 \x95\x96\x97 \x81\x9F")),
              QByteArray("\"hi\" '' ... EUR *-- ??"));
    EXPECT_EQ(PlainPunctuation874(QByteArray("\xA1\xD4\xE8\xFB")), QByteArray("\xA1\xD4\xE8\xFB"));
}

}  // namespace
