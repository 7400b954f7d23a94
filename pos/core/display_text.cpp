/*
 * Builds the byte sequences for one display line: cursor bytes first, then the text in code page
 * 874. Widths are counted in QString characters before the conversion. Nothing is kept between
 * calls.
 */
#include "pos/core/display_text.h"

#include <algorithm>

#include "platform/device/code_page_874.h"

namespace {

QString trimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString trimmedLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

QByteArray lineStart(int line, const char* upper, const char* lower) { return QByteArray(line == 0 ? upper : lower); }

}  // namespace

QByteArray DisplayLineBytes(int line, const QString& text)
{
    QString shown = text;
    if (shown.size() > kDisplayColumns) {
        shown.truncate(kDisplayColumns);
    } else {
        shown.prepend(QString((kDisplayColumns - shown.size()) / 2, QLatin1Char(' ')));
        // Uses the size already grown by the line above: "ABCD" gets 8 spaces in front, then (20 -
        // 12) / 2 = 4 behind, 16 characters in all.
        shown.append(QString((kDisplayColumns - shown.size()) / 2, QLatin1Char(' ')));
    }
    return lineStart(line, "\x0b", "\x1f\x42") + ToCodePage874(shown);
}

QByteArray DisplayLabelValueBytes(int line, const QString& label, const QString& value, int mode)
{
    // Mode 0 places the cursor by the value's length alone: "12.50" starts at column 16 and, with
    // an empty label, ends at column 20. An empty value would give column 21, past the line, so it
    // takes column 1.
    if (mode == 0) {
        // A value wider than the line still puts the cursor on the line's first column.
        const int column = value.isEmpty() ? 1 : int(std::max<qsizetype>(1, kDisplayColumns + 1 - value.size()));
        QByteArray bytes("\x1f\x24");
        bytes.append(char(column));
        bytes.append(char(line == 0 ? 1 : 2));
        return bytes + ToCodePage874(label + value);
    }
    const QString left = trimmedRight(label);
    const QString right = trimmedLeft(value);
    QString shown;
    // "Total" and "12.50" get 10 spaces between them. A label of 12 and a value of 9 make 21, so
    // the label keeps its first 10 and the value is padded to 10.
    if (left.size() + right.size() <= kDisplayColumns)
        shown = left + QString(kDisplayColumns - left.size() - right.size(), QLatin1Char(' ')) + right;
    else if (!left.isEmpty() && !right.isEmpty())
        shown = left.left(kDisplayColumns / 2).leftJustified(kDisplayColumns / 2) +
                right.right(kDisplayColumns / 2).rightJustified(kDisplayColumns / 2);
    else if (left.isEmpty())
        shown = right.right(kDisplayColumns);
    else
        shown = left.left(kDisplayColumns);
    return lineStart(line, "\x0b", "\x0a") + ToCodePage874(shown);
}
