#pragma once
// The floor of a report's walk: its statement run once, forward only, each row stepped and
// the columns the report reads taken as values, nothing kept. On SQLite the rows after
// the first are stepped on the statement itself, as the rowset's walk steps them, and
// texts are read as the engine stores them; elsewhere they come through Qt.

#include <QString>
#include <QVariantList>
#include <vector>

class CZDataSource;

// The rows walked; -1 when the statement fails.
int BareWalk(CZDataSource& db, const QString& sql, const QVariantList& values, const std::vector<int>& columns);

// The floor of a walk of rows with their details beside them (bills and their lines): the
// outer statement and the inner one run together, each outer row followed by the inner
// rows whose key is its key (compared without regard to case, as codes are), every column
// given read as BareWalk reads them, the key once (as text). On SQLite both are stepped on their statements at
// once; on PostgreSQL, whose connection reads one result row by row at a time, the outer
// rows come whole first and the inner ones row by row beside them. Both statements take
// the same values.
struct SideBySide {
    QString sql;
    int keyColumn = 0;
    std::vector<int> columns;  // the key column among them or not
};
struct SideBySideRows {
    int outer = -1;  // -1 when a statement failed
    int inner = -1;
};
SideBySideRows BareWalkSideBySide(CZDataSource& db, const SideBySide& outer, const SideBySide& inner,
                                  const QVariantList& values);

// Columns 0 .. count - 1: the statement names just the columns its report reads.
std::vector<int> FirstColumns(int count);
