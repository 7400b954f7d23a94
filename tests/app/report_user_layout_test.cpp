// A user's report layout in the workstation's local database: kept per user and report
// key across a restart, drawing a column from the report's table, and forgotten again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/local_config_db.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/report/report_user_layout.h"

namespace {

// The field member is left at its default here, so these columns are told apart by their column
// number, while table columns are looked up by field name.
CReportLayoutColumn programColumn(int column, const QString& caption, int width, int align = 0)
{
    CReportLayoutColumn c;
    c.column = column;
    c.caption = caption;
    c.width = width;
    c.align = align;
    return c;
}

class ReportUserLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageRecorder([](const QString&) { return true; });
        QString why;
        ASSERT_TRUE(InstallUpgradeScript(m_dir.filePath("config"), &why)) << why.toStdString();
        openLocal();
        // Upgraded is the expected result because each test gets its own temporary directory: the
        // database just opened is new, and the script must already be installed for the check to
        // apply it.
        ASSERT_EQ(CheckLocalSchema(m_local, UpgradeScriptPath(m_dir.filePath("config"))), SchemaCheckResult::Upgraded);
    }
    void TearDown() override { SetMessageRecorder({}); }

    // Also called by tests after Disconnect. It opens the same data directory without repeating
    // the schema check, so whatever is read afterwards has to come from disk.
    void openLocal()
    {
        QString why;
        ASSERT_TRUE(OpenLocalDatabase(m_local, m_dir.filePath("data"), &why)) << why.toStdString();
    }

    // Declared before m_local because members are destroyed in reverse order: the data source goes
    // first, then the directory holding its files.
    QTemporaryDir m_dir;
    CZDataSource m_local;
    const CReportBandLayout m_program{programColumn(0, "Date", 80), programColumn(1, "Doc", 100),
                                      programColumn(2, "Amount", 90, 2)};
};

TEST_F(ReportUserLayoutTest, ALayoutWithATableColumnSurvivesARestartAndCanBeReset)
{
    const CReportBandLayout table = TableColumnsForLayout("kxcouponreceive");
    CReportLayoutColumn couponNo;
    for (const CReportLayoutColumn& column : table)
        if (column.field == "CouponNo")
            couponNo = column;
    ASSERT_EQ(couponNo.field, "CouponNo");
    couponNo.caption = "";  // an empty caption is kept as one (NULL in the table)
    couponNo.width = 120;
    EXPECT_TRUE(TableColumnsForLayout("NoSuchTable").isEmpty());

    CReportUserLayout saved;
    CReportLayoutColumn amount = m_program[2];
    amount.caption = "ยอดเงิน";
    amount.align = 0;  // the program's alignment wins when shown
    CReportLayoutColumn date = m_program[0];
    date.shown = false;
    // The order differs from the program's and includes a hidden column, so the later comparison
    // covers position and the shown flag as well as captions and widths.
    saved.bands[1] = {amount, couponNo, date, m_program[1]};
    saved.bands[0] = {m_program[1]};
    ASSERT_TRUE(SaveReportLayout(m_local, "SA", "PosRepCouponByDate", saved));
    CReportUserLayout other;
    other.bands[1] = {m_program[0]};
    ASSERT_TRUE(SaveReportLayout(m_local, "CASHIER1", "PosRepCouponByDate", other));

    m_local.Disconnect();
    openLocal();
    CReportUserLayout loaded;
    // Saved under "SA" and asked for as "sa": the user code has to match whatever its case.
    ASSERT_TRUE(LoadReportLayout(m_local, "sa", "PosRepCouponByDate", loaded));
    EXPECT_EQ(loaded, saved);
    // loaded still holds the layout read just before, so this also checks that a load that finds
    // nothing clears its output.
    EXPECT_FALSE(LoadReportLayout(m_local, "SA", "PosRepCashierByDate", loaded));
    EXPECT_TRUE(loaded.isEmpty());

    // The band as the report shows it, and the table column filled from the report's row.
    ASSERT_TRUE(LoadReportLayout(m_local, "SA", "PosRepCouponByDate", loaded));
    // All four saved entries come back, the hidden date among them. Amount stands first with
    // alignment 2 from m_program, although 0 was saved.
    const CReportBandLayout shown = EffectiveBandLayout(m_program, &loaded.bands[1]);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].align, 2);
    EXPECT_EQ(shown[1].field, "CouponNo");
    CZRowset row(&m_local);
    // The column name differs from the field CouponNo in case only and must still match. Amount is
    // in the row too but yields no text, being a program column.
    ASSERT_TRUE(row.Open("SELECT 'CP-0042' AS couponno, 5 AS Amount"));
    EXPECT_EQ(TableCellTexts(shown, row), (QMap<int, QString>{{1, "CP-0042"}}));

    // Saving again replaces the layout whole.
    saved.bands.remove(0);
    // Band 0 was saved earlier and is now absent, so its old rows must go or the comparison below
    // fails.
    ASSERT_TRUE(SaveReportLayout(m_local, "SA", "PosRepCouponByDate", saved));
    ASSERT_TRUE(LoadReportLayout(m_local, "SA", "PosRepCouponByDate", loaded));
    EXPECT_EQ(loaded, saved);

    ASSERT_TRUE(ResetReportLayout(m_local, "SA", "PosRepCouponByDate"));
    m_local.Disconnect();
    openLocal();
    EXPECT_FALSE(LoadReportLayout(m_local, "SA", "PosRepCouponByDate", loaded));
    // With no saved band the pointer is null, and the program's layout comes back unchanged.
    EXPECT_EQ(EffectiveBandLayout(m_program, loaded.bands.contains(1) ? &loaded.bands[1] : nullptr), m_program);
    ASSERT_TRUE(LoadReportLayout(m_local, "CASHIER1", "PosRepCouponByDate", loaded));
    EXPECT_EQ(loaded, other);
}

TEST_F(ReportUserLayoutTest, ProgramColumnsFollowTheProgramWhenItChanged)
{
    // Saved when the report had a column 5 and no column 2.
    const CReportBandLayout saved{programColumn(5, "Gone", 50), programColumn(1, "Doc no.", 60),
                                  programColumn(0, "Date", 80)};
    // Column 5 is dropped because the program no longer has it. Columns 1 and 0 keep their saved
    // order, with "Doc no." and 60 replacing "Doc" and 100. Column 2, never saved, is appended
    // with the program's settings.
    const CReportBandLayout shown = EffectiveBandLayout(m_program, &saved);
    EXPECT_EQ(shown, (CReportBandLayout{programColumn(1, "Doc no.", 60), programColumn(0, "Date", 80),
                                        programColumn(2, "Amount", 90, 2)}));
}

TEST_F(ReportUserLayoutTest, AFailedSaveKeepsTheLayoutThatWasSaved)
{
    CReportUserLayout first;
    first.bands[0] = {m_program[0]};
    ASSERT_TRUE(SaveReportLayout(m_local, "SA", "PosRepCouponByDate", first));
    // The second column's row fails after the first was written.
    ASSERT_GE(m_local.Execute("CREATE TRIGGER refuse_second BEFORE INSERT ON ReportUserLayout "
                              "WHEN NEW.ItemNo = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              0);
    CReportUserLayout second;
    second.bands[0] = {m_program[1], m_program[2]};
    EXPECT_FALSE(SaveReportLayout(m_local, "SA", "PosRepCouponByDate", second));
    CReportUserLayout loaded;
    ASSERT_TRUE(LoadReportLayout(m_local, "SA", "PosRepCouponByDate", loaded));
    // Equality needs both halves of the rollback: the old row for Date is back and the new row for
    // Doc is gone.
    EXPECT_EQ(loaded, first);
}

}  // namespace
