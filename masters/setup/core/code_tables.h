#pragma once
// The fourteen small tables of a code, a name and the database's RowOrder (customer
// groups, item groups, warehouses, units, reasons for returns, ...) as one editor keeps
// them: a table is loaded into lines, and saved line by line against the stored rows the
// lines came from.

#include <QList>
#include <QString>
#include <QStringList>

class CZDataSource;

// One table of the editor: the text key of its entry in the list and the table's name.
struct CCodeTable {
    const char* TextKey;
    const char* Table;
};
// The tables in the order of the editor's list.
const QList<CCodeTable>& CodeTables();
// The entry's text in the user's language.
QString CodeTableText(const CCodeTable& table);

// A line of the editor: RowOrder of the stored row it shows, empty for a new line.
struct CCodeLine {
    QString Code;
    QString Name;
    QString RowOrder;
};

// The stored rows by code. False when the table is not one of CodeTables() or the query failed.
bool LoadCodeTable(CZDataSource& source, const QString& table, QList<CCodeLine>& lines);

// What a save did, or why it wrote nothing.
struct CCodeSaveResult {
    bool Saved = false;
    QStringList Repeated;  // codes two lines share (letter case aside): nothing written
    QStringList InUse;     // stored codes renamed or erased that other tables hold: nothing written
    QList<int> Skipped;    // new lines (0-based) with a code or a name but not both: not written
    QString Error;         // the database's error when a statement failed: nothing written
};

// Saves the lines line by line: a new line with code and name is inserted; a stored line
// whose code was erased is deleted; any other stored line is rewritten. All of it in one
// transaction with the user-log row (logWord, menu id, the number of lines); a repeated
// code or an in-use code that would be renamed or deleted refuses the whole save.
CCodeSaveResult SaveCodeTable(CZDataSource& source, const QString& table, const QList<CCodeLine>& lines,
                              const QString& logWord, int menuId);

// Replaces every code table by the rows of the sample folder, in one transaction (tables
// without sample rows end empty). Refused, with the codes in *inUse, when a stored code
// that other tables hold has no sample row to take its place. False, with nothing
// changed, when refused or a statement failed (the database's error in *error).
bool LoadExampleCodeTables(CZDataSource& source, const QString& folder, QStringList* inUse, QString* error);
