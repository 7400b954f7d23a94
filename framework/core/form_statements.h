#pragma once
// Statements written into a printed form's layout. Their "@NAME" tokens become bound
// values (never text pasted into the statement), and they run read-only: exactly one
// SELECT (or WITH) statement, inside a read transaction that is rolled back, on a rowset
// of their own that is closed before the caller gets its answer.

#include <QString>
#include <QVariantList>
#include <functional>

class CFormVariableHost;
class CZRowset;

struct FormStatement {
    QString sql;
    QVariantList values;
};

// Replaces every "@NAME" token (letters, digits and '_' after the '@') by a placeholder
// and appends valueOf(NAME) to the values, in order. A token written alone between
// apostrophes ('@DOCNO') becomes one placeholder together with its apostrophes, so the
// value is bound as the text it is; a token inside a longer text between apostrophes
// ('%@ARCODE') makes that text a concatenation of its pieces and the bound value; text
// between double quotes (a name) stays as written.
FormStatement BindFormTokens(const QString& statement, const std::function<QString(const QString&)>& valueOf);

// What a layout prints for a formula it cannot evaluate: "#SYNTAX_ERROR (what)".
QString FormSyntaxError(const QString& what);

// True when sql is one statement that begins with SELECT or WITH (or is blank, which
// fails when run). Otherwise refusedWord is the first word of the statement that may not
// run: of the second one when there are several.
bool IsSingleQuery(const QString& sql, QString* refusedWord);

// Runs a layout statement, its tokens bound to the form's variables (page 0; with every
// ',' taken out of the values when dropCommas), and hands the opened rowset to read.
// Answers the text to print in its place when the statement is refused
// ("#SYNTAX_ERROR (word)"), else an empty text. A statement that fails, or a data source
// already inside a transaction (whose work a layout statement never joins), leaves read
// uncalled.
QString RunFormStatement(CFormVariableHost& host, const QString& statement, bool dropCommas,
                         const std::function<void(CZRowset&)>& read);
