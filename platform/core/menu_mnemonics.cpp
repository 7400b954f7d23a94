/*
 * Makes plain titles of menu texts: PlainTitle first lets WithoutMnemonics take out the marks,
 * then drops blanks and colons from the ends.
 */
#include "platform/core/menu_mnemonics.h"

QString WithoutMnemonics(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The ++i steps over the mark, so the second "&" of "&&" is kept as a letter.
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        plain += text[i];
    }
    return plain;
}

QString PlainTitle(const QString& text)
{
    QString title = WithoutMnemonics(text).trimmed();
    while (title.endsWith(u':'))
        title.chop(1);
    return title.trimmed();
}
