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

// Columns 0 .. count - 1: the statement names just the columns its report reads.
std::vector<int> FirstColumns(int count);
