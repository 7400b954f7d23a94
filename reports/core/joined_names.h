#pragma once
// The names of a grouped report's items and customers read in its own statement: a LEFT
// JOIN of the names table on the code, instead of reading the whole table into memory
// before the walk (a hundred thousand items or members) and looking each code up. The
// answers are the lookup's: the name column chosen as the lookup chooses it, the key
// compared as the column compares, NULL (shown as "") when no row has the code.
//
// The join is taken only where it gives one row per row of the statement and cannot
// change what the statement's own words mean:
// - the lookup reads a table that grows with the shop (KXItem, KXAr) on a key the schema
//   keeps unique, and the report's key column compares as that key does (both without
//   regard to case, or both with);
// - the statement is one plain SELECT of one table of the schema (an alias allowed),
//   without DISTINCT, GROUP BY, HAVING or a set operation, and the key is a column of it.
// The names table is joined as a subquery whose columns bear names of their own, so a
// column the statement names without its table (GroupCode is in the lines and in the
// items alike) stays what it was. Any other lookup, or any other statement, keeps the
// lookup.

#include "platform/report/report_statement.h"
#include "reports/core/grouped_walk.h"

struct NamesJoinedRun {
    CReportStatement statement;
    GroupedReport rows;
};

// The statement with the joins its rows' name lookups can take, and the rows reading those
// names from the row (a group's nameField, a detail column's field) in place of the
// lookups; both as given where none can.
NamesJoinedRun JoinReportNames(const CReportStatement& statement, const GroupedReport& rows);
