// The goods-return form's save, delete and cancel, each of their writes refused in turn as
// the server refuses a unit that met a deadlock: the unit runs again from what the form was
// given, and the whole database and everything the user was shown end exactly as in a run
// nobody refused. Each run starts from a fresh copy of the sample company after its first
// stock drain, so the stock job of a run drains that run's work only. The writes refused
// are those where something new begins (testdb::WritesToRefuse); the databases are told
// apart by their digests.

#include <QComboBox>
#include <algorithm>

#include "credit_note_fixture.h"
#include "posting/screens/dlg_cancel_doc.h"
#include "support/database_rows.h"
#include "support/sample_company_fixture.h"
#include "support/unit_writes.h"

namespace {

enum class Road { Save, Delete, Cancel };

class CreditNoteRefusedWritesTest : public CreditNoteTest {
protected:
    void SetUp() override
    {
        CreditNoteTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        app->UserOptionFlags[13] = 1;  // may cancel documents
        scripts["CDlgCancelDoc"] = [](QDialog& dialog) {
            auto& cancel = static_cast<CDlgCancelDoc&>(dialog);
            cancel.AnswerCombo->setCurrentIndex(cancel.AnswerCombo->findText(QStringLiteral("DOC_MARK_YES")));
            cancel.OnOK();
            return cancel.result();
        };
    }
    void TearDown() override
    {
        // The fixture's own database again, before the copy is dropped.
        app->MainDataSource.Disconnect();
        copy.reset();
        QString why;
        EXPECT_TRUE(scratch.connect(app->MainDataSource, &why)) << why.toStdString();
        CreditNoteTest::TearDown();
    }

    struct Run {
        QByteArray database;  // its digest
        QStringList shown;    // the messages, the dialogs and the status line, in order
        bool refused = false;
    };

    // The road on a fresh copy of the sample with its refuse-th write refused as a
    // deadlock (none with 0). A note deleted or cancelled is saved first, unrefused and
    // not posted (the stock job is off then). With writes, the statements the road changed
    // data with, in order; with rows, the whole database after it.
    Run walk(Road road, int refuse, QStringList* writes = nullptr, QStringList* rows = nullptr)
    {
        Run run;
        useFreshCopy();
        if (HasFatalFailure())
            return run;
        const QString billNo = sampleBill();
        EXPECT_FALSE(billNo.isEmpty());
        auto form = openNoteForm();
        dialogs.clear();
        fillNote(*form, billNo);
        if (road != Road::Save) {
            stockJobOn = false;
            form->onCommand(kCmdRecSave);
            stockJobOn = true;
        }
        messages.clear();
        dialogs.clear();
        mainWindow.statusBar()->clearMessage();
        CZDataSource& db = app->MainDataSource;
        QStringList roadWrites;
        {
            const testdb::UnitWritesRecorder recorder(db, writes ? *writes : roadWrites);
            db.FailNthChangeAsConflict(refuse);
            switch (road) {
            case Road::Save:
                form->onCommand(kCmdRecSave);
                break;
            case Road::Delete:
                form->onCommand(kCmdRecDelete);
                break;
            case Road::Cancel:
                QTest::keyClick(form.get(), Qt::Key_F5, Qt::ControlModifier);
                break;
            }
        }
        run.refused = db.ChangeFailureMet();
        db.FailNthChange(0);
        form.reset();
        run.shown = messages + dialogs + QStringList{statusLine()};
        QString why;
        // A new note's lines carry the server's time of day of the save.
        const QStringList leftOut{QStringLiteral("KXCreditNoteSub.behindindex")};
        EXPECT_TRUE(testdb::ReadDatabaseDigest(db, run.database, leftOut, &why)) << why.toStdString();
        if (rows)
            EXPECT_TRUE(testdb::ReadDatabaseRows(db, *rows, leftOut, &why)) << why.toStdString();
        return run;
    }

    void useFreshCopy()
    {
        app->MainDataSource.Disconnect();
        copy = std::make_unique<testdb::Scratch>(GetParam());
        QString why;
        ASSERT_TRUE(copy->connect(app->MainDataSource, &why, &testsupport::DrainedSampleCompanyContent()))
            << why.toStdString();
        prepareTill();
    }

    std::unique_ptr<testdb::Scratch> copy;

    // Each write of the road refused in turn ends as the run nobody refused.
    void refuseEachWrite(Road road)
    {
        QStringList writes;
        const Run unrefused = walk(road, 0, &writes);
        ASSERT_FALSE(HasFatalFailure());
        // The road ran whole: the save said so, the delete was asked, the cancel's dialog ran.
        const QString sign = road == Road::Save     ? QStringLiteral("MSG_SAVED_STATUS 34000 ")
                             : road == Road::Delete ? QStringLiteral("MSG_CONFIRM_DELETE")
                                                    : QStringLiteral("CDlgCancelDoc");
        ASSERT_TRUE(std::any_of(unrefused.shown.begin(), unrefused.shown.end(),
                                [&sign](const QString& shown) { return shown.startsWith(sign); }))
            << unrefused.shown.join(" | ").toStdString();
        // Every road writes several rows.
        EXPECT_GE(writes.size(), 3);
        for (const int n : testdb::WritesToRefuse(writes)) {
            SCOPED_TRACE("write " + std::to_string(n) + " refused: " + writes.at(n - 1).left(120).toStdString());
            const Run run = walk(road, n);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(run.refused);
            EXPECT_EQ(run.shown, unrefused.shown) << run.shown.join(" | ").toStdString();
            if (run.database != unrefused.database) {
                QStringList expected, actual;
                walk(road, 0, nullptr, &expected);
                walk(road, n, nullptr, &actual);
                ADD_FAILURE() << testdb::RowsDifferences(expected, actual);
            }
        }
    }
};

TEST_P(CreditNoteRefusedWritesTest, EachWriteOfTheSaveRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    refuseEachWrite(Road::Save);
}

TEST_P(CreditNoteRefusedWritesTest, EachWriteOfTheDeleteRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    refuseEachWrite(Road::Delete);
}

TEST_P(CreditNoteRefusedWritesTest, EachWriteOfTheCancelRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    refuseEachWrite(Road::Cancel);
}

INSTANTIATE_SCREEN_TEST(CreditNoteRefusedWritesTest);

}  // namespace
