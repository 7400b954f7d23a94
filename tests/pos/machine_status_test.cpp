// The machine status dialog, offscreen: a chosen till's status shown and changed, with a
// user-log row only for a row that changed, and a refused change reported.

#include <QLineEdit>

#include "framework/core/command_ids.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/machine_status.h"
#include "pos/screens/dlg_pos_machine_status.h"
#include "till_fixture.h"

namespace {

// Drives the machine status dialog and UpdateMachineStatus against a test database. A test changes
// the IsUse of a TRmMachine row, through the dialog or by a direct call, then reads back the row,
// the messages gathered in shown and the rows KXUserLogBook holds for this menu command. SetUp
// comes first: it puts T2 in use and loads the message keys that the expectations compare.
class MachineStatusTest : public TillTest {
protected:
    // A fatal failure or a skip in the base SetUp ends only that function, so both are asked for
    // before the database is touched.
    void SetUp() override
    {
        TillTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, {"75000", "MSG_CHANGE_POSSTATUS", "MACHINE_IN_USE",
                                                             "MACHINE_NOT_IN_USE", "MSG_MACHINE_STATUS_NOT_SAVED"}));
        // T2 starts in use, so setting it to 0 later is a real change; the one affected row also
        // proves that the machine exists.
        ASSERT_EQ(db().Execute("UPDATE TRmMachine SET IsUse = 1 WHERE MachineNo = 'T2'"), 1);
    }

    QString logRows()
    {
        return firstValue("SELECT COUNT(*) FROM KXUserLogBook WHERE MenuID = ?", {kCmdPosMachineStatus});
    }
};

TEST_P(MachineStatusTest, AChosenTillIsShownAndSetNotInUse)
{
    CDlgPosMachineStatus dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "75000");
    dialog.machineField()->SetComboData("T2");
    emit dialog.machineField()->choiceChanged();  // as the supervisor's choice sends it
    EXPECT_EQ(dialog.descriptionField()->text(), QString::fromUtf8("เครื่องขายหน้าร้าน ช่องที่ 2"));
    EXPECT_EQ(dialog.statusField()->GetComboData(kComboByPosition), "1");
    EXPECT_EQ(dialog.statusField()->GetData(), "MACHINE_IN_USE");

    // The position in the status list is the stored IsUse value: 1 was shown for a till in use,
    // and position 0 ends up as 0 in the row.
    dialog.statusField()->SetComboData(0, kComboByPosition);
    dialog.OnOK();
    EXPECT_EQ(shown, QStringList{"MSG_CHANGE_POSSTATUS"});
    EXPECT_EQ(firstValue("SELECT IsUse FROM TRmMachine WHERE MachineNo = 'T2'"), "0");
    EXPECT_EQ(logRows(), "1");
    EXPECT_EQ(firstValue("SELECT ShortWord FROM KXUserLogBook WHERE MenuID = ?", {kCmdPosMachineStatus}), "75000");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.machineField()->GetComboData().isEmpty());
    EXPECT_TRUE(dialog.descriptionField()->text().isEmpty());
    EXPECT_TRUE(dialog.statusField()->GetComboData(kComboByPosition).isEmpty());

    // Nothing chosen: no row changes and nothing is logged.
    dialog.OnOK();
    EXPECT_EQ(logRows(), "1");
    // T1 was not in use to begin with and T2 has just been set so; a count of 2 means the second
    // OnOK moved neither.
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TRmMachine WHERE IsUse = 0 AND MachineNo IN ('T1', 'T2')"), "2");
}

TEST_P(MachineStatusTest, OnlyAChangedRowIsLogged)
{
    struct Case {
        const char* machine;
        int isUse;
        MachineStatusUpdate result;
        const char* logged;
    };
    // The cases share one database, so logged is a running total. T1'-- must be compared whole:
    // were its quote to end the SQL text, T1 would change and the count would reach 1 a case
    // early.
    const Case cases[] = {
        {"", 1, MachineStatusUpdate::NoMachine, "0"},
        {"T9", 1, MachineStatusUpdate::Unchanged, "0"},
        {"T1'--", 1, MachineStatusUpdate::Unchanged, "0"},
        {"T1", 1, MachineStatusUpdate::Changed, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(UpdateMachineStatus(c.machine, c.isUse), c.result);
        EXPECT_EQ(logRows(), c.logged);
    }
    EXPECT_EQ(firstValue("SELECT IsUse FROM TRmMachine WHERE MachineNo = 'T1'"), "1");
    EXPECT_TRUE(shown.isEmpty());
}

TEST_P(MachineStatusTest, ARefusedChangeIsReportedAndNotLogged)
{
    // A trigger makes the database itself refuse the update. PostgreSQL takes two statements in
    // this order, as its trigger names a function that must already exist.
    const QStringList refuse =
        GetParam() == DbEngine::SQLite
            ? QStringList{"CREATE TRIGGER refuse_status BEFORE UPDATE ON TRmMachine BEGIN "
                          "SELECT RAISE(ABORT, 'status refused by the test'); END"}
            : QStringList{"CREATE FUNCTION refuse_status() RETURNS trigger AS $$ BEGIN "
                          "RAISE EXCEPTION 'status refused by the test'; END $$ LANGUAGE plpgsql",
                          "CREATE TRIGGER refuse_status BEFORE UPDATE ON TRmMachine "
                          "FOR EACH ROW EXECUTE FUNCTION refuse_status()"};
    for (const QString& sql : refuse)
        ASSERT_GE(db().Execute(sql), 0) << db().lastError().toStdString();
    EXPECT_EQ(UpdateMachineStatus("T2", 0), MachineStatusUpdate::Failed);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("MSG_MACHINE_STATUS_NOT_SAVED\n")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("status refused by the test")) << shown[0].toStdString();
    EXPECT_EQ(logRows(), "0");
    EXPECT_EQ(firstValue("SELECT IsUse FROM TRmMachine WHERE MachineNo = 'T2'"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, MachineStatusTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
