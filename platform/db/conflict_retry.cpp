#include "platform/db/conflict_retry.h"

#include <QRandomGenerator>
#include <QString>
#include <QThread>

#include "platform/db/zoledb.h"

namespace {

// Random, so that two units that met each other do not meet again at the same moment;
// longer after each try.
void waitBeforeTry(int tryNumber) { QThread::msleep(5 + QRandomGenerator::global()->bounded(20 * tryNumber)); }

}  // namespace

UnitRun RunRetryingConflicts(CZDataSource& db, const std::function<bool()>& unit, int tries)
{
    for (int tryNumber = 1;; ++tryNumber) {
        db.ForgetConflict();
        if (unit())
            return UnitRun::Done;
        if (!db.MetConflict())
            return UnitRun::Failed;
        qWarning("A unit of work met a conflict on try %d of %d", tryNumber, tries);
        if (tryNumber >= tries)
            return UnitRun::Conflicted;
        waitBeforeTry(tryNumber);
    }
}

UnitRun RunRetryingConflicts(CZDataSource& db, const std::function<bool()>& unit, QString* error, int tries)
{
    return RunRetryingConflicts(
        db,
        [&] {
            if (error)
                error->clear();
            return unit();
        },
        tries);
}
