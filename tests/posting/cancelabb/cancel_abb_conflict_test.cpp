// A till bill's cancellation that the server aborts for another writer's sake (here a
// deadlock with a writer that took a coupon before the bill) runs again whole: the bill is
// cancelled once, the other writer's work stands, and the user is shown nothing. The
// servers' deadlock timeouts are set so that the cancellation is the side aborted.

#include <QThread>
#include <atomic>
#include <thread>

#include "cancel_abb_fixture.h"
#include "posting/core/cancel_abb_tax_invoice.h"

namespace {

class CancelAbbConflictTest : public CancelAbbTest {};

// The other writer locks the return coupon RC1 that B001 paid with, waits until the
// cancellation, holding B001, waits for that coupon, and then asks for B001: the cycle the
// server breaks by aborting the cancellation, which waited first.
TEST_P(CancelAbbConflictTest, ACancellationTheServerAbortsForADeadlockRunsAgainWhole)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "SQLite's writer holds the whole database: no row locks to deadlock on";
    const int cancellingPid = testdb::backendPid(db());
    ASSERT_GT(cancellingPid, 0);
    // The cancellation's server looks for a deadlock after waiting long enough for the other
    // writer, however loaded the machine, to have started waiting for the bill.
    ASSERT_GE(db().Execute(QStringLiteral("SET deadlock_timeout = '3s'")), 0) << db().lastError().toStdString();
    int headerTries = 0;
    db().SetStatementObserver([&headerTries](const QString& sql) {
        if (sql.startsWith(QStringLiteral("UPDATE KXArInvoice SET IsCancel = 1")))
            ++headerTries;
    });
    std::atomic<bool> holdsCoupon{false};
    bool otherDone = false;
    std::thread other([&] {
        CZDataSource source;
        if (!scratch.connect(source)) {
            holdsCoupon = true;
            return;
        }
        CZTransaction tx(source);
        // This writer never looks for the deadlock first: the cancellation is the one the
        // server aborts.
        const bool held =
            source.Execute(QStringLiteral("SET deadlock_timeout = '60s'")) >= 0 && tx.StartTransaction() &&
            source.Execute(QStringLiteral("UPDATE KXCoupon SET CouponStatus = CouponStatus WHERE Code = 'RC1'")) == 1;
        holdsCoupon = true;
        if (!held)
            return;
        // Until the cancellation waits for the coupon this writer holds.
        for (int look = 0; look < 60000; ++look) {
            CZRowset waits(&source);
            if (!waits.Open(QStringLiteral("SELECT cardinality(pg_blocking_pids(%1)) AS n").arg(cancellingPid)) ||
                waits.GetFieldValueInt(QStringLiteral("n")) > 0)
                break;
            QThread::msleep(10);
        }
        otherDone =
            source.Execute(QStringLiteral("UPDATE KXArInvoice SET ChangeAmount = ChangeAmount WHERE DocNo = 'B001'")) ==
                1 &&
            tx.Commit();
    });
    while (!holdsCoupon)
        QThread::msleep(10);
    const CAbbCancelResult result = CancelAbbTaxInvoice(db(), QStringLiteral("B001"), AbbCancelSettingsFromApp());
    other.join();
    db().SetStatementObserver({});

    EXPECT_EQ(result.outcome, AbbCancelOutcome::Cancelled) << result.error.toStdString();
    EXPECT_EQ(headerTries, 2);
    EXPECT_TRUE(otherDone);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT IsCancel FROM KXArInvoice WHERE DocNo = 'B001'"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT Code, CouponStatus FROM KXCoupon ORDER BY Code"), (QStringList{"GC1|1", "RC1|0", "RC2|1"}));
    // One try's rows only: two requests, one user-log row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ProcessStock"), QStringList{"2"});
    EXPECT_EQ(rows("SELECT DocNo FROM KXUserLogBook"), QStringList{"B001"});
}

INSTANTIATE_CANCEL_ABB_TEST(CancelAbbConflictTest);

}  // namespace
