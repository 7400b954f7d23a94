#pragma once
// The small code tables kept in one grid each (coupons, card types, machines, shifts,
// staff): loaded whole, saved by putting the grid's complete lines in place of the table
// in grid order, with the user-log row, in one transaction.
//
// A save refuses, changing nothing, when two lines hold one code (letter case aside),
// when a table of people's codes would hold one that nobody could tell from another, or
// when a stored code the grid no longer holds (deleted or renamed) is used elsewhere.
// Columns of the table the form does not write keep what the stored row of the same code
// holds (a new code takes the table's defaults), and rows the table marks as kept (a
// machine a till holds) stay as stored while the lines with their codes are skipped: both
// are read inside the save, so what a till changed since the form loaded survives.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "masters/core/code_usage.h"

class CZDataSource;

struct CGridMasterColumn {
    QString Column;
    int Kind = 1;       // SqlFieldKind of a written column
    bool Saved = true;  // false: loaded only, its stored value kept on save
};

struct CGridMasterTable {
    QString Table;
    QList<CGridMasterColumn> Columns;  // a line's texts in this order; the first is the code
    int RequiredColumns = 1;           // leading columns a line must fill to be stored
    QString OrderBy;                   // the column the grid is loaded in order of
    QString KeptRows;                  // condition of stored rows the save leaves alone
    int MenuId = 0;                    // of the user-log row
    // Turns a line as the user left it into what is stored (times, password hashes).
    std::function<void(QStringList& line)> PrepareLine;
    // The codes are people's: one nobody could tell from another is refused
    // (FindUnreadableCode).
    bool PeopleCodes = false;
};

// The table's rows as lines; false when it could not be read.
bool LoadGridMaster(CZDataSource& source, const CGridMasterTable& table, QList<QStringList>& lines);

struct CGridMasterResult {
    enum Outcome { Saved, RepeatedCode, UnreadableCode, CodeInUse, Failed };
    Outcome outcome = Failed;
    int Line = -1;      // RepeatedCode: the later grid line holding the code; UnreadableCode: its line
    QString Code;       // RepeatedCode, CodeInUse: the code
    CCodeColumn Where;  // CodeInUse: a column that holds it
    QString Error;      // Failed: the database's error
    QString TextKey;    // UnreadableCode: the message, whose %1 is Detail
    QString Detail;
};

// Saves the grid's lines (incomplete ones dropped) in place of the table, logging
// logWord with the count of all lines given.
CGridMasterResult SaveGridMaster(CZDataSource& source, const CGridMasterTable& table, const QList<QStringList>& lines,
                                 const QString& logWord);
