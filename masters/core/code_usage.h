#pragma once
// Whether a master code is in use. A code that bills, held bills, shift records, credit
// notes or the configuration hold must not vanish from its master table: the documents
// would point at nothing. One table names, for each master table, the columns of other
// tables that hold its codes; the code columns compare without regard to letter case, so
// "s01" is in use when a bill holds "S01". An empty code is nobody's and never in use.

#include <QList>
#include <QString>

class CZDataSource;

// A column that holds codes of a master table.
struct CCodeColumn {
    QString Table;
    QString Column;
};

// A master table, the column of its codes and the columns elsewhere that refer to them.
struct CCodeOwner {
    QString Table;
    QString CodeColumn;
    QList<CCodeColumn> UsedIn;
};

// Every master table whose codes are checked, with the columns that hold them.
const QList<CCodeOwner>& CodeOwners();
// The entry of a master table (letter case aside); nullptr when its codes are not checked.
const CCodeOwner* FindCodeOwner(const QString& masterTable);

enum class CodeUse { Unused, Used, Failed };

// Looks for the code in every column that holds codes of masterTable, in the table's
// order, and stops at the first that holds it (*where names it). Failed, with the
// database's error in *error, when a query failed or the table's codes are not checked:
// the caller then keeps the code, since it cannot tell.
CodeUse FindCodeUse(CZDataSource& source, const QString& masterTable, const QString& code, CCodeColumn* where = nullptr,
                    QString* error = nullptr);
