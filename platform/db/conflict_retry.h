#pragma once
// A unit of work that PostgreSQL aborted for another's sake (a deadlock, 40P01, or a
// serialization failure, 40001) did nothing wrong: it runs again whole, a few times, after
// a short random wait, and the user sees nothing of it. Every writer of a sale runs its
// transaction through this one helper; only a unit that still conflicts after its tries
// is reported, by the writer, in the user's language, naming the document.

#include <functional>

class CZDataSource;
class QString;

enum class UnitRun {
    Done,        // the unit answered true
    Failed,      // the unit answered false for a reason of its own
    Conflicted,  // every try met a conflict; nothing of it is stored
};

constexpr int kConflictTries = 5;

// unit opens its transaction on db, does its work and commits or rolls back, answering
// whether it stored its work; it must start again from what it was given (a try that
// failed leaves nothing behind in the database, and the unit must leave nothing in
// memory that the next try would trip on).
UnitRun RunRetryingConflicts(CZDataSource& db, const std::function<bool()>& unit, int tries = kConflictTries);
// The same for a unit that says why it failed in *error (may be null): each try starts with
// it empty, so a unit done on a later try answers no reason of a try the server aborted.
UnitRun RunRetryingConflicts(CZDataSource& db, const std::function<bool()>& unit, QString* error,
                             int tries = kConflictTries);
