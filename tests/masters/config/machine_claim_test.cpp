// The machine this till holds in TRmMachine: kept, changed, refused when another till
// holds it, released when the choice is cleared or changed, and never claimed twice.

#include "masters/config/config_form_fixture.h"

namespace {

using MachineClaimTest = ConfigFormTest;

// Each case starts with T1 in use and held by this till, then opens the form, acts and saves. Both
// sides of the claim are checked: the IsUse flags, which other tills see, and this till's own
// settings store.
TEST_P(MachineClaimTest, TheSaveClaimsTheChosenMachineAndReleasesTheOneHeld)
{
    struct Case {
        const char* name;
        std::function<void(CTransFrmConfig&)> act;  // between opening the form and the save
        QStringList messagesBeforeSave;
        bool saved;
        // Written as machine number, bar and IsUse: "T1|1 T2|0" is T1 taken and T2 free.
        QString machines;   // TRmMachine after the save
        QString machineNo;  // the settings store after the save
        QString machineCode;
    };
    const QList<Case> cases = {
        {"keeps the machine it holds",
         [](CTransFrmConfig& f) { choose(f.PosMachinePage().Machine(), 0); },
         {},
         true,
         "T1|1 T2|0",
         "T1",
         "POS-01"},
        {"takes a free machine",
         [](CTransFrmConfig& f) { choose(f.PosMachinePage().Machine(), 1); },
         {},
         true,
         "T1|0 T2|1",
         "T2",
         "POS-02"},
        {"refuses a machine another till holds",
         [this](CTransFrmConfig& f) {
             // The flag changes after the form has opened, so the choice itself has to look at the
             // table. The refused choice ends empty, and the save then gives T1 up as well, while
             // T2 stays at 1 for its holder.
             execute("UPDATE TRmMachine SET IsUse = 1 WHERE MachineNo = 'T2'");
             choose(f.PosMachinePage().Machine(), 1);
         },
         {"MSG_MACHINE_IS_USE2"},
         true,
         "T1|0 T2|1",
         "",
         ""},
        {"releases the machine when the choice is cleared",
         [](CTransFrmConfig& f) { f.PosMachinePage().Machine()->ClearData(); },
         {},
         true,
         "T1|0 T2|0",
         "",
         ""},
        {"loses the race to another till that claims between load and save",
         [this](CTransFrmConfig& f) {
             // T2 is still free here, so the choice raises nothing and only the save can find the
             // conflict.
             choose(f.PosMachinePage().Machine(), 1);
             CZDataSource other;
             ASSERT_TRUE(scratch.connect(other));
             // One row changed under "IsUse = 0" also shows that choosing T2 had not yet claimed
             // it in the table.
             ASSERT_EQ(other.Execute("UPDATE TRmMachine SET IsUse = 1 WHERE MachineNo = 'T2' AND IsUse = 0"), 1);
         },
         {},
         false,
         "T1|1 T2|1",
         "T1",
         "POS-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case left, such as T2 at 1 after a refusal.
        execute("UPDATE TRmMachine SET IsUse = CASE WHEN MachineNo = 'T1' THEN 1 ELSE 0 END");
        setTill("MachineNo", "T1");
        setTill("MachineCode", "POS-01");
        auto form = openForm<CTransFrmConfig>();
        EXPECT_EQ(form->PosMachinePage().ChosenMachine(), "T1");
        messages.clear();
        c.act(*form);
        EXPECT_EQ(messages, c.messagesBeforeSave);
        if (!c.messagesBeforeSave.isEmpty())
            EXPECT_EQ(form->PosMachinePage().ChosenMachine(), "");
        // Compared as bytes after a refused save, so a change to any other setting would show too.
        const QByteArray storeBefore = storeBytes();
        EXPECT_EQ(save(*form), c.saved) << messages.join(" | ").toStdString();
        EXPECT_EQ(machineUse(), c.machines);
        EXPECT_EQ(till("MachineNo"), c.machineNo);
        EXPECT_EQ(till("MachineCode"), c.machineCode);
        if (!c.saved) {
            EXPECT_EQ(messages, QStringList{"MSG_MACHINE_IS_USE2"});
            EXPECT_EQ(storeBytes(), storeBefore);
            EXPECT_EQ(form->PosMachinePage().ChosenMachine(), "");
        }
    }
}

// Both saves use one form, so the second has to release T2, claimed by the first, and not the
// machine held when the form opened. Otherwise T2 would stay at 1.
TEST_P(MachineClaimTest, ASecondSaveReleasesTheMachineTheFirstClaimed)
{
    auto form = openForm<CTransFrmConfig>();
    choose(form->PosMachinePage().Machine(), 1);
    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    EXPECT_EQ(machineUse(), "T1|0 T2|1");
    // The machine claimed first is this till's now: choosing it again raises nothing.
    choose(form->PosMachinePage().Machine(), 1);
    EXPECT_EQ(messages, QStringList{});
    choose(form->PosMachinePage().Machine(), 0);
    ASSERT_TRUE(save(*form)) << messages.join(" | ").toStdString();
    EXPECT_EQ(machineUse(), "T1|1 T2|0");
    // The configuration in memory has to follow the save as well as the table.
    EXPECT_EQ(app.posConfig.MachineNo, "T1");
}

INSTANTIATE_MASTERS_ON_ENGINES(MachineClaimTest);

}  // namespace
