// The promotion groups: the grid loads the table in stored order, refuses a code given
// twice (letter case aside, empty codes apart), stores only complete lines in its order
// and says so in the status bar (no box), leaves the table alone when the grid is empty,
// carries the detail dialog's values and keeps everything (table and grid) when the save
// fails.

#include <QKeyEvent>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "masters/masters_form_fixture.h"
#include "masters/prices/core/promo_groups.h"
#include "masters/prices/screens/dlg_promo_group_detail.h"
#include "masters/prices/screens/trans_frm_promo_group.h"
#include "platform/ui/input_list_wnd.h"

namespace {

const QString kSaved = QStringLiteral("MSG_SAVED_STATUS 24500");

enum { kCode = 0, kName = 1, kFromGroup = 2, kToGroup = 3, kFromDate = 4, kToDate = 5, kPrice = 6, kWord = 7 };

class PromoGroupFormTest : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ViewHost host;
        host.showMenuBar = [this](bool show) { menuBarShown << show; };
        form = openForm<CTransFrmPromoGroup>(host);
        grid = form->Grid();
    }

    void TearDown() override
    {
        form.reset();
        MasterFormTest::TearDown();
    }

    // Puts a line into the grid as typed: code, name and the item-group bounds, January
    // 2027 and any quantity up to 99999.
    void setLine(int row, const QString& code, const QString& from = "01", const QString& to = "01")
    {
        grid->SetData(code, kCode, row);
        grid->SetData("Group " + code, kName, row);
        grid->SetData(from, kFromGroup, row);
        grid->SetData(to, kToGroup, row);
        grid->SetData("01/01/2027", kFromDate, row);
        grid->SetData("31/01/2027", kToDate, row);
        grid->SetShadowData("99999", "StopQty", row);
    }

    QStringList storedCodes() { return rows("SELECT Code FROM TRMPromoGroup ORDER BY RowOrder"); }

    QStringList gridCodes()
    {
        QStringList codes;
        for (int row = 0; row < grid->GetRecordCount(); ++row)
            codes << grid->GetData(kCode, row);
        return codes;
    }

    std::unique_ptr<CTransFrmPromoGroup> form;
    CKInputListWnd* grid = nullptr;
    QList<bool> menuBarShown;
};

TEST_P(PromoGroupFormTest, OpensOnTheTableInStoredOrderWithoutTheMenuBar)
{
    EXPECT_EQ(gridCodes(), (QStringList{"PG01", "PG02", "PG03"}));
    EXPECT_EQ(grid->GetData(kWord, 0), "10%");
    EXPECT_EQ(grid->GetShadowData("StartMember", 0), "G03");
    EXPECT_EQ(grid->GetSelectedRow(), 0);
    EXPECT_EQ(menuBarShown, QList<bool>{false});
    form.reset();
    EXPECT_EQ(menuBarShown, (QList<bool>{false, true}));
}

TEST_P(PromoGroupFormTest, RefusesACodeGivenTwice)
{
    struct Case {
        const char* name;
        QStringList codes;
        int repeated;  // the line selected, -1 when the grid saves
    };
    const Case cases[] = {
        {"LetterCase", {"A01", "B01", "a01"}, 2},
        {"PairsByTheirEarlierLine", {"A01", "B01", "B01", "A01"}, 3},
        {"EmptyCodes", {"", "A01", ""}, -1},
        {"AllDifferent", {"A01", "B01", "C01"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->LoadGrid();
        messages.clear();
        mainWindow.statusBar()->clearMessage();
        const QStringList before = storedCodes();
        grid->DeleteAllRows();
        for (int row = 0; row < c.codes.size(); ++row)
            setLine(row, c.codes[row]);
        form->SaveGrid();
        if (c.repeated >= 0) {
            EXPECT_EQ(messages, QStringList{"MSG_PROMO_GROUP_CODE_TWICE"});
            EXPECT_EQ(statusLine(), "");
            EXPECT_EQ(grid->GetSelectedRow(), c.repeated);
            EXPECT_EQ(grid->GetSelectedColumn(), kCode);
            EXPECT_EQ(storedCodes(), before);
        } else {
            EXPECT_EQ(messages, QStringList{});
            EXPECT_EQ(statusLine(), kSaved);
            EXPECT_EQ(storedCodes(), c.codes.filter(QRegularExpression(".")));
        }
    }
}

TEST_P(PromoGroupFormTest, StoresCompleteLinesInGridOrderWithTheLogRow)
{
    grid->DeleteAllRows();
    setLine(0, "Z9", "03", "04");
    setLine(1, "M5", "03", "");  // no upper item group: dropped
    setLine(2, "A1");
    setLine(3, "K2", "", "02");  // no lower item group: dropped
    grid->SetData("12.50", kPrice, 2);
    grid->SetData("5%", kWord, 2);
    grid->SetData("15/12/2026", kFromDate, 2);
    form->SaveGrid();

    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), kSaved);
    EXPECT_EQ(
        rows("SELECT Code, StartItemGroup, StopItemGroup, CAST(SalePrice * 100 AS INTEGER), "
             "COALESCE(DiscountWord, ''), COALESCE(CAST(FromDate AS TEXT), '') FROM TRMPromoGroup ORDER BY RowOrder"),
        (QStringList{"Z9|03|04|0||2027-01-01", "A1|01|01|1250|5%|2026-12-15"}));
    // The grid is loaded again from what was stored.
    EXPECT_EQ(gridCodes(), (QStringList{"Z9", "A1"}));
    EXPECT_EQ(rows("SELECT ShortWord, WorkType, MenuID, DetailCount FROM KXUserLogBook"),
              QStringList{"24500|0|10009|4"});
}

TEST_P(PromoGroupFormTest, AnEmptyGridLeavesTheTable)
{
    grid->DeleteAllRows();
    form->SaveGrid();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(statusLine(), "");
    EXPECT_EQ(storedCodes(), (QStringList{"PG01", "PG02", "PG03"}));
    EXPECT_TRUE(rows("SELECT * FROM KXUserLogBook").isEmpty());
}

TEST_P(PromoGroupFormTest, DetailDialogCarriesTheLineConditions)
{
    int opened = 0;
    QString shownGroup;
    form->SetDialogRunner([&](QDialog& dialog) {
        ++opened;
        auto& detail = dynamic_cast<CDlgPromoGroupDetail&>(dialog);
        detail.OnInitDialog();
        shownGroup = detail.Field(kDetailFromARGroup)->GetComboData();
        detail.Field(kDetailToARGroup)->SetComboData("G01");
        detail.Field(kDetailFromQty)->SetData("0");
        detail.Field(kDetailToQty)->SetData("1,250.5");
        detail.Field(kDetailFromColor)->SetData("RED");
        detail.OnOK();
        return dialog.result();
    });

    // A line without a code: its button does nothing, F3 opens it all the same.
    const int blank = grid->AppendRow();
    form->OnDetail(blank);
    EXPECT_EQ(opened, 0);
    grid->Select(kCode, blank);
    QTest::keyClick(grid->view(), Qt::Key_F3);
    EXPECT_EQ(opened, 1);
    grid->DeleteRow(blank);

    grid->RequestRowCommand(0);
    ASSERT_EQ(opened, 2);
    EXPECT_EQ(shownGroup, "G03");
    EXPECT_EQ(grid->GetShadowData("StopMember", 0), "G01");
    EXPECT_EQ(grid->GetShadowData("StartQty", 0), "");  // zero shows as nothing
    EXPECT_EQ(grid->GetShadowData("StopQty", 0), "1,250.50");
    QTest::keyClick(grid->view(), Qt::Key_F11);
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), kSaved);
    EXPECT_EQ(rows("SELECT ToARGroup, CAST(FromQty * 100 AS INTEGER), CAST(ToQty * 100 AS INTEGER), FromColor "
                   "FROM TRMPromoGroup WHERE Code = 'PG01'"),
              QStringList{"G01|0|125050|RED"});
}

TEST_P(PromoGroupFormTest, RefreshPutsBackWhatIsStored)
{
    grid->SetData("XX", kCode, 1);
    QTest::keyClick(grid->view(), Qt::Key_F5);
    EXPECT_EQ(gridCodes(), (QStringList{"PG01", "PG02", "PG03"}));
    grid->SetData("XX", kCode, 1);
    form->onCommand(kPromoGroupRefresh);
    EXPECT_EQ(gridCodes(), (QStringList{"PG01", "PG02", "PG03"}));
}

// Whichever write fails, the table and the log keep what they had, the user sees the
// database's error and the grid keeps the lines to save again.
TEST_P(PromoGroupFormTest, FailureAtAnyWriteKeepsTableAndGrid)
{
    const QString everything = QStringLiteral("SELECT * FROM TRMPromoGroup ORDER BY RowOrder");
    const QStringList before = rows(everything);
    grid->DeleteAllRows();
    setLine(0, "Z9");
    setLine(1, "A1");
    grid->SetData("7.25", kPrice, 1);
    int writes = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        messages.clear();
        app.MainDataSource.FailNthChange(n);
        form->SaveGrid();
        if (!app.MainDataSource.ChangeFailureMet())
            break;
        ++writes;
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("MSG_SAVE_FAILED\n") && messages[0].size() > 16)
            << messages[0].toStdString();
        EXPECT_EQ(rows(everything), before);
        EXPECT_TRUE(rows("SELECT * FROM KXUserLogBook").isEmpty());
        EXPECT_EQ(gridCodes(), (QStringList{"Z9", "A1"}));
        EXPECT_EQ(grid->GetData(kPrice, 1), "7.25");
        EXPECT_EQ(statusLine(), "");
    }
    app.MainDataSource.FailNthChange(0);
    EXPECT_EQ(writes, 4);  // the delete, two lines, the log row
    EXPECT_EQ(messages, QStringList{});
    EXPECT_EQ(statusLine(), kSaved);
    EXPECT_EQ(storedCodes(), (QStringList{"Z9", "A1"}));
}

INSTANTIATE_MASTERS_ON_ENGINES(PromoGroupFormTest);

}  // namespace
