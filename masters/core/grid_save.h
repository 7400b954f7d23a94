#pragma once
// The one save of the masters' grids. A grid stands for a set of stored rows (a whole
// table, or the rows of one item): saving deletes that set and inserts the grid's complete
// lines in grid order, so the database-assigned RowOrder keeps the order the till's first
// match relies on. Everything one save writes, the user-log row included, is kept whole or
// not at all; a failure answers the database's own error.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class CZDataSource;

// A column a grid line gives, with its kind for the SQL builder (SqlFieldKind).
struct CGridField {
    QString Column;
    int Kind = 1;
};

struct CGridRows {
    QString Table;
    // The rows the grid replaces: those whose ScopeColumn holds ScopeValue (bound), or the
    // whole table when ScopeColumn is empty. The scope value is written into every line.
    QString ScopeColumn;
    QString ScopeValue;
    // Rows of the scope that the save leaves as they are stored: a condition of the
    // program's own (no outside values), e.g. "IsUse = 1" for machines a till holds.
    QString KeptRows;
    QList<CGridField> Fields;
    QList<QStringList> Lines;  // the complete lines, one text per field, in grid order
    // Columns the form does not own: a line takes them from the stored row whose KeyColumns
    // (among Fields) hold the same values (texts letter case aside, numbers by value); a
    // new line leaves them to the table's defaults.
    QStringList KeyColumns;
    QStringList CarriedColumns;
};

// The user-log row of a grid save: work mode 0, work type 0.
struct CGridLog {
    QString ShortWord;
    int MenuId = 0;
    int DetailCount = 0;  // the grid's lines, for the forms that count them
};

// The form's writes beside its grids (an item's flags, say); false fails the save, with
// the reason in *why or, when it leaves that empty, the database's error.
using GridSaveWrites = std::function<bool(CZDataSource& source, QString* why)>;

// Replaces the grid's rows inside the transaction open on source. False, with the
// database's error in *error, when a statement failed.
bool ReplaceGridRows(CZDataSource& source, const CGridRows& grid, QString* error);

// One save of a master form: in one transaction the form's checks of what is stored
// (before anything changes), every grid's rows replaced in turn, then the form's other
// writes, then the user-log row of the logged-on user. False, with the transaction rolled
// back and the database's error (or the refusing check's reason) in *error, when anything
// failed. A transaction the server aborted for another's sake runs again whole, so the
// checks and writes start each try from what they were given (a check that fills the
// grids fills them anew).
bool SaveMasterGrids(CZDataSource& source, const QList<CGridRows>& grids, const GridSaveWrites& writes,
                     const CGridLog& log, QString* error, const GridSaveWrites& checks = {});
