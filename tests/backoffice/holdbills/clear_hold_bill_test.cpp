// Clearing held bills on each engine: the ranges choose the listed bills, only ticked
// bills go (with their lines), No and a failing write leave everything as it was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>

#include "backoffice/core/clear_hold_bills.h"
#include "backoffice/screens/pos_frm_clear_hold_bill.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/refused_writes.h"
#include "support/temp_workstation.h"

namespace {

// Drives the form that clears held bills through its own fields and buttons, against a real
// database on each engine. The fixture fills a scratch company with five bills, records each
// message instead of showing it, and answers questions from a flag. A test sets the ranges,
// refreshes the list, ticks rows and presses delete, then compares the messages and a snapshot of
// the tables with what it expects. Nothing is listed until RefreshList runs, so ticking comes
// after it.
const QString kAsk = QStringLiteral("DELETE_MSG");

// Held bills H001 to H005 of 1 to 5 December 2026, two lines each; H003 of a
// customer whose code holds an apostrophe and Thai.
class ClearHoldBillTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db());
        app.companyConfig.LogBookUse = 1;
        app.UserCode = QStringLiteral("SA");
        // Each key serves as its own text, so the tests compare keys and not wording of a
        // language. The %1 and %2 inside a key let the arguments show: two cleared bills read as
        // MESS_CLEAR_HOLD_COMPLETE 2.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"37000", kAsk, "MESS_ERROR_NOTDETAIL", "MESS_CLEAR_HOLD_FAILED %1 %2", "MESS_CLEAR_HOLD_COMPLETE %1"}));
        insertHeldBills();
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "KXSysTRFormat",
                                       {{{"TransKey", "TransHoldBillConfig"},
                                         {"MainTable", "TRMHoldingBill"},
                                         {"JoinTable", "TRMHoldingBill"},
                                         {"SortBy", "DocNo"}}},
                                       &why))
            << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "KXSysTRFind",
                                       {{{"TransKey", "TransHoldBillConfig"},
                                         {"FieldName", "DocNo"},
                                         {"ColText", "DocNo"},
                                         {"ColWidth", 120},
                                         {"LineNumber", 0}}},
                                       &why))
            << why.toStdString();
        // The lambda reads answerYes when a question comes, not now, so a test can still switch
        // the answer to No after SetUp. It holds this, so TearDown must remove it before the
        // fixture goes.
        SetMessageRecorder([this](const QString& text) {
            shown << text;
            return answerYes;
        });
        form = std::make_unique<CPOSFrmClearHoldBill>();
        form->resize(900, 600);
        form->show();
        QApplication::processEvents();
    }

    // Five held bills, H001 to H005, of two lines each.
    void insertHeldBills()
    {
        QList<QVariantMap> bills, lines;
        for (int day = 1; day <= 5; ++day) {
            // Padded to three digits with zeros, day 3 gives H003, so text order and number order
            // agree in the range cases and in ORDER BY.
            const QString number = QStringLiteral("H%1").arg(day, 3, 10, QLatin1Char('0'));
            // The amount is ten times the day, which makes each row recognisable: H003 carries 30,
            // shown as 30.00.
            bills << QVariantMap{{"DocNo", number},
                                 {"DocDate", QDate(2026, 12, day)},
                                 {"ArCode", day == 3 ? QStringLiteral("ก'01") : QStringLiteral("C01")},
                                 {"NetDebtAmount", 10.0 * day}};
            for (const char* item : {"I1", "I2"})
                lines << QVariantMap{{"DocNo", number}, {"ItemCode", item}, {"Qty", 1}};
        }
        QString why;
        ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBill", bills, &why)) << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBillSUB", lines, &why)) << why.toStdString();
    }

    void TearDown() override
    {
        // The form goes first, while the recorder is still in place. The chooser and the recorder
        // are set through static or free functions, not on the fixture, so they would otherwise
        // reach into the next test.
        form.reset();
        CExZList::SetChooser({});
        SetMessageRecorder({});
        ResetUiServices();
    }

    CZDataSource& db() { return app.MainDataSource; }

    QStringList rows(const QString& sql) { return testdb::queryRows(db(), sql); }

    // One flat snapshot of bill numbers, line numbers and the count of log rows, so a single
    // comparison notices a change in any of the three tables. With the five bills in place it
    // holds 5 + 10 + 1 strings.
    QStringList state()
    {
        return rows("SELECT DocNo FROM TRMHoldingBill ORDER BY DocNo") +
               rows("SELECT DocNo FROM TRMHoldingBillSUB ORDER BY DocNo, ItemCode") +
               rows("SELECT COUNT(*) FROM KXUserLogBook");
    }

    // The numbers the list shows, in its order.
    QStringList listed() const
    {
        QStringList numbers;
        for (int row = 0; row < form->BillList()->rowCount(); ++row)
            numbers << form->BillList()->item(row, 1)->text();
        return numbers;
    }

    // Column 0 carries the tick box and column 1 the bill number. A number that is not listed
    // ticks nothing and reports nothing.
    void tick(const QString& number)
    {
        for (int row = 0; row < form->BillList()->rowCount(); ++row)
            if (form->BillList()->item(row, 1)->text() == number)
                form->BillList()->item(row, 0)->setCheckState(Qt::Checked);
    }

    testsupport::TempWorkstation workstation;
    // Members are destroyed in reverse order: the form, then app with its database connection,
    // then the scratch database that connection uses.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    std::unique_ptr<CPOSFrmClearHoldBill> form;
    QStringList shown;
    bool answerYes = true;
};

struct RangeCase {
    const char* name;
    const char* fromNo;
    const char* toNo;
    int fromDay;  // 0: empty
    int toDay;
    QStringList expected;
};

TEST_P(ClearHoldBillTest, TheRangesChooseTheListedBills)
{
    // A from value alone means exactly that value, while a to value alone does not narrow the
    // list. Number and date ranges must both hold: H001 to H004 with days 3 to 5 leaves H003 and
    // H004. The quoted text must match as a plain number, so it finds no bill.
    const QStringList all{"H001", "H002", "H003", "H004", "H005"};
    const RangeCase cases[] = {
        {"nothing filled", "", "", 0, 0, all},
        {"a from number alone", "H002", "", 0, 0, {"H002"}},
        {"a number range", "H002", "H004", 0, 0, {"H002", "H003", "H004"}},
        {"a to number alone", "", "H002", 0, 0, all},
        {"a from date alone", "", "", 3, 0, {"H003"}},
        {"a date range", "", "", 2, 3, {"H002", "H003"}},
        {"a to date alone", "", "", 0, 2, all},
        {"both ranges", "H001", "H004", 3, 5, {"H003", "H004"}},
        {"a number that would widen the query", "H001' OR '1'='1", "", 0, 0, {}},
    };
    // One form serves all the cases, so each sets all four fields, empty ones included; otherwise
    // a range would linger from the case before.
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        form->FromDocNo()->SetData(QString::fromUtf8(c.fromNo));
        form->ToDocNo()->SetData(QString::fromUtf8(c.toNo));
        form->FromDate()->SetDate(c.fromDay ? QDate(2026, 12, c.fromDay) : QDate());
        form->ToDate()->SetDate(c.toDay ? QDate(2026, 12, c.toDay) : QDate());
        form->RefreshList();
        EXPECT_EQ(listed(), c.expected);
    }
    EXPECT_TRUE(shown.isEmpty());
}

TEST_P(ClearHoldBillTest, OnlyTickedBillsGoWithTheirLines)
{
    form->RefreshList();
    // Row 2 is H003, the third bill, so column 5 must show 10.0 * 3 with two decimals.
    EXPECT_EQ(form->BillList()->item(2, 5)->text(), QStringLiteral("30.00"));
    tick("H002");
    tick("H003");
    form->OnDeleteButton();
    EXPECT_EQ(shown, (QStringList{kAsk, "MESS_CLEAR_HOLD_COMPLETE 2"}));
    EXPECT_EQ(rows("SELECT DocNo FROM TRMHoldingBill ORDER BY DocNo"), (QStringList{"H001", "H004", "H005"}));
    EXPECT_EQ(rows("SELECT DISTINCT DocNo FROM TRMHoldingBillSUB ORDER BY DocNo"),
              (QStringList{"H001", "H004", "H005"}));
    EXPECT_EQ(rows("SELECT MenuID, DetailCount, ShortWord FROM KXUserLogBook"), QStringList{"10115|5|37000"});
    // The list shows what is left, none ticked.
    EXPECT_EQ(listed(), (QStringList{"H001", "H004", "H005"}));
    EXPECT_EQ(form->BillList()->item(0, 0)->checkState(), Qt::Unchecked);
}

TEST_P(ClearHoldBillTest, AnsweringNoChangesNothing)
{
    form->RefreshList();
    tick("H001");
    const QStringList before = state();
    answerYes = false;
    form->OnDeleteButton();
    EXPECT_EQ(shown, QStringList{kAsk});
    EXPECT_EQ(state(), before);
    // The tick surviving shows that No does not reload the list.
    EXPECT_EQ(form->BillList()->item(0, 0)->checkState(), Qt::Checked);
}

TEST_P(ClearHoldBillTest, AnEmptyListHasNothingToDelete)
{
    // No RefreshList has run, so the list is empty although the table holds five bills. The single
    // message also proves that the question is not asked.
    form->OnDeleteButton();
    EXPECT_EQ(shown, QStringList{"MESS_ERROR_NOTDETAIL"});
}

struct RefusedWrite {
    const char* table;
    const char* event;
};

TEST_P(ClearHoldBillTest, AFailingWriteLeavesEveryBillAsItWas)
{
    form->RefreshList();
    const QStringList before = state();
    // Each round refuses one table's write, so whatever the delete had already written must be
    // undone as well. The refusal is lifted at the end of the round, leaving just one in force at
    // a time.
    for (const RefusedWrite& write :
         {RefusedWrite{"TRMHoldingBillSUB", "DELETE"}, RefusedWrite{"TRMHoldingBill", "DELETE"},
          RefusedWrite{"KXUserLogBook", "INSERT"}}) {
        SCOPED_TRACE(write.table);
        ASSERT_TRUE(testdb::RefuseWrites(db(), write.table, write.event));
        tick("H002");
        tick("H004");
        shown.clear();
        form->OnDeleteButton();
        ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
        // Only the start is compared: the first argument is the refused table, and the rest of the
        // text may differ by engine.
        EXPECT_TRUE(shown.at(1).startsWith(QStringLiteral("MESS_CLEAR_HOLD_FAILED %1 ").arg(write.table)))
            << shown.at(1).toStdString();
        EXPECT_EQ(state(), before);
        ASSERT_TRUE(testdb::AllowWrites(db(), write.table, write.event));
    }
}

// The server aborting the delete for another's sake at any write: the delete runs again
// whole and ends as one nobody refused, said as done.
TEST_P(ClearHoldBillTest, AWriteRefusedAsADeadlockEndsAsADeleteNobodyRefused)
{
    QStringList unrefused;
    // Round 0 refuses nothing and gives the reference state. Later rounds refuse the first change,
    // the second and so on, until a round finds no change left to refuse. Were there three
    // changes, round 4 would end the loop.
    for (int refuse = 0;; ++refuse) {
        SCOPED_TRACE("write " + std::to_string(refuse) + " refused");
        // The log is emptied too, since its row count is part of state() and would otherwise grow
        // with each round. Deleting from an already empty table returns 0, which is accepted.
        for (const char* table : {"TRMHoldingBillSUB", "TRMHoldingBill", "KXUserLogBook"})
            ASSERT_GE(db().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))), 0);
        insertHeldBills();
        form->RefreshList();
        tick("H002");
        tick("H004");
        shown.clear();
        db().FailNthChangeAsConflict(refuse);
        form->OnDeleteButton();
        const bool met = db().ChangeFailureMet();
        db().FailNthChange(0);
        // The question appears once, so running the delete again does not ask again.
        EXPECT_EQ(shown, (QStringList{kAsk, "MESS_CLEAR_HOLD_COMPLETE 2"}));
        if (refuse == 0)
            unrefused = state();
        EXPECT_EQ(state(), unrefused);
        if (refuse > 0 && !met)
            break;
    }
    // H001 is never ticked, so finding it first shows that the reference was not taken from
    // emptied tables.
    EXPECT_EQ(unrefused.first(), "H001");
}

TEST_P(ClearHoldBillTest, TheLookUpFillsTheNumberField)
{
    // Stands in for the user's pick by returning the row whose first column is H004.
    CExZList::SetChooser([](const CExZList& list) {
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == QLatin1String("H004"))
                return row;
        return -1;
    });
    form->ToDocNo()->RequestSearch();
    EXPECT_EQ(form->ToDocNo()->GetData(), QStringLiteral("H004"));
    EXPECT_TRUE(form->FromDocNo()->GetData().isEmpty());
}

TEST_P(ClearHoldBillTest, TheFormEditsNoRecord)
{
    for (int id : {kCmdRecNew, kCmdRecSave, kCmdRecDelete, kCmdRecFind, kCmdRecPrev, kCmdRecNext})
        EXPECT_FALSE(form->IsCommandEnabled(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(Engines, ClearHoldBillTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
