/*
 * Turns a statement from a form layout into SQL with placeholders plus a list of values, and runs
 * it read-only. RunFormStatement binds the tokens first, checks the resulting SQL for a single
 * query, then opens it inside a read transaction that it aborts before the caller sees the rows.
 * Binding and checking share QuotedEnd, so both agree on where quoted text ends. Placeholders and
 * values are matched by position, so whatever adds a '?' must append its value at the same step.
 */
#include "framework/core/form_statements.h"

#include "framework/core/form_variables.h"
#include "platform/db/zoledb.h"

namespace {

bool IsTokenChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Index just past the token whose '@' is at at.
int TokenEnd(const QString& text, int at)
{
    int end = at + 1;
    while (end < text.size() && IsTokenChar(text[end]))
        ++end;
    return end;
}

// Index just past the quoted text that opens at at (a doubled quote stays inside it).
int QuotedEnd(const QString& text, int at)
{
    const QChar quote = text[at];
    int i = at + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // A quote that never closes runs to the end of the text, so the scans built on this still
    // finish.
    return int(text.size());
}

// A quoted text holding tokens, e.g. '%@ARCODE': a concatenation of its literal pieces
// and the tokens' bound values, ('%' || ?), so a value is never pasted into the SQL. A
// text without tokens stays as written.
void bindTokensInText(const QString& quoted, const std::function<QString(const QString&)>& valueOf,
                      FormStatement& bound)
{
    // Doubled apostrophes stay doubled in inner, so a literal piece is valid SQL again once it is
    // put back between apostrophes: 'it''s @X' gives ('it''s ' || ?).
    const QString inner = quoted.mid(1, quoted.size() - 2);
    QStringList pieces;
    QString literal;
    QVariantList values;
    for (int i = 0; i < inner.size();) {
        if (inner[i] == u'@' && i + 1 < inner.size() && IsTokenChar(inner[i + 1])) {
            const int end = TokenEnd(inner, i);
            if (!literal.isEmpty())
                pieces << u'\'' + literal + u'\'';
            literal.clear();
            pieces << QStringLiteral("?");
            values << valueOf(inner.mid(i + 1, end - i - 1));
            i = end;
        } else {
            literal += inner[i++];
        }
    }
    if (values.isEmpty()) {
        bound.sql += quoted;
        return;
    }
    if (!literal.isEmpty())
        pieces << u'\'' + literal + u'\'';
    bound.sql += u'(' + pieces.join(QStringLiteral(" || ")) + u')';
    bound.values += values;
}

QString FirstWord(const QString& statement)
{
    const QString text = statement.trimmed();
    // Stops at '(' as well as at a blank, so SELECT(1) still reads as SELECT.
    int end = 0;
    while (end < text.size() && !text[end].isSpace() && text[end] != u'(')
        ++end;
    return text.left(end).toUpper();
}

}  // namespace

FormStatement BindFormTokens(const QString& statement, const std::function<QString(const QString&)>& valueOf)
{
    FormStatement bound;
    int i = 0;
    while (i < statement.size()) {
        const QChar c = statement[i];
        if (c == u'\'' || c == u'"') {
            const int end = QuotedEnd(statement, i);
            // For '@DOCNO' at i = 0, end is 8, the token ends at 7, which is end - 1, and the name
            // is the 5 characters from index 2. The test end - 1 > i + 2 keeps out a quoted '@'
            // with no name.
            const bool loneToken = c == u'\'' && i + 1 < statement.size() && statement[i + 1] == u'@' &&
                                   TokenEnd(statement, i + 1) == end - 1 && end - 1 > i + 2 && statement[end - 1] == c;
            if (loneToken) {
                bound.sql += u'?';
                bound.values << valueOf(statement.mid(i + 2, end - i - 3));
            } else if (c == u'\'') {
                bindTokensInText(statement.mid(i, end - i), valueOf, bound);
            } else {
                bound.sql += statement.mid(i, end - i);
            }
            i = end;
        } else if (c == u'@' && i + 1 < statement.size() && IsTokenChar(statement[i + 1])) {
            const int end = TokenEnd(statement, i);
            bound.sql += u'?';
            bound.values << valueOf(statement.mid(i + 1, end - i - 1));
            i = end;
        } else {
            bound.sql += c;
            ++i;
        }
    }
    return bound;
}

QString FormSyntaxError(const QString& what) { return QStringLiteral("#SYNTAX_ERROR (%1)").arg(what); }

bool IsSingleQuery(const QString& sql, QString* refusedWord)
{
    QStringList statements;
    QString current;
    int i = 0;
    while (i < sql.size()) {
        if (sql[i] == u'\'' || sql[i] == u'"') {
            const int end = QuotedEnd(sql, i);
            current += sql.mid(i, end - i);
            i = end;
        } else if (sql[i] == u';') {
            statements << current;
            current.clear();
            ++i;
        } else {
            current += sql[i++];
        }
    }
    statements << current;
    // A closing ';' leaves an empty last piece; without this step "SELECT 1;" would count as two
    // statements.
    statements.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    if (statements.isEmpty())
        return true;
    *refusedWord = FirstWord(statements.size() > 1 ? statements[1] : statements[0]);
    // refusedWord is filled on success too, so it has a meaning only when the answer is false.
    return statements.size() == 1 && (*refusedWord == u"SELECT" || *refusedWord == u"WITH");
}

QString RunFormStatement(CFormVariableHost& host, const QString& statement, bool dropCommas,
                         const std::function<void(CZRowset&)>& read)
{
    // The values are fetched before the read transaction starts, as some variables run queries of
    // their own. Token names hold only letters, digits and '_', so this call cannot reach the
    // formula or '$' branch of GetFormVariable.
    const FormStatement bound = BindFormTokens(statement, [&](const QString& name) {
        QString value = GetFormVariable(host, name, 0);
        // A value printed as 1,250.00 is bound as 1250.00.
        if (dropCommas)
            value.remove(u',');
        return value;
    });
    QString refused;
    if (!IsSingleQuery(bound.sql, &refused))
        return FormSyntaxError(refused);
    CZDataSource& source = host.dataSource();
    if (source.inTransaction())
        return QString();
    CZTransaction readOnly(source);
    if (!readOnly.StartReadTransaction())
        return QString();
    CZRowset rowset(&source);
    const bool opened = rowset.Open(bound.sql, bound.values, 1);
    // Aborted whether or not the open succeeded, and before read, so the callback runs with the
    // transaction already ended.
    readOnly.Abort();
    if (opened)
        read(rowset);
    rowset.Close();
    return QString();
}
