// Every form the record base runs, found from the program's own catalogue: its first stored
// record is saved again and then deleted through the form's own commands, each write of the
// unit refused in turn as the server refuses a unit that met a deadlock. The unit runs again
// from what the form was given, so the whole database and what the user was shown end
// exactly as in a run nobody refused. A form the walk cannot reach this way is named in the
// test's output. Each run starts from a fresh copy of the sample after its first stock drain.

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <iostream>

#include "app/view_catalog.h"
#include "platform/ui/base_db_form_view.h"
#include "support/database_rows.h"
#include "support/report_screen_fixture.h"

namespace {

class RefusedRecordWritesTest : public testsupport::ReportScreenTest {
protected:
    void TearDown() override
    {
        app.MainDataSource.Disconnect();
        copy.reset();
        ReportScreenTest::TearDown();
    }

    struct Run {
        QStringList database;
        QStringList shown;
        bool refused = false;
        QString unreached;  // why the form could not walk the road; empty when it did
    };

    // The form of info on a fresh copy, standing on its first stored record, then the
    // command, its refuse-th write refused as a deadlock (none with 0).
    Run walk(CMainFrame& frame, const ViewClassInfo& info, int command, int refuse)
    {
        Run run;
        app.MainDataSource.Disconnect();
        copy = std::make_unique<testdb::Scratch>(GetParam());
        QString why;
        if (!copy->connect(app.MainDataSource, &why, &testsupport::DrainedSampleCompanyContent())) {
            ADD_FAILURE() << why.toStdString();
            return run;
        }
        QMdiSubWindow* child = frame.OpenViewOnce(info);
        auto* form = child ? qobject_cast<CBaseDBFormView*>(child->widget()) : nullptr;
        if (!form) {
            run.unreached = QStringLiteral("not a record form");
        } else if (form->OpenFormRecords() <= 0 || !form->LoadCurrentRecord()) {
            run.unreached = QStringLiteral("no stored record to stand on");
        } else if (!form->IsCommandEnabled(command)) {
            run.unreached = QStringLiteral("the command is off");
        } else {
            messages.clear();
            form->Modified = true;
            app.MainDataSource.FailNthChangeAsConflict(refuse);
            form->onCommand(command);
            QApplication::processEvents();
            run.refused = app.MainDataSource.ChangeFailureMet();
            app.MainDataSource.FailNthChange(0);
            run.shown = messages;
            EXPECT_TRUE(testdb::ReadDatabaseRows(app.MainDataSource, run.database, {}, &why)) << why.toStdString();
        }
        frame.workspace()->closeAllSubWindows();
        QApplication::processEvents();
        return run;
    }

    std::unique_ptr<testdb::Scratch> copy;
};

TEST_P(RefusedRecordWritesTest, EveryWriteOfEveryRecordFormRefusedAsADeadlockEndsAsARunNobodyRefused)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    CMainFrame frame(views);
    frame.show();
    // A form that asks in a dialog of its own as it opens or works is answered Cancel.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    answer.start(50);

    QStringList walked;
    QStringList unreached;
    for (const ViewClassInfo& info : ViewCatalog()) {
        if (info.kind != ViewKind::Form)
            continue;
        for (const int command : {kCmdRecSave, kCmdRecDelete}) {
            const QString road = QString::fromLatin1(info.className) +
                                 (command == kCmdRecSave ? QStringLiteral(" save") : QStringLiteral(" delete"));
            SCOPED_TRACE(road.toStdString());
            const Run unrefused = walk(frame, info, command, 0);
            if (unrefused.unreached == QLatin1String("not a record form"))
                break;
            if (!unrefused.unreached.isEmpty()) {
                unreached << road + QStringLiteral(": ") + unrefused.unreached;
                continue;
            }
            int refusals = 0;
            for (int n = 1;; ++n) {
                SCOPED_TRACE("write " + std::to_string(n) + " refused");
                const Run run = walk(frame, info, command, n);
                if (!run.refused)
                    break;
                ++refusals;
                EXPECT_EQ(run.shown, unrefused.shown) << run.shown.join(" | ").toStdString();
                EXPECT_TRUE(run.database == unrefused.database)
                    << testdb::RowsDifferences(unrefused.database, run.database);
            }
            if (refusals == 0)
                unreached << road + QStringLiteral(": writes nothing (") + unrefused.shown.join(" | ") +
                                 QLatin1Char(')');
            else
                walked << road + QStringLiteral(": ") + QString::number(refusals) + QStringLiteral(" writes");
        }
    }
    std::cout << "Walked:\n  " << walked.join("\n  ").toStdString() << "\nNot reached:\n  "
              << unreached.join("\n  ").toStdString() << "\n";
    EXPECT_FALSE(walked.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RefusedRecordWritesTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
