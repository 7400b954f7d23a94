// Days of mixed work on the sample company (books_scenario.h), the whole books audited
// after every step. The run is drawn from a seed: POS_BOOKS_SEED chooses another one, and
// a failure names the seed that makes it again.

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>

#include "books_scenario.h"
#include "known_faults.h"
#include "lock_order_check.h"
#include "pos/sale_saving_fixture.h"
#include "posting/stockjob/stock_queue.h"
#include "books_stock_worker.h"
#include "support/books_audit.h"

namespace {

// The keys whose texts the steps show or store.
QStringList scenarioTextKeys()
{
    QStringList keys = kSaleTextKeys;
    keys << "34000"
         << "MSG_CN_NO_CUSTOMER"
         << "MSG_CN_NO_ADDRESS"
         << "MSG_CN_QTY_OVER %1"
         << "MSG_CN_DISCOUNT_OVER %1"
         << "MSG_CN_CREDIT_OVER_SALE %1"
         << "MSG_CN_CANCELLED_NO_CANCEL"
         << "MSG_CN_COUPON_SPENT %1"
         << "RETURN_COUPON_NAME"
         << "CN_TAX_DESCRIPTION"
         << "76000"
         << "73000"
         << "MESS_POS_1"
         << "MESS_POS"
         << "MSG_POSTGL_COMPLETE"
         << "MSG_SHIFT_NOT_SAVED"
         << "MSG_UNIT_CONFLICT"
         << "GL_VOUCHER_UNBALANCED %1 %2 %3"
         // The stock worker's progress beside the days, on PostgreSQL.
         << "STOCKJOB_DRAIN_NOTE %1 %2"
         << "STOCKJOB_DRAIN_ITEM %1 %2"
         << "STOCKJOB_DRAIN_FAILED %1"
         << "STOCKJOB_UNIT_CONFLICT %1";
    return keys;
}

std::uint32_t seedOfRun()
{
    const QByteArray chosen = qgetenv("POS_BOOKS_SEED");
    return chosen.isEmpty() ? 20261214u : std::uint32_t(chosen.toULong());
}

class YearOfWorkTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        // The days begin where the first log-on leaves the sample: the queue its sales left
        // worked off (made once per build; the first drain's own tests are the sample's).
        CONNECT_TO_CONTENT_OR_SKIP(scratch, app.MainDataSource, &testsupport::DrainedSampleCompanyContent());
        ASSERT_TRUE(auditor.Connect(scratch.spec())) << auditor.lastError().toStdString();
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, scenarioTextKeys()));
        app.UserCode = QStringLiteral("SA");
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
    }
    void TearDown() override
    {
        worker.Stop();
        SetMessageRecorder({});
        ResetUiServices();
    }

    // On PostgreSQL, where tills share the database, the stock worker's thread works off
    // the queue on its own connection beside the days, as it does in the program, and
    // every transaction of the days is checked against the lock order.
    bool besideTheWorker() const { return GetParam() == DbEngine::PostgreSQL; }
    void startWorker()
    {
        ASSERT_TRUE(worker.Start(scratch.spec()));
    }
    // The books as one moment shows them, while the worker may commit between two reads.
    std::vector<testsupport::BooksBreak> audit()
    {
        CZTransaction snapshot(auditor);
        const bool oneMoment = besideTheWorker() && snapshot.StartReadTransaction();
        std::vector<testsupport::BooksBreak> breaks = testsupport::AuditBooks(auditor);
        if (oneMoment)
            snapshot.Commit();
        return breaks;
    }

    // Runs the days from the day after the sample's last sale; every break of a rule not
    // known to be broken fails the test, named with the seed, the day and the step.
    void run(int days)
    {
        const std::uint32_t seed = seedOfRun();
        SCOPED_TRACE(testing::Message() << "seed " << seed << " (set POS_BOOKS_SEED to run it again)");
        books::BooksScenario scenario(app, seed);
        QString why;
        ASSERT_TRUE(scenario.Prepare(&why)) << why.toStdString();
        std::unique_ptr<books::LockOrderCheck> lockOrder;
        if (besideTheWorker()) {
            lockOrder = std::make_unique<books::LockOrderCheck>(app.MainDataSource);
            startWorker();
        }
        std::map<QString, QString> knownRulesBroken;  // each rule's first break
        QDate day(2026, 12, 14);
        const auto audited = [&](const QString& step) {
            QStringList unknown;
            if (lockOrder)
                for (const QString& broken : lockOrder->TakeBreaks())
                    unknown << QStringLiteral("lock order: ") + broken;
            for (const testsupport::BooksBreak& broken : audit()) {
                if (books::kRulesBrokenUntilMended.contains(broken.rule))
                    knownRulesBroken.emplace(broken.rule, broken.line);
                else
                    unknown << broken.line;
            }
            EXPECT_TRUE(unknown.isEmpty()) << "seed " << seed << ", " << day.toString(Qt::ISODate).toStdString()
                                           << ", after " << step.toStdString() << ":\n"
                                           << unknown.join(QLatin1Char('\n')).toStdString();
            return unknown.isEmpty();
        };
        for (int d = 0; d < days; ++d, day = day.addDays(1))
            ASSERT_TRUE(scenario.RunDay(day, audited, &why))
                << "seed " << seed << ", " << day.toString(Qt::ISODate).toStdString() << ": " << why.toStdString();
        if (worker.IsStarted()) {
            // The worker ends between units; what it left, the last drain takes, and the
            // books must hold after it as after every step.
            worker.Stop();
            const std::atomic<bool> stop{false};
            EXPECT_EQ(DrainStockQueue(app.MainDataSource, stop, {}).failed, 0);
            audited(QStringLiteral("the worker stopped and the queue worked off"));
            EXPECT_TRUE(worker.Errors().isEmpty()) << worker.Errors().join('\n').toStdString();
        }
        // Nothing the user was told came from writers meeting each other.
        for (const QString& message : std::as_const(messages))
            EXPECT_FALSE(message.contains(QLatin1String("40P01")) || message.contains(QLatin1String("40001")) ||
                         message.contains(app.GetText(QStringLiteral("MSG_UNIT_CONFLICT")).remove(QLatin1String("%1"))))
                << message.toStdString();
        // What the days did, so that a run that quietly skipped its work shows.
        const auto count = [this](const char* sql) {
            const QStringList rows = testdb::queryRows(app.MainDataSource, QString::fromLatin1(sql));
            return rows.isEmpty() ? 0 : rows.first().toInt();
        };
        const int bills = count("SELECT COUNT(*) FROM KXArInvoice WHERE MachineNo = 'T9'");
        const int notes = count("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo LIKE 'CN0%'");
        const int taxInvoices = count("SELECT COUNT(*) FROM KXArInvoice WHERE TaxNo LIKE 'TX%'");
        const int closed = count("SELECT COUNT(*) FROM TRMCashierShift WHERE MachineNo = 'T9' AND ShiftStatus = 1");
        // Not a bill's voucher, nor the reversal of a cancelled bill's ("-C").
        const int dayVouchers = count(
            "SELECT COUNT(*) FROM KXTrans WHERE DocNo LIKE 'T9%' AND Source = -1 AND DocNo NOT LIKE '%-C'"
            " AND DocNo NOT IN (SELECT DocNo FROM KXArInvoice)");
        const int lots = count("SELECT COUNT(*) FROM KXLotMaster WHERE ItemCode = 'L90001'");
        const int held = count("SELECT COUNT(*) FROM TRMHoldingBill WHERE MachineNo = 'T9'");
        // The days' notes whose return coupon a live bill took.
        const int spentCoupons = count(
            "SELECT COUNT(*) FROM KXCreditNote n JOIN KXCouponReceive r ON r.CouponCode = n.CouponCode"
            " AND r.CouponType = 0 JOIN KXArInvoice b ON b.DocNo = r.DocNo WHERE n.DocNo LIKE 'CN0%'"
            " AND n.IsCancel = 0 AND b.IsCancel = 0");
        std::cout << "[ work done  ] bills " << bills << ", cancelled "
                  << count("SELECT COUNT(*) FROM KXArInvoice WHERE MachineNo = 'T9' AND IsCancel = 1") << ", returns "
                  << notes << " (cancelled "
                  << count("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo LIKE 'CN0%' AND IsCancel = 1")
                  << "), full tax invoices " << taxInvoices << ", shifts closed " << closed << ", day vouchers "
                  << dayVouchers << ", hand-ins " << count("SELECT COUNT(*) FROM TRMCashierInc WHERE DocNo LIKE 'CI0%'")
                  << ", redemptions " << count("SELECT COUNT(*) FROM KXMemberReward WHERE DocNo LIKE 'RW%'")
                  << ", lots of the lot item " << lots << ", bills still held " << held
                  << ", return coupons spent " << spentCoupons << std::endl;
        EXPECT_GE(bills, 25 * days);
        EXPECT_GT(notes, 0);
        EXPECT_GT(taxInvoices, 0);
        EXPECT_EQ(closed, days);
        EXPECT_GT(lots, 0);
        EXPECT_EQ(held, 0);
        EXPECT_EQ(spentCoupons, days);
        EXPECT_EQ(dayVouchers, days);
        for (const auto& [rule, first] : knownRulesBroken)
            std::cout << "[ known faults ] " << rule.toStdString() << ", first: " << first.toStdString() << std::endl;
        for (const QString& met : scenario.KnownFaultsMet()) {
            std::cout << "[ known faults ] " << met.toStdString() << std::endl;
            EXPECT_TRUE(books::kRulesBrokenUntilMended.contains(met.section(QLatin1Char(' '), 0, 0)))
                << "seed " << seed << ": " << met.toStdString();
        }
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    // The audit reads on a connection of its own: the days' statements, on the program's
    // connection, would push the audit's out of the statements it keeps prepared, and the
    // server would plan them anew (the statement over every table, up to half a second)
    // after every step.
    CZDataSource auditor;
    QStringList messages;
    CBooksStockWorker worker;
};

TEST_P(YearOfWorkTest, TwoDaysKeepTheBooksTrue) { run(2); }

TEST_P(YearOfWorkTest, SixDaysKeepTheBooksTrue) { run(6); }

INSTANTIATE_TEST_SUITE_P(Engines, YearOfWorkTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
