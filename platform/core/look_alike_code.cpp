#include "platform/core/look_alike_code.h"

#include <QHash>

namespace {

// Cyrillic and Greek letters, in lower case, that look like a Latin letter in either case.
const QHash<char16_t, char16_t>& latinLookAlikes()
{
    static const QHash<char16_t, char16_t> map = {
        // Cyrillic
        {u'а', u'a'},
        {u'в', u'b'},
        {u'е', u'e'},
        {u'ё', u'e'},
        {u'һ', u'h'},
        {u'н', u'h'},
        {u'і', u'i'},
        {u'ј', u'j'},
        {u'к', u'k'},
        {u'ӏ', u'l'},
        {u'м', u'm'},
        {u'о', u'o'},
        {u'р', u'p'},
        {u'ԛ', u'q'},
        {u'ѕ', u's'},
        {u'с', u'c'},
        {u'т', u't'},
        {u'у', u'y'},
        {u'ԝ', u'w'},
        {u'х', u'x'},
        {u'ԁ', u'd'},
        {u'ү', u'y'},
        // Greek
        {u'α', u'a'},
        {u'β', u'b'},
        {u'ε', u'e'},
        {u'η', u'h'},
        {u'ι', u'i'},
        {u'κ', u'k'},
        {u'μ', u'm'},
        {u'ν', u'n'},
        {u'ο', u'o'},
        {u'ρ', u'p'},
        {u'τ', u't'},
        {u'υ', u'y'},
        {u'χ', u'x'},
        {u'ζ', u'z'},
        {u'ϲ', u'c'},
        {u'ϳ', u'j'},
    };
    return map;
}

bool invisible(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Format || (u >= 0xFE00 && u <= 0xFE0F) || (u >= 0x180B && u <= 0x180F) ||
           u == 0x034F || u == 0x115F || u == 0x1160 || u == 0x3164 || u == 0xFFA0;
}

}  // namespace

QString LookAlikeFolded(const QString& code)
{
    const QString unfolded = code.normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString folded;
    folded.reserve(unfolded.size());
    for (const QChar c : unfolded) {
        if (invisible(c))
            continue;
        folded += QChar(latinLookAlikes().value(c.unicode(), c.unicode()));
    }
    return folded;
}
