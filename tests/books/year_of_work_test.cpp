// Days of mixed work on the sample company (books_scenario.h), the whole books audited
// after every step. The run is drawn from a seed: POS_BOOKS_SEED chooses another one, and
// a failure names the seed that makes it again.

#include <gtest/gtest.h>

#include <QSet>
#include <atomic>
#include <iostream>

#include "books_scenario.h"
#include "known_faults.h"
#include "pos/sale_saving_fixture.h"
#include "posting/stockjob/stock_queue.h"
#include "support/books_audit.h"

namespace {

// The keys whose texts the steps show or store.
QStringList scenarioTextKeys()
{
    QStringList keys = kSaleTextKeys;
    keys << "34000"
         << "MSG_CN_NO_CUSTOMER"
         << "MSG_CN_NO_ADDRESS"
         << "RETURN_COUPON_NAME"
         << "CN_TAX_DESCRIPTION"
         << "76000"
         << "73000"
         << "MESS_POS_1"
         << "MESS_POS"
         << "MSG_POSTGL_COMPLETE"
         << "MSG_SHIFT_NOT_SAVED";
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
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        QString why;
        ASSERT_TRUE(testsupport::LoadSampleCompanyFromCache(app.MainDataSource, &why)) << why.toStdString();
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, scenarioTextKeys()));
        app.UserCode = QStringLiteral("SA");
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return true;
        });
        // The first log-on works off the queue the sample's sales left.
        const std::atomic<bool> stop{false};
        ASSERT_EQ(DrainStockQueue(app.MainDataSource, stop, {}).failed, 0);
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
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
        QSet<QString> knownRulesBroken;
        QDate day(2026, 12, 14);
        const auto audited = [&](const QString& step) {
            QStringList unknown;
            for (const testsupport::BooksBreak& broken : testsupport::AuditBooks(app.MainDataSource)) {
                if (books::kRulesBrokenUntilMended.contains(broken.rule))
                    knownRulesBroken.insert(broken.rule);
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
        QStringList rules = knownRulesBroken.values();
        rules.sort();
        std::cout << "[ known faults ] rules broken: " << rules.join(QLatin1Char(' ')).toStdString() << std::endl;
        for (const QString& met : scenario.KnownFaultsMet())
            std::cout << "[ known faults ] " << met.toStdString() << std::endl;
    }

    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList messages;
};

TEST_P(YearOfWorkTest, ThreeDaysKeepTheBooksTrue) { run(3); }

TEST_P(YearOfWorkTest, TwoWeeksKeepTheBooksTrue) { run(14); }

INSTANTIATE_TEST_SUITE_P(Engines, YearOfWorkTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
