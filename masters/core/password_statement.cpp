#include "password_statement.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Columns and catalogues that hold passwords, and functions that run or dump what a text
// names; in lower case.
constexpr const char* kRefusedWords[] = {
    "pword", "cpword", "pg_authid", "pg_shadow", "rolpassword", "passwd", "crosstab", "connectby",
};
constexpr char kPasswordTable[] = "kxsale";
// Words after a table that are not its alias.
constexpr const char* kNotAnAlias[] = {
    "where",     "join",   "inner",  "left",  "right", "full",        "cross",     "natural",
    "on",        "using",  "group",  "order", "limit", "offset",      "union",     "except",
    "intersect", "having", "window", "fetch", "for",   "tablesample", "returning", "lateral",
};

bool isOneOf(const QString& word, const auto& list)
{
    for (const char* entry : list)
        if (word == QLatin1String(entry))
            return true;
    return false;
}

// The statement as tokens: words (letters, digits, "_" and "$", folded to lower case) and
// the signs ".", "*", "(", ")" and ","; everything else separates them.
QStringList tokensOf(const QString& statement)
{
    QStringList tokens;
    QString word;
    const auto endWord = [&] {
        if (!word.isEmpty())
            tokens << word.toLower();
        word.clear();
    };
    for (const QChar c : statement) {
        if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            word += c;
            continue;
        }
        endWord();
        if (c == u'.' || c == u'*' || c == u'(' || c == u')' || c == u',')
            tokens << QString(c);
    }
    endWord();
    return tokens;
}

// Where the statement would read KXSale's columns without naming them; empty when it
// does not.
QString wholeRowsOfPasswordTable(const QStringList& tokens)
{
    const auto at = [&](qsizetype i) { return i >= 0 && i < tokens.size() ? tokens[i] : QString(); };
    if (!tokens.contains(QLatin1String(kPasswordTable)))
        return {};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == u"*" && !(at(i - 1) == u"(" && at(i + 1) == u")"))
            return QStringLiteral("*");
    }
    // The table's names: the table itself and the aliases given to it where it is read.
    QStringList names{QLatin1String(kPasswordTable)};
    QList<qsizetype> definitions;
    bool inFrom = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        if (token == u"select" || token == u"where" || token == u"on" || token == u"having" || token == u"group" ||
            token == u"order")
            inFrom = false;
        else if (token == u"from" || token == u"join")
            inFrom = true;
        if (token != QLatin1String(kPasswordTable) || at(i + 1) == u".")
            continue;
        const QString before = at(i - 1);
        const bool tablePlace = inFrom && (before == u"from" || before == u"join" || before == u"," || before == u"." ||
                                           before == u"only" || before == u"lateral");
        if (!tablePlace)
            return tokens[i];
        definitions << i;
        qsizetype next = i + 1;
        if (at(next) == u"as")
            ++next;
        const QString alias = at(next);
        if (alias.isEmpty() || !(alias[0].isLetter() || alias[0] == u'_') || isOneOf(alias, kNotAnAlias))
            continue;
        if (at(next + 1) == u"(")
            return alias + QStringLiteral("(");
        names << alias;
        definitions << next;
    }
    // A name of the table that is neither where it is defined nor before a column is the
    // whole row.
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (names.contains(tokens[i]) && !definitions.contains(i) && at(i + 1) != u"." && at(i - 1) != u".")
            return tokens[i];
    }
    return {};
}

}  // namespace

QString PasswordHolderNamedIn(const QString& statement)
{
    static const QRegularExpression unicodeEscape(QStringLiteral("u&[\"']"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch escaped = unicodeEscape.match(statement);
    if (escaped.hasMatch())
        return escaped.captured();
    const QStringList tokens = tokensOf(statement);
    for (const QString& token : tokens) {
        if (isOneOf(token, kRefusedWords) || token.contains(QLatin1String("_to_xml")))
            return token;
    }
    return wholeRowsOfPasswordTable(tokens);
}
