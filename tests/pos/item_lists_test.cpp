// The till's item lists and item search on the sample company: the codes, keys and
// buttons that open them, the stock check before a chosen item is placed, the bill
// marked as changed, codes taken as values, and the grid's quantity cell on the real
// sale screen. The lists are answered by a chooser, the search dialog by a runner.

#include "framework/core/amount_helpers.h"
#include "masters/setup/screens/dlg_item_search.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/till_session.h"
#include "pos/screens/item_list_operations.h"
#include "screen_fixture.h"

namespace {

constexpr char kMarkedItem[] = "X*2/1**";

class ItemListsTest : public SessionTest {
protected:
    void TearDown() override
    {
        CExZList::SetChooser({});
        session.reset();
        SessionTest::TearDown();
    }

    // A session with its first bill, the lists installed, stock checked, and a POS lock
    // that counts how often a changed bill asked it and refuses.
    CTillSession& open(CDlgItemSearch::DialogRunner runner = {})
    {
        session = std::make_unique<CTillSession>(view);
        InstallItemListOperations(*session, view, std::move(runner));
        session->Open();
        session->NewBill();
        App().posConfig.CHECKSTOCK = 0;
        App().posConfig.PASSWORDCON = 1;
        App().companyConfig.BeginQty = 1;
        session->Operations().Approve = [this](TillApproval, QString*) {
            ++lockAsked;
            return false;
        };
        return *session;
    }

    // The lists choose the row whose first column reads text (none when no row does).
    void choose(const QString& text)
    {
        CExZList::SetChooser([this, text](const CExZList& list) {
            ++listsShown;
            for (int row = 0; row < list.RowCount(); ++row)
                if (list.CellText(row, 0) == text)
                    return row;
            return -1;
        });
    }

    // Leaving the bill asks the POS lock only when the bill was changed.
    bool billChanged()
    {
        const int asked = lockAsked;
        session->NewBill();
        return lockAsked > asked;
    }

    std::string lines() const
    {
        QStringList out;
        for (const CPosBillLine& line : session->Sale().bill().lines())
            out << (line.Code + u' ' + FormatAmount(line.Quantity.Amount(), line.Quantity.Decimals()) + u' ' +
                    FormatAmount(line.Total.Amount(), line.Total.Decimals()))
                       .trimmed();
        return out.join(QStringLiteral("; ")).toStdString();
    }

    std::unique_ptr<CTillSession> session;
    int lockAsked = 0;
    int listsShown = 0;
};

TEST_P(ItemListsTest, ListsCheckTheStockFirstAndMarkTheBillChanged)
{
    ASSERT_GE(App().MainDataSource.Execute("UPDATE KXStklocation SET qty = 1 WHERE ItemCode = 'P01002'"), 1);
    open();
    choose("P01002");
    session->RunCommand("02");
    EXPECT_EQ(lines(), "P01002 1.00 14.00");
    EXPECT_EQ(view.calls.last(), "ResetCommandLine");

    // One on hand: the second from either list is refused and nothing moves.
    session->RunOperation(&CTillOperations::EnterItemFromItemList);
    choose("8851037000042");
    session->RunOperation(&CTillOperations::EnterItemFromBarcodeList);
    EXPECT_EQ(messages, QStringList(2, "MESS_ERROR_STOCK_NOT_ENOUGE"));
    EXPECT_EQ(lines(), "P01002 1.00 14.00");
    EXPECT_DOUBLE_EQ(view.totals.Grand, 14);
    EXPECT_DOUBLE_EQ(view.display, 14);
    EXPECT_EQ(listsShown, 3);
    EXPECT_TRUE(billChanged());
}

TEST_P(ItemListsTest, ItemListOfATypedQuantityTakesTheCodeAsAValue)
{
    ASSERT_EQ(App().MainDataSource.Execute("INSERT INTO KXItem (Code, Name1, DefSaleUnitCode, ActiveStatus, "
                                           "StockType) VALUES (?, 'Marked', 'BTL', 1, 1)",
                                           {kMarkedItem}),
              1);
    open();
    session->SetEntryMode(CPosSale::kEntryBarcode);
    choose(kMarkedItem);
    session->CommandEnter("3*02*");
    EXPECT_EQ(lines(), "X*2/1** 3.00");
    EXPECT_TRUE(billChanged());

    // Leaving the list without a choice enters nothing, and still counts as a change.
    session->Operations().Approve = [](TillApproval, QString*) { return true; };
    session->NewBill();
    choose("none");
    session->CommandEnter("3*02*");
    EXPECT_EQ(lines(), "");
    session->Operations().Approve = [this](TillApproval, QString*) {
        ++lockAsked;
        return false;
    };
    EXPECT_EQ(listsShown, 2);
    EXPECT_TRUE(billChanged());

    // The promotion-item list hands its choice on as a value too: a free line of it.
    choose(kMarkedItem);
    session->CommandEnter("022+");
    session->CommandEnter("2*02*");
    EXPECT_EQ(lines(), "X*2/1** 2.00");
    EXPECT_EQ(session->Sale().bill().line(0).P.trimmed(), "1");  // a promotion line
}

TEST_P(ItemListsTest, SearchEntersTheTickedItemsInQueryOrder)
{
    int searches = 0;
    open([&searches](QDialog& shown) {
        ++searches;
        auto& dialog = static_cast<CDlgItemSearch&>(shown);
        static_cast<CKMergeEdit*>(dialog.Control(kItemSearchBrand))->SetComboData("B01");
        dialog.SearchItems();
        EXPECT_GE(dialog.RowCount(), 3);
        for (int row : {2, 0, 1})
            dialog.SetTicked(row, true);
        dialog.ConfirmChoice();
        return dialog.result();
    });
    session->RunCommand("021");
    EXPECT_EQ(searches, 1);
    QStringList codes;
    for (const CPosBillLine& line : session->Sale().bill().lines())
        codes << line.Code + u' ' + FormatAmount(line.Quantity.Amount(), line.Quantity.Decimals());
    EXPECT_EQ(codes, (QStringList{"P01001 1.00", "P01002 1.00", "P01003 1.00"}));
    EXPECT_TRUE(billChanged());
}

INSTANTIATE_TILL_TEST(ItemListsTest);

using GridEditTest = ScreenTest;

TEST_P(GridEditTest, QuantityTypedIntoTheGridReachesTheBill)
{
    ASSERT_GE(App().MainDataSource.Execute("UPDATE KXStklocation SET qty = 5 WHERE ItemCode = 'P01001'"), 1);
    CPOSFrm1* shown = open();
    App().posConfig.CHECKSTOCK = 0;
    type("p01001");
    CKInputListWnd* grid = shown->Grid();
    grid->EditCell(CPosBillLine::ColQuantity, 0, "3");
    EXPECT_EQ(modelLines(), "P01001 3.00 7.00 21.00");
    expectGridShowsBill();
    expectTotalsShowBill();

    // Beyond the stock: the line is emptied, and the totals and the large display follow.
    grid->EditCell(CPosBillLine::ColQuantity, 0, "6");
    EXPECT_EQ(messages, QStringList{"MESS_ERROR_STOCK_NOT_ENOUGE"});
    EXPECT_EQ(modelLines(), "P01001");
    expectGridShowsBill();
    expectTotalsShowBill();
}

INSTANTIATE_SCREEN_TEST(GridEditTest);

}  // namespace
