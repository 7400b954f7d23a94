/*
 * Prepares texts and template files as code page 874 bytes and reads words and numbers out of
 * them. Case changes and number reading touch only ASCII, so Thai bytes pass through unchanged.
 */
#include "platform/device/slip_bytes.h"

#include <QStringDecoder>

#include "platform/device/code_page_874.h"

namespace {

bool isSlipBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

QByteArray SlipBytes(const QString& text) { return PlainPunctuation874(ToCodePage874(text)); }

QByteArray TemplateBytes(const QByteArray& file)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(file);
    // A file with a decoding error keeps its own bytes; converting the decoded text would put
    // replacement characters in place of its Thai.
    return PlainPunctuation874(utf8.hasError() ? file : ToCodePage874(text));
}

QByteArray TrimmedRight(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && isSlipBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QByteArray UpperAscii(QByteArray text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return text;
}

QByteArray TrimmedUpper(const QByteArray& text) { return UpperAscii(text.trimmed()); }

int LeadingInteger(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    // One sign at most is taken: "-12AB" gives -12, "+7" gives 7, and "CENTER" has no leading
    // figures and gives 0.
    if (at < t.size() && (t[at] == '-' || t[at] == '+'))
        negative = t[at++] == '-';
    // Figures past the ninth are not read: a width or column that large is refused anyway.
    long long value = 0;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9' && value < 1000000000)
        value = value * 10 + (t[at++] - '0');
    return int(negative ? -value : value);
}
