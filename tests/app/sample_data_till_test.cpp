// The sample data transferred into a company on a workstation that is another company's
// till: the question names what of the company's the transfer replaces and that the till
// is kept, the till's machine and open shift stay the other company's, and its till opens
// on them again. Transferred into the till's own company, the till is cleared.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QPushButton>

#include "masters/people/core/grid_master.h"
#include "masters/people/core/grid_master_tables.h"
#include "masters/setup/screens/dlg_sample_data.h"
#include "pos/screens/pos_frm1.h"

namespace {

class SampleDataTillTest : public SampleTillTest {
protected:
    void SetUp() override
    {
        setUpTill(
            {"PLEASE_TRANSFER_BEFOR", "SAMPLE_TRANSFER_REPLACES", "SAMPLE_KIND_ROWS %1 %2", "SAMPLE_KIND_MACHINES",
             "SAMPLE_TRANSFER_TILL_KEPT %1", "SAMPLE_TRANSFER_TILL_CLEARED", "SAMPLE_TRANSFER_ASK", "SETUP_COMPLETE"},
            QStringLiteral("D01"));
    }

    static QStringList tillSettings()
    {
        QStringList values;
        for (const char* name : {"MachineNo", "MachineCode", "CashierCode", "WorkNo", "WorkStatus"})
            values << XGetRegistryKey(QString::fromLatin1(name), kRegSettingsKey);
        return values;
    }

    // The Transfer button pressed, every question answered Yes.
    void transfer()
    {
        CDlgSampleData dialog;
        dialog.OnInitDialog();
        auto* button = dialog.findChild<QPushButton*>(QString::number(kSampleTransfer));
        ASSERT_TRUE(button);
        button->click();
    }
};

TEST_P(SampleDataTillTest, AnotherCompanysTransferKeepsThisTillAndItsOwnClearsIt)
{
    const QStringList sampleTill = tillSettings();
    ASSERT_EQ(sampleTill, QStringList({"T1", "POS-01", "K01", "W0001", "0"}));

    // A company of one's own with a machine made on its POS machines master.
    testdb::Scratch own{GetParam()};
    app.MainDataSource.Disconnect();
    MAKE_COMPANY_OR_SKIP(own, app.MainDataSource);
    const QList<QStringList> machines{{"P1", "OWN-01", "Counter", "0"}};
    ASSERT_EQ(SaveGridMaster(app.MainDataSource, MachineTable(), machines, QStringLiteral("log")).outcome,
              CGridMasterResult::Saved);
    messages.clear();
    transfer();
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0].split('\n'), QStringList({"PLEASE_TRANSFER_BEFOR", "SAMPLE_TRANSFER_REPLACES",
                                                    "SAMPLE_KIND_ROWS SAMPLE_KIND_MACHINES 1",
                                                    "SAMPLE_TRANSFER_TILL_KEPT T1", "SAMPLE_TRANSFER_ASK"}));
    EXPECT_EQ(messages[1], "SETUP_COMPLETE");
    EXPECT_EQ(testdb::queryRows(app.MainDataSource, "SELECT COUNT(*) FROM TRmMachine WHERE MachineNo = 'P1'"),
              QStringList{"0"});  // the transfer went through
    EXPECT_EQ(tillSettings(), sampleTill);

    // Back on the sample, its till opens on its open shift.
    app.MainDataSource.Disconnect();
    MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
    ASSERT_TRUE(app.companyConfig.Load(app.MainDataSource, app.DecimalCount));
    ASSERT_TRUE(app.posConfig.Load(app.MainDataSource));
    {
        CMainFrame frame(views);
        frame.show();
        messages.clear();
        ASSERT_TRUE(runSaleCommand(frame)) << messages.join(" | ").toStdString();
        EXPECT_TRUE(qobject_cast<CPOSFrm1*>(frame.workspace()->activeSubWindow()->widget()));
        closeAllAnsweringNo(frame);
    }
    EXPECT_EQ(tillSettings().mid(0, 2), sampleTill.mid(0, 2));

    // The sample's own transfer replaces the machine the till holds: the till is cleared.
    ASSERT_TRUE(SetRegValue(kRegSettingsKey, "WorkStatus", "0"));
    messages.clear();
    transfer();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].contains("SAMPLE_TRANSFER_TILL_CLEARED")) << messages[0].toStdString();
    EXPECT_EQ(tillSettings(), QStringList({"", "", "", "", "1"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleDataTillTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
