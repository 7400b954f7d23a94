// The receipt engine's Thai text: print columns, fitting, composed upper glyphs and the
// three levels a printed line is split into.
#include "platform/device/slip_bytes.h"
#include "platform/device/slip_printer.h"

namespace {

unsigned char byteAt(const QByteArray& text, qsizetype i) { return static_cast<unsigned char>(text.at(i)); }

// These are the marks ComposeThaiGlyphs can merge with a following tone mark; isUpperMark takes in
// more.
bool isUpperVowel(unsigned char b) { return b == 0xD1 || (b >= 0xD4 && b <= 0xD7); }

// The range 0x80 to 0x94 covers the composed glyphs, so they stay on the upper level after
// merging.
bool isUpperMark(unsigned char b)
{
    return (b >= 0x80 && b <= 0x94) || b == 0xD1 || (b >= 0xD4 && b <= 0xD7) || (b >= 0xE7 && b <= 0xEE);
}

bool isLowerMark(unsigned char b) { return b == 0xD8 || b == 0xD9; }

bool isCombining(unsigned char b) { return isUpperMark(b) || isLowerMark(b); }

// Gives the glyph for the vowel with 0xE8; the caller adds the distance of the actual mark from
// 0xE8.
unsigned char composedBase(unsigned char vowel)
{
    switch (vowel) {
    case 0xD1:
        return 0x80;
    case 0xD4:
        return 0x90;
    case 0xD5:
        return 0x84;
    case 0xD6:
        return 0x88;
    default:  // 0xD7
        return 0x8C;
    }
}

}  // namespace

// Merges an upper vowel and the mark after it into one byte, because a column has room for a
// single upper byte. 0xD5 followed by 0xE9 becomes 0x84 + 1 = 0x85.
QByteArray CSlipPrinter::ComposeThaiGlyphs(const QByteArray& text) const
{
    QByteArray current = text.trimmed();
    if (!current.isEmpty() && isUpperVowel(byteAt(current, current.size() - 1)))
        current += "  ";
    QByteArray composed;
    composed.reserve(current.size());
    for (qsizetype i = 0; i < current.size(); ++i) {
        const unsigned char b = byteAt(current, i);
        const unsigned char next = i + 1 < current.size() ? byteAt(current, i + 1) : 0;
        if (isUpperVowel(b) && next >= 0xE8 && next <= 0xEC) {
            composed += char(composedBase(b) + (next - 0xE8));
            // Skips the mark that has just been merged, so it is not added a second time.
            ++i;
        } else {
            composed += char(b);
        }
    }
    return composed;
}

// Returns three strings of equal length, one byte per print column, which PlaceText relies on when
// it indexes them together. 0xA1 0xD5 0xE9 gives one column: 0xA1 as base, 0x85 above and a blank
// below.
CSlipPrinter::ThaiLevels CSlipPrinter::SplitThaiLevels(const QByteArray& text) const
{
    const QByteArray composed = ComposeThaiGlyphs(text);
    ThaiLevels levels;
    qsizetype lastBase = -1;
    for (const char c : composed) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (!isCombining(b) || lastBase < 0) {
            // A mark before any base character gets a column of its own.
            levels.upper += ' ';
            levels.base += isCombining(b) ? ' ' : c;
            levels.lower += ' ';
            lastBase = levels.base.size() - 1;
        }
        if (isLowerMark(b))
            levels.lower[lastBase] = c;
        else if (isUpperMark(b))
            levels.upper[lastBase] = c;
    }
    return levels;
}

int CSlipPrinter::ThaiColumnCount(const QByteArray& text)
{
    int columns = 0;
    for (const char c : text)
        columns += isCombining(static_cast<unsigned char>(c)) ? 0 : 1;
    return columns;
}

QByteArray CSlipPrinter::FitToWidth(const QByteArray& text, int width, bool thaiAware)
{
    // A level buffer or translated line has one byte per column, so it is cut by bytes; the tests
    // for Thai marks would misread translated codes.
    if (!thaiAware)
        return TrimmedRight(text).left(qMax(width, 0));
    if (ThaiColumnCount(text) <= width)
        return text;
    if (width <= 0)
        return QByteArray();
    int columns = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        columns += isCombining(byteAt(text, i)) ? 0 : 1;
        // Stops at the base character that fills the width: 0xA1 0xD5 0xA1 0xA1 at width 2 returns
        // the first three bytes.
        if (columns == width)
            return text.left(i + 1);
    }
    return QByteArray();
}
