// A kept delete that settled on scanning its table whole while the table was empty finds
// its rows by the index again once the table has grown: planned for its values while a
// CZCustomPlans lives (the server's setting back afterwards), or planned again once a
// run's units of work doubled (CZReplanAsTablesGrow).
#include <utility>

#include "db_test_fixture.h"
#include "platform/db/custom_plans.h"
#include "platform/db/replan_as_tables_grow.h"

namespace {

class CustomPlansTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ASSERT_GE(db.Execute("CREATE TABLE voucher (docno TEXT, source INTEGER, amount INTEGER)"), 0)
            << db.lastError().toStdString();
        ASSERT_GE(db.Execute("CREATE INDEX ix_voucher ON voucher (docno, source)"), 0);
        ASSERT_GE(db.Execute("ANALYZE voucher"), 0);
    }

    int deleteVoucher(const QString& docNo)
    {
        return db.Execute("DELETE FROM voucher WHERE docno = ? AND source = ?", QVariantList{docNo, 7});
    }

    // The table's scans and index look-ups so far, as the server counts them for this
    // session (counted until the session next hands them on).
    std::pair<int, int> scansAndLookups()
    {
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open("SELECT seq_scan, idx_scan FROM pg_stat_xact_user_tables WHERE relname = ?",
                            QVariantList{"voucher"}))
            << db.lastError().toStdString();
        return {rs.GetFieldValueInt("seq_scan"), rs.GetFieldValueInt("idx_scan")};
    }

    // How the delete of one voucher found its rows: "index", "scan" or what else it did.
    QString howDeleteFinds(const QString& docNo)
    {
        CZTransaction tx(db);
        EXPECT_TRUE(tx.StartTransaction());
        const auto [scansBefore, lookupsBefore] = scansAndLookups();
        EXPECT_EQ(deleteVoucher(docNo), 1) << db.lastError().toStdString();
        const auto [scansAfter, lookupsAfter] = scansAndLookups();
        tx.Abort();
        const int scans = scansAfter - scansBefore;
        const int lookups = lookupsAfter - lookupsBefore;
        if (scans == 0 && lookups > 0)
            return "index";
        if (scans > 0 && lookups == 0)
            return "scan";
        return QString("%1 scans, %2 index look-ups").arg(scans).arg(lookups);
    }

    // The delete kept while the table was empty, then the table grown under it; false
    // when the server plans even the kept statement by the index (nothing to mend).
    bool keptDeleteScansTheGrownTable()
    {
        // The server's own analysis of the grown table would replan at a moment of its
        // choosing, and whether it settles on one plan for all values depends on its cost
        // guesses: the session asks for that plan outright, as the server in time would
        // choose it.
        EXPECT_GE(db.Execute("ALTER TABLE voucher SET (autovacuum_enabled = false)"), 0)
            << db.lastError().toStdString();
        EXPECT_GE(db.Execute("SET plan_cache_mode = force_generic_plan"), 0) << db.lastError().toStdString();
        // Run on the empty table: the plan made now is kept.
        for (int run = 0; run < 8; ++run)
            EXPECT_EQ(deleteVoucher("none"), 0) << db.lastError().toStdString();
        EXPECT_GE(db.Execute("INSERT INTO voucher SELECT 'CN' || g, 7, g FROM generate_series(1, 20000) g"), 0)
            << db.lastError().toStdString();
        return !HasFailure() && howDeleteFinds("CN10") == "scan";
    }

    QString planMode()
    {
        CZRowset rs(&db);
        EXPECT_TRUE(rs.Open("SELECT current_setting('plan_cache_mode') AS mode"));
        return rs.GetFieldValue("mode");
    }
};

TEST_P(CustomPlansTest, KeptDeleteFindsItsRowsByTheIndexOnceTheTableGrew)
{
    if (onSqlite()) {
        const CZCustomPlans plans(db);
        EXPECT_FALSE(plans.active());
        GTEST_SKIP() << "SQLite plans each statement as it is prepared";
    }
    if (!keptDeleteScansTheGrownTable())
        GTEST_SKIP() << "this server did not keep the whole-table plan this guards against";
    const QString before = planMode();
    {
        const CZCustomPlans plans(db);
        EXPECT_TRUE(plans.active());
        EXPECT_EQ(howDeleteFinds("CN11"), "index");
        EXPECT_EQ(howDeleteFinds("CN12"), "index");
    }
    EXPECT_EQ(planMode(), before);
}

// Planned again only when the run's units doubled: until then the kept plan stays.
TEST_P(CustomPlansTest, KeptDeleteIsPlannedAgainOnceTheRunsUnitsDoubled)
{
    if (onSqlite())
        GTEST_SKIP() << "SQLite plans each statement as it is prepared";
    if (!keptDeleteScansTheGrownTable())
        GTEST_SKIP() << "this server did not keep the whole-table plan this guards against";
    CZReplanAsTablesGrow replan(db);
    for (qint64 unit = 1; unit < CZReplanAsTablesGrow::kFirstReplan; ++unit)
        replan.UnitDone();
    EXPECT_EQ(howDeleteFinds("CN11"), "scan");
    replan.UnitDone();
    EXPECT_EQ(howDeleteFinds("CN12"), "index");
    EXPECT_EQ(howDeleteFinds("CN13"), "index");
}

INSTANTIATE_ON_ENGINES(CustomPlansTest);

}  // namespace
