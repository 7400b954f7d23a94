// A saved goods return read back: the lines credit a changed quantity as they did when
// saved, the source kind follows the number, a set shows its name, and an incomplete
// save's kept lines can be chosen.

#include "goods_return_fixture.h"

namespace {

// The cases save a note, read it back into a separate CGoodsReturnNote and check what came back,
// so a field lost in storage shows as a difference.
class GoodsReturnLoadTest : public GoodsReturnTest {};

TEST_P(GoodsReturnLoadTest, ALoadedNoteCreditsAsTheSavedOneDid)
{
    settings.DiscountMethod = 0;
    execute("UPDATE KXARInvoiceSub SET DiscountAmount = 5, Amount = 45 WHERE DocNo = ? AND LineNumber = 0", {kBill});
    execute("UPDATE KXItem SET ReturnCharge = '10%' WHERE Code = 'P01001'");
    CGoodsReturnNote note = newNote();
    EXPECT_DOUBLE_EQ(note.Lines[0].Amount, 40.5);  // (10 - 5/5) less 10% of 9, for 5 units
    // At 8.1 a unit, 3 units make 24.3. Returning fewer than the 5 sold keeps the note's quantity
    // apart from the bill's, so a load that took the bill's quantity would fail below.
    ASSERT_TRUE(SetReturnQty(note, 0, 3, settings));
    ASSERT_TRUE(save(note));

    CGoodsReturnNote loaded;
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", loaded, settings));
    EXPECT_EQ(loaded.FormerDocNo, "CN-T001");
    EXPECT_EQ(loaded.SourceKind, kReturnSourceBill);
    EXPECT_EQ(loaded.SourceBillNo, kBill);
    EXPECT_EQ(loaded.ItemCodes, (QStringList{"P01001", "P01002", "P01004"}));
    ASSERT_EQ(loaded.Lines.size(), 3u);
    EXPECT_DOUBLE_EQ(loaded.Lines[0].Qty, 3);
    EXPECT_DOUBLE_EQ(loaded.Lines[0].Amount, note.Lines[0].Amount);
    EXPECT_EQ(loaded.Lines[1].pricestatus, "1");
    EXPECT_DOUBLE_EQ(loaded.SumofDiffAmount, note.SumofDiffAmount);
    // A stored total alone would satisfy the checks at 3 units. Moving both notes to 4 makes the
    // loaded one work its amount out anew: 32.4 with the charge restored, 36 if it were lost.
    ASSERT_TRUE(SetReturnQty(loaded, 0, 4, settings));
    ASSERT_TRUE(SetReturnQty(note, 0, 4, settings));
    EXPECT_DOUBLE_EQ(loaded.Lines[0].Amount, note.Lines[0].Amount) << "the charge per unit came back";
}

TEST_P(GoodsReturnLoadTest, ANoteNamedByATaxNumberIsAFullTaxInvoicesAndASetShowsItsName)
{
    execute("UPDATE KXArInvoice SET PosStatus = 2, TaxNo = 'TX-77' WHERE DocNo = ?", {kBill});
    execute("UPDATE KXARInvoiceSub SET PosStatus = 2 WHERE DocNo = ?", {kBill});
    CGoodsReturnNote note;
    note.DocNo = QStringLiteral("CN-T001");
    note.DocDate = returnDate;
    ASSERT_TRUE(LoadSourceBill(db(), kReturnSourceTaxInvoice, "TX-77", note, settings));
    ASSERT_EQ(LoadSourceLines(db(), note, settings), 3);
    // Only the code and type change here; ItemName still belongs to the former item. The set's
    // name expected after the load must therefore come from looking up SET01.
    note.Lines[2].ItemCode = QStringLiteral("SET01");
    note.Lines[2].ItemType = 2;
    ASSERT_TRUE(save(note));
    EXPECT_EQ(number("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {kBill}), 0);
    // Tells a stored balance of 0 from a NULL one, which the check above might not.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice WHERE DocNo = ? AND BILLBALANCE IS NOT NULL", {kBill}), 1);

    CGoodsReturnNote loaded;
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", loaded, settings));
    EXPECT_EQ(loaded.SourceKind, kReturnSourceTaxInvoice);
    EXPECT_EQ(loaded.SourceNo, "TX-77");
    EXPECT_EQ(loaded.SourceBillNo, kBill);
    EXPECT_EQ(loaded.Lines[2].ItemName, "ชุดของขวัญปีใหม่ ร่มไทร");
}

TEST_P(GoodsReturnLoadTest, AnIncompleteNoteOffersTheLinesItKept)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(save(note));
    // The incomplete state is made by hand: the header loses its complete mark and one of the
    // three lines gets TransState 1.
    execute("UPDATE KXCreditNote SET IsCompleteSave = 0 WHERE DocNo = 'CN-T001'");
    execute("UPDATE KXCreditNoteSub SET TransState = 1 WHERE DocNo = 'CN-T001' AND LineNumber = 2");
    CGoodsReturnNote loaded;
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", loaded, settings));
    EXPECT_EQ(loaded.IsCompleteSave, 0);
    EXPECT_EQ(loaded.Lines.size(), 2u);
    // The last argument picks the lines by TransState: without it the two unmarked lines came,
    // with 1 only the marked one. The same object is loaded again, so the size of 1 also shows
    // that old lines are replaced, not added to.
    ASSERT_TRUE(LoadGoodsReturn(db(), "CN-T001", loaded, settings, 1));
    ASSERT_EQ(loaded.Lines.size(), 1u);
    EXPECT_EQ(loaded.Lines[0].ItemCode, "P01004");
    EXPECT_FALSE(LoadGoodsReturn(db(), "CN-NONE", loaded, settings));
}

GOODS_RETURN_ENGINES(GoodsReturnLoadTest);

}  // namespace
