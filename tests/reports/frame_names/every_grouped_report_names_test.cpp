// Every report of the shared frame that the screens register and that runs the grouped
// walk: the rows its statement gives with the names of items and customers joined in are
// the rows its name lookups give, on the sample company whose lines also name items and
// customers in other case and ones that are gone.
#include <gtest/gtest.h>

#include <memory>

#include "../recording_row_sink.h"
#include "reports/core/joined_names.h"
#include "reports/screens/rep_grouped_view.h"
#include "support/report_screen_fixture.h"

namespace {

bool looksUpItemsOrCustomers(const GroupedReport& rows)
{
    const auto ofItemsOrCustomers = [](const NameLookup& lookup) {
        return lookup.table == ItemNameLookup().table || lookup.table == ArNameLookup().table;
    };
    for (const GroupLevel& level : rows.groups) {
        if (ofItemsOrCustomers(level.name))
            return true;
    }
    for (const DetailColumn& column : rows.details) {
        if (ofItemsOrCustomers(column.name))
            return true;
    }
    return false;
}

class EveryGroupedReportNamesTest : public testsupport::ReportScreenTest {
protected:
    QStringList walked(const CReportStatement& statement, const GroupedReport& rows)
    {
        QString error;
        const QStringList walkedRows = WalkedRows(app.MainDataSource, statement, rows, AppKeyText(), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return walkedRows;
    }
};

TEST_P(EveryGroupedReportNamesTest, JoinedNamesGiveEveryGroupedReportTheRowsOfItsLookups)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    // Lines whose codes were typed in other case, and lines of an item and a customer
    // since removed.
    for (const char* change :
         {"UPDATE KXARInvoiceSub SET ItemCode = lower(ItemCode), ArCode = lower(ArCode) WHERE LineNumber = 2",
          "UPDATE KXARInvoiceSub SET ItemCode = 'GONE-ITEM', ArCode = 'GONE-AR' WHERE LineNumber = 3"})
        ASSERT_GT(app.MainDataSource.Execute(change), 0) << change;
    app.WorkingDate = QDate(2026, 12, 13);

    QStringList joined;
    QStringList kept;
    int grouped = 0;
    for (const QString& className : views.ClassNames()) {
        const std::unique_ptr<QWidget> widget(views.Create(className, {}));
        auto* view = qobject_cast<CRepGroupedView*>(widget.get());
        if (view == nullptr || view->Frame().makeWalk)
            continue;
        SCOPED_TRACE(className.toStdString());
        // Every range the dialog offers left open: the whole of the sample.
        view->SetDialogRunner([](CMyBaseReportDialog& dialog) {
            if (auto* ranges = dynamic_cast<CRepRangeDialog*>(&dialog)) {
                for (int range = 0; ranges->FromEdit(range); ++range) {
                    ranges->FromEdit(range)->SetData(QString());
                    ranges->ToEdit(range)->SetData(QString());
                }
            }
            dialog.Button(CMyBaseReportDialog::kButtonStart)->click();
            return dialog.result();
        });
        ASSERT_NE(view->ShowParameterDialog(), 0);
        const CReportStatement& statement = view->ReportStatement();
        const GroupedReport& rows = view->Frame().rows;
        const NamesJoinedRun run = JoinReportNames(statement, rows);
        const QStringList looked = walked(statement, rows);
        ++grouped;
        // A statement left as it was is not walked again: a GROUP BY shows one of the
        // spellings of a code its lines type in two cases, whichever the database's plan
        // meets first, and the plan may change between two runs (the server's own ANALYZE
        // of the lines just changed), so the same statement twice need not give the same rows.
        if (run.statement == statement) {
            if (looksUpItemsOrCustomers(rows))
                kept << className;
            continue;
        }
        EXPECT_EQ(walked(run.statement, run.rows), looked) << run.statement.sql.toStdString();
        joined << className + " (" + QString::number(looked.size()) + " rows)";
    }
    // The reports of sale lines by item and by customer join their names at the least.
    EXPECT_GE(joined.size(), 2) << joined.join(", ").toStdString();
    EXPECT_GT(grouped, joined.size());
    std::printf("%d grouped reports; their names joined: %s; item or customer names looked up: %s\n", grouped,
                qPrintable(joined.join(", ")), qPrintable(kept.join(", ")));
}

INSTANTIATE_TEST_SUITE_P(Engines, EveryGroupedReportNamesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
