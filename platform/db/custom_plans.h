#pragma once
// PostgreSQL plans a kept statement for its own values the first five times it runs, and
// may then settle on one plan for any value, costed on the tables as they were at that
// moment. A statement first run on a table that was nearly empty keeps scanning it whole
// once it has grown, until the server next analyses it: a run that fills the ledger's
// voucher tables while it deletes from them by document number got slower with every
// document. While a CZCustomPlans lives, every statement of the data source is planned for
// its values each time it runs: a little planning in place of a stale plan. On SQLite,
// which plans each statement as it is prepared, it does nothing.

#include <QString>

class CZDataSource;

class CZCustomPlans {
public:
    explicit CZCustomPlans(CZDataSource& source);
    ~CZCustomPlans();
    CZCustomPlans(const CZCustomPlans&) = delete;
    CZCustomPlans& operator=(const CZCustomPlans&) = delete;

    // Whether the statements are planned per run now (false on SQLite, and on a server
    // without the setting).
    bool active() const { return !m_before.isEmpty(); }

private:
    CZDataSource& m_source;
    QString m_before;  // the server's setting before, put back at the end
};
