#include <QRegularExpression>

#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"

int StrToArray(const QString& text, const QString& separator, QStringList& array)
{
    array.clear();
    if (text.isEmpty())
        return 0;
    if (separator.isEmpty())
        array.append(text);
    else
        array = text.split(separator, Qt::KeepEmptyParts);
    return int(array.size());
}

QString SqlQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString LikePrefix(const QString& prefix)
{
    QString pattern;
    pattern.reserve(prefix.size() + 4);
    for (const QChar c : prefix) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

QString FoldedCode(const QString& code)
{
    QString folded = code;
    for (QChar& c : folded)
        c = QChar(FoldedCodeChar(c.unicode()));
    return folded;
}

KeyRange PrefixKeyRange(const QString& prefix)
{
    // Both engines compare code columns with ASCII letters folded to lower case, so the
    // bounds are taken in lower case: "Z" folds to "z", and its bound must be "{", not "[".
    const QString low = FoldedCode(prefix);
    QString high = low;
    while (!high.isEmpty() && high.back().unicode() == 0xFFFF)
        high.chop(1);
    if (high.isEmpty())
        return {low, QString(QChar(0xFFFF))};
    high.back() = QChar(high.back().unicode() + 1);
    return {low, high};
}

bool IsAllowedIdentifier(const QString& name, const QStringList& allowed)
{
    return !name.isEmpty() && allowed.contains(name, Qt::CaseInsensitive);
}

QString MaskSqlValues(const QString& sql)
{
    // A quoted text (doubled quotes inside, or running to the end when unclosed), then any
    // number standing on its own (digits inside a name such as SalePrice1 are kept).
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*(?:'|$)"));
    static const QRegularExpression number(QStringLiteral("\\b\\d+(?:\\.\\d+)?\\b"));
    QString masked = sql;
    masked.replace(quoted, QStringLiteral("?"));
    masked.replace(number, QStringLiteral("?"));
    return masked;
}
