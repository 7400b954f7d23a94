// The goods-return form's save, delete and cancel, each of their writes refused in turn as
// the server refuses a unit that met a deadlock: the unit runs again from what the form was
// given, and the whole database and everything the user was shown end exactly as in a run
// nobody refused. Each run starts from a fresh copy of the sample company after its first
// stock drain, so the stock job of a run drains that run's work only.

#include <QComboBox>
#include <algorithm>

#include "credit_note_fixture.h"
#include "posting/screens/dlg_cancel_doc.h"
#include "support/database_rows.h"
#include "support/sample_company_fixture.h"

namespace {

enum class Road { Save, Delete, Cancel };

const char* roadName(Road road)
{
    switch (road) {
    case Road::Save:
        return "save";
    case Road::Delete:
        return "delete";
    case Road::Cancel:
        return "cancel";
    }
    return "?";
}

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
        QStringList database;
        QStringList shown;  // the messages, the dialogs and the status line, in order
        bool refused = false;
    };

    // The road on a fresh copy of the sample with its refuse-th write refused as a
    // deadlock (none with 0). A note deleted or cancelled is saved first, unrefused and
    // not posted (the stock job is off then).
    Run walk(Road road, int refuse)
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
        run.refused = db.ChangeFailureMet();
        db.FailNthChange(0);
        form.reset();
        run.shown = messages + dialogs + QStringList{statusLine()};
        QString why;
        // A new note's lines carry the server's time of day of the save.
        EXPECT_TRUE(testdb::ReadDatabaseRows(db, run.database, {QStringLiteral("KXCreditNoteSub.behindindex")}, &why))
            << why.toStdString();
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
};

TEST_P(CreditNoteRefusedWritesTest, EveryWriteRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    for (const Road road : {Road::Save, Road::Delete, Road::Cancel}) {
        SCOPED_TRACE(roadName(road));
        const Run unrefused = walk(road, 0);
        ASSERT_FALSE(HasFatalFailure());
        // The road ran whole: the save said so, the delete was asked, the cancel's dialog ran.
        const QString sign = road == Road::Save     ? QStringLiteral("MSG_SAVED_STATUS 34000 ")
                             : road == Road::Delete ? QStringLiteral("MSG_CONFIRM_DELETE")
                                                    : QStringLiteral("CDlgCancelDoc");
        ASSERT_TRUE(std::any_of(unrefused.shown.begin(), unrefused.shown.end(),
                                [&sign](const QString& shown) { return shown.startsWith(sign); }))
            << unrefused.shown.join(" | ").toStdString();
        int refusals = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE("write " + std::to_string(n) + " refused");
            const Run run = walk(road, n);
            ASSERT_FALSE(HasFatalFailure());
            if (!run.refused)
                break;
            ++refusals;
            EXPECT_EQ(run.shown, unrefused.shown) << run.shown.join(" | ").toStdString();
            EXPECT_TRUE(run.database == unrefused.database) << testdb::RowsDifferences(unrefused.database, run.database);
        }
        // Every road writes several rows.
        EXPECT_GE(refusals, 3);
    }
}

INSTANTIATE_SCREEN_TEST(CreditNoteRefusedWritesTest);

}  // namespace
