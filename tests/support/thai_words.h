#pragma once
// What a Thai screen may show in Latin letters. Header only.

#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace testsupport {

// The text as shown: without mnemonic marks, neither "&" nor Qt's bracketed "(&Y)".
inline QString ShownText(QString text)
{
    static const QRegularExpression bracketed(QStringLiteral("\\s*\\(&.\\)"));
    return text.remove(bracketed).remove(u'&');
}

// The first Latin word of a text for a Thai user, empty when there is none. Codes and
// abbreviations (capitals, with or without figures: F11, A4, SA, GL) are read as they are;
// so are the few words below: the names printed on the keys, and file types.
inline QString ForeignWord(const QString& text)
{
    static const QSet<QString> allowed = {
        QStringLiteral("Esc"),  QStringLiteral("Enter"), QStringLiteral("Tab"),  QStringLiteral("Ctrl"),
        QStringLiteral("Alt"),  QStringLiteral("Shift"), QStringLiteral("Del"),  QStringLiteral("Ins"),
        QStringLiteral("Home"), QStringLiteral("End"),   QStringLiteral("PgUp"), QStringLiteral("PgDn"),
        QStringLiteral("Delete"), QStringLiteral("Insert"),
    };
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9]+$"));
    for (auto it = word.globalMatch(ShownText(text)); it.hasNext();) {
        const QString found = it.next().captured();
        if (!allowed.contains(found) && !code.match(found).hasMatch())
            return found;
    }
    return {};
}

}  // namespace testsupport
