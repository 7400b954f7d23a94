#pragma once
// A run that writes rows into tables while it keeps finding rows in them by kept statements
// (a bill's old vouchers deleted by document number while each bill's new vouchers go
// in): PostgreSQL plans a kept statement for its values the first five times it runs, and
// may then settle on one plan for any value, costed on the tables as they were. Each time
// the units of work the run has done double, the data source's kept statements are
// dropped, so the server plans them again for the tables as they are now: no plan stays in
// use that was made on tables less than half their size, and the run's many simple
// statements are planned a few times in all rather than at every run (CZCustomPlans). On
// SQLite, which plans a statement as it is prepared without regard to the tables' sizes,
// it does nothing.

#include <QtGlobal>

class CZDataSource;

class CZReplanAsTablesGrow {
public:
    // The units done before the statements are first planned again.
    static constexpr qint64 kFirstReplan = 8;

    explicit CZReplanAsTablesGrow(CZDataSource& source);

    // One more unit of work done (a bill posted).
    void UnitDone();

private:
    CZDataSource& m_source;
    qint64 m_done = 0;
    qint64 m_nextReplan = kFirstReplan;
};
