#pragma once
// Builds one INSERT or UPDATE from fields collected one at a time, with every value bound
// to a '?' placeholder. The table and every column must be names of the company schema,
// so a name that came from a caller's text cannot carry SQL.
//
// How an empty value is stored: an empty text as NULL, an empty number as 0, an empty
// date or date-time as NULL. A number text may carry thousands commas; a date text is
// ISO ('YYYY-MM-DD' or 'YYYY/MM/DD') or what the screen shows (dd/mm/yyyy in the data
// source's year type); a date-time text may end in ":00" hundredths as the user log writes
// it. A value that does not read as its kind refuses the statement rather than storing a
// different value.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "platform/db/zoledb.h"

// Kinds of a field given as text.
enum SqlFieldKind {
    kFieldDate = 0,      // a date; empty stores NULL
    kFieldText = 1,      // a text; empty stores NULL
    kFieldNumber = 2,    // a number written as text; empty stores 0
    kFieldDateTime = 3,  // a date and time; empty stores NULL
};

// Kinds of statement GetScriptSQL builds.
enum SqlScriptKind { kScriptInsert = 1, kScriptUpdate = 2 };

struct SqlScript {
    QString sql;          // with '?' placeholders; empty when the statement was refused
    QVariantList values;  // in the order of the placeholders
    QString error;        // why it was refused
    bool isValid() const { return !sql.isEmpty(); }
};

class CMakeSQLScript {
public:
    // Starts a new row: forgets every field collected so far.
    void ClearFieldDataTemp();
    void AddFieldForSave(const QString& column, const QString& value, int kind);
    void AddFieldForSave(const QString& column, int value);
    void AddFieldForSave(const QString& column, double value, int decimals);  // rounded half away from zero
    // A value read from a stored row, bound as it stands (NULL stays NULL).
    void AddFieldValue(const QString& column, const QVariant& value);

    // The statement of the collected row. An UPDATE takes a condition with its own '?'
    // placeholders and their values (an empty condition changes every row); the
    // condition must be one expression (no ';').
    SqlScript GetScriptSQL(const QString& table, int kind, const QString& condition = {},
                           const QVariantList& conditionValues = {}, int yearType = YearCommon) const;

    // Run on the source (inside its open transaction, if any). InsertDB: true when the
    // row went in. UpdateDB: the rows changed, -1 when refused or failed.
    bool InsertDB(CZDataSource& source, const QString& table);
    int UpdateDB(CZDataSource& source, const QString& table, const QString& condition,
                 const QVariantList& conditionValues = {});
    // Why the last InsertDB or UpdateDB failed; empty after a success.
    const QString& lastError() const { return m_lastError; }

private:
    struct Field {
        QString column;
        QVariant value;  // a number or the text as given
        int kind;        // SqlFieldKind, or -1 for a value bound as it stands
    };
    std::vector<Field> m_fields;
    QString m_lastError;
};

// True when text holds no statement separator: what a caller splices into a statement
// stays one statement.
bool IsSingleStatement(const QString& text);
