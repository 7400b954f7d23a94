// The returned sale and the credit: which lines come back at what, the quantity and
// discount edits, and the note's totals.

#include "goods_return_fixture.h"

namespace {

class GoodsReturnCreditTest : public GoodsReturnTest {};

TEST_P(GoodsReturnCreditTest, ReturnableLinesComeAtTheirReturnableQuantity)
{
    billLine(3, "P01003", 1, 7, "0", 0);  // an item barred from return
    execute("UPDATE KXItem SET ReturnStatus = 1 WHERE Code = 'P01003'");
    billLine(4, "P01005", 3, 9, "0", 0);
    execute("UPDATE KXArInvoice SET TotalAmount = 124, NetDebtAmount = 144, BILLBALANCE = 144 WHERE DocNo = ?",
            {kBill});
    // An earlier note took 3 of line 0 and all of line 4 back; a cancelled one took the
    // rest of line 0 and gives it back.
    CGoodsReturnNote earlier = newNote(QStringLiteral("CN-E001"), 4);
    for (const auto& [line, qty] : {std::pair{0, 3.0}, {1, 0.0}, {2, 0.0}})
        ASSERT_TRUE(SetReturnQty(earlier, size_t(line), qty, settings));
    ASSERT_TRUE(save(earlier));
    CGoodsReturnNote cancelled = newNote(QStringLiteral("CN-E002"), 3);
    ASSERT_TRUE(save(cancelled));
    ASSERT_TRUE(
        inTransaction([&](QString* error) { return CancelReturnRows(db(), cancelled, *detail, settings, error); }));

    CGoodsReturnNote note;
    ASSERT_TRUE(LoadSourceBill(db(), kReturnSourceBill, kBill, note, settings));
    EXPECT_EQ(note.SourceBillNo, kBill);
    EXPECT_EQ(note.CustomerCode, kMember);
    EXPECT_EQ(note.CustomerName, "Bill's customer");
    EXPECT_EQ(note.CustomerAddress, "1 Bill Road");
    EXPECT_DOUBLE_EQ(note.SumOldAmount, 144 - 30 - 27);
    ASSERT_EQ(LoadSourceLines(db(), note, settings), 3);
    const CGoodsReturnLine& first = note.Lines[0];
    EXPECT_EQ(first.ItemCode, "P01001");
    EXPECT_DOUBLE_EQ(first.Qty, 2);
    EXPECT_DOUBLE_EQ(first.Amount, 20);
    EXPECT_DOUBLE_EQ(first.SoldQty, 5);
    EXPECT_EQ(first.WHCode, "WH1");
    EXPECT_EQ(first.ShelfCode, "S01");
    EXPECT_EQ(note.Lines[1].pricestatus, "1");
    EXPECT_EQ(note.Lines[2].ItemCode, "P01004");
    // The credit is what the listed lines give back, not the whole bill.
    EXPECT_DOUBLE_EQ(note.SumofDiffAmount, 20 + 40 + 20);
    EXPECT_DOUBLE_EQ(note.CouponAmount, note.SumofDiffAmount);
    EXPECT_DOUBLE_EQ(note.SumTrueAmount, 144 - 30 - 27 - 80);
}

TEST_P(GoodsReturnCreditTest, NoSaleOrNoLineLeavesTheNoteAsItWas)
{
    CGoodsReturnNote note = newNote();
    const size_t lines = note.Lines.size();
    CGoodsReturnNote other = note;
    EXPECT_FALSE(LoadSourceBill(db(), kReturnSourceBill, "NO-SUCH-BILL", other, settings));
    EXPECT_FALSE(LoadSourceBill(db(), kReturnSourceTaxInvoice, kBill, other, settings)) << "a bill is no tax invoice";
    execute("UPDATE KXArInvoice SET IsCreditnote = 1 WHERE DocNo = ?", {kBill});
    EXPECT_FALSE(LoadSourceBill(db(), kReturnSourceBill, kBill, other, settings)) << "returned in full";
    execute("UPDATE KXArInvoice SET IsCreditnote = 0, IsCancel = 1 WHERE DocNo = ?", {kBill});
    EXPECT_FALSE(LoadSourceBill(db(), kReturnSourceBill, kBill, other, settings)) << "a voided sale";
    execute("UPDATE KXArInvoice SET IsCancel = 0 WHERE DocNo = ?", {kBill});
    CGoodsReturnNote all = newNote(QStringLiteral("CN-E001"));
    ASSERT_TRUE(save(all));
    EXPECT_EQ(LoadSourceLines(db(), note, settings), 0) << "everything is returned";
    EXPECT_EQ(note.Lines.size(), lines);
}

TEST_P(GoodsReturnCreditTest, EarlierNotesUseUpTheSalesDiscountButNeverBelowZero)
{
    execute("UPDATE KXArInvoice SET DiscountAmount = 40 WHERE DocNo = ?", {kBill});
    struct Case {
        QList<double> earlier;
        int cancelledOne;
        double open;
    };
    int note = 0;
    // Earlier notes add up from case to case; a cancelled one gives its discount back.
    for (const Case& c : {Case{{}, 0, 40}, Case{{25}, 1, 40}, Case{{30}, 0, 10}, Case{{20}, 0, 0}}) {
        for (double discount : c.earlier) {
            const QString docNo = QStringLiteral("E%1").arg(++note);
            ASSERT_TRUE(testdb::insertRows(db(), "KXCreditNote",
                                           {{{"DocNo", docNo},
                                             {"PosDocNo", kBill},
                                             {"DiscountAmount", discount},
                                             {"IsPos", 1},
                                             {"IsCancel", c.cancelledOne}}}));
            // A note is the sale's by its link, whichever number it was typed with.
            ASSERT_TRUE(testdb::insertRows(db(), "KXInvCreditNote", {{{"CreditNoteNo", docNo}, {"InvoiceNo", kBill}}}));
        }
        CGoodsReturnNote loaded;
        ASSERT_TRUE(LoadSourceBill(db(), kReturnSourceBill, kBill, loaded, settings));
        EXPECT_DOUBLE_EQ(loaded.MaxDiscount, c.open) << "after " << note << " earlier notes";
        ASSERT_EQ(LoadSourceLines(db(), loaded, settings), 3);
        EXPECT_DOUBLE_EQ(loaded.DiscountAmount, c.open) << "all that is left is offered all that is open";
    }
}

TEST_P(GoodsReturnCreditTest, LineAmountIsTheNetUnitPriceLessTheChargeTimesTheQuantity)
{
    struct Case {
        int discountMethod;
        double soldQty, returnable, saleDiscount;
        const char* chargeWord;
        double qty, amount;
    };
    // Price 10 throughout. With DiscountMethod 0 the sale discount was for the whole line
    // and is spread over what was sold, not over what is still returnable.
    for (const Case& c : {
             Case{0, 5, 5, 0, "", 2, 20}, Case{0, 5, 2, 10, "", 2, 16},       // 10 - 10/5 = 8 a unit
             Case{1, 5, 5, 1, "", 3, 27},                                     // 1 off each unit
             Case{0, 5, 5, 0, "10%", 3, 27},                                  // charge 1 a unit, on every unit
             Case{1, 5, 5, 0, "2", 4, 32}, Case{0, 5, 5, 0, "2", 0, 0},       // nothing taken back, nothing charged
             Case{0, 1e9, 1e9, 0, "", 1e9, 1e10},                             // a huge quantity stays exact
             Case{0, 5, 5, 0, "-50%", 3, 30}, Case{0, 5, 5, 0, "-5", 3, 30},  // a charge never adds
             Case{0, 5, 5, 0, "15", 3, 0},                                    // nor takes more than the price
             Case{0, 5, 5, 0, "150%", 3, 30}, Case{0, 5, 5, 0, "1,5%", 3, 30},  // a word that does not read keeps nothing
         }) {
        settings.DiscountMethod = c.discountMethod;
        CGoodsReturnLine line;
        line.Price = 10;
        line.SoldQty = c.soldQty;
        line.BillQty = c.returnable;
        line.SaleDiscountAmount = c.saleDiscount;
        line.ReturnDiscountAmount = ReturnChargePerUnit(QString::fromUtf8(c.chargeWord), 10);
        EXPECT_DOUBLE_EQ(ReturnLineAmount(line, c.qty, settings), c.amount)
            << "method " << c.discountMethod << " discount " << c.saleDiscount << " charge " << c.chargeWord << " qty "
            << c.qty;
    }
}

// A weighed sale line with a percentage word whose stored amount is not its price less its
// rounded discount (0.3 kg x 25.00 less "5%": 7.125 and 0.375 both rounded up to 7.13 and
// 0.38): returned in one note or in parts, its notes credit what the sale stored.
TEST_P(GoodsReturnCreditTest, TheRestOfALineCreditsTheRestOfItsStoredAmount)
{
    execute(
        "UPDATE KXARInvoiceSub SET Qty = 0.3, CnQty = 0.3, Price = 25, DiscountWord = '5%',"
        " DiscountAmount = 0.38, Amount = 7.13, NetAmount = 7.13 WHERE DocNo = ? AND LineNumber = 0",
        {kBill});
    const std::vector<std::vector<double>> splits{{0.3}, {0.1, 0.2}, {0.2, 0.1}, {0.1, 0.1, 0.1}};
    for (const std::vector<double>& parts : splits) {
        execute("DELETE FROM KXCreditNoteSub");
        execute("DELETE FROM KXCreditNote");
        execute("DELETE FROM KXInvCreditNote");
        int saved = 0;
        for (const double part : parts) {
            CGoodsReturnNote note = newNote(QStringLiteral("CN-W%1").arg(++saved));
            for (size_t i = 0; i < note.Lines.size(); ++i)
                ASSERT_TRUE(SetReturnQty(note, i, i == 0 ? part : 0.0, settings));
            ASSERT_TRUE(save(note));
        }
        EXPECT_DOUBLE_EQ(number("SELECT SUM(Amount) FROM KXCreditNoteSub"), 7.13) << parts.size() << " notes";
    }
}

TEST_P(GoodsReturnCreditTest, AQuantityOutsideTheReturnableIsRefusedAndTheTotalsStay)
{
    CGoodsReturnNote note = newNote();
    ASSERT_TRUE(SetReturnQty(note, 0, 3, settings));
    EXPECT_DOUBLE_EQ(note.Lines[0].Amount, 30);
    EXPECT_DOUBLE_EQ(note.SumofDiffAmount, 30 + 40 + 20);
    const double credit = note.SumofDiffAmount;
    for (double wrong : {5.5, -1.0, 1e9}) {
        EXPECT_FALSE(SetReturnQty(note, 0, wrong, settings)) << wrong;
        EXPECT_DOUBLE_EQ(note.Lines[0].Qty, 3) << "the quantity stays with its amount";
        EXPECT_DOUBLE_EQ(note.Lines[0].Amount, 30);
        EXPECT_DOUBLE_EQ(note.SumofDiffAmount, credit);
    }
    ASSERT_TRUE(SetReturnQty(note, 1, 0, settings));
    EXPECT_DOUBLE_EQ(note.Lines[1].Amount, 0);
    EXPECT_DOUBLE_EQ(note.SumofDiffAmount, 30 + 20);
    EXPECT_DOUBLE_EQ(note.CouponAmount, 50);
}

TEST_P(GoodsReturnCreditTest, TotalsSplitByTaxClassAtTheDefaultRate)
{
    CGoodsReturnNote note = newNote();
    note.TaxRate = 10;  // the sale's rate is not the one the totals use
    CGoodsReturnLine other = note.Lines[0];
    other.ExceptTax = 3;
    other.Amount = 15;
    note.Lines.push_back(other);
    note.Lines[1].ExceptTax = kLineZeroRated;
    note.DiscountAmount = 7;
    note.DiscountTyped = true;
    note.SumOldAmount = 200;
    RecalcTotals(note, settings);
    // The discount of 7 is shared over the 110 of the three classes: 3.18 on the taxable
    // 50 (VAT 3.06 in the 46.82 left), 1.27 on the exempt 20, 2.55 on the zero-rated 40.
    EXPECT_DOUBLE_EQ(note.SumOfTotalTax, 50);
    EXPECT_DOUBLE_EQ(note.SumOfZeroTax, 37.45);
    EXPECT_DOUBLE_EQ(note.SumOfExceptTax, 18.73);
    EXPECT_DOUBLE_EQ(note.SumofDiffAmount, 50 + 40 + 20 + 15 - 7) << "ExceptTax 3 counts in the credit only";
    EXPECT_DOUBLE_EQ(note.SumofBeforeTax, 43.76);
    EXPECT_DOUBLE_EQ(note.SumOfTaxAmount, 3.06);
    EXPECT_DOUBLE_EQ(note.NetDebtAmount, 43 + 40 + 20);
    EXPECT_DOUBLE_EQ(note.SumTrueAmount, 200 - 118);
}

// The note's discount is shared among its goods by their tax class, as the till shares a
// bill discount, so a return without taxable lines reverses no tax.
TEST_P(GoodsReturnCreditTest, TheDiscountIsSharedAmongTheTaxClassesAsTheTillSharesIt)
{
    const struct {
        const char* what;
        int taxes[3];  // the three lines (50, 40, 20) by tax class
        double discount;
        double beforeTax, tax, exempt, net;
    } cases[] = {
        {"exempt lines only", {kLineExempt, kLineExempt, kLineExempt}, 10, 0, 0, 100, 100},
        // 5 of 11 on the taxable 50, 6 on the exempt 60.
        {"taxable and exempt lines", {kLineTaxable, kLineExempt, kLineExempt}, 11, 42.06, 2.94, 54, 99},
        // 18.18 of 50 on the taxable 40, 31.82 on the exempt 70.
        {"a discount above the taxable lines", {kLineExempt, kLineTaxable, kLineExempt}, 50, 20.39, 1.43, 38.18, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CGoodsReturnNote note = newNote();
        for (int line = 0; line < 3; ++line)
            note.Lines[line].ExceptTax = c.taxes[line];
        note.DiscountAmount = c.discount;
        note.DiscountTyped = true;
        RecalcTotals(note, settings);
        EXPECT_DOUBLE_EQ(note.SumofBeforeTax, c.beforeTax);
        EXPECT_DOUBLE_EQ(note.SumOfTaxAmount, c.tax);
        EXPECT_DOUBLE_EQ(note.SumOfExceptTax, c.exempt);
        EXPECT_DOUBLE_EQ(note.NetDebtAmount, c.net);
        EXPECT_NEAR(note.SumofBeforeTax + note.SumOfTaxAmount + note.SumOfExceptTax + note.SumOfZeroTax,
                    note.NetDebtAmount, 1e-9)
            << "the parts add up to what the note credits";
    }
}

TEST_P(GoodsReturnCreditTest, TheDiscountIsCappedByTheOpenDiscountOnlyWhenABillIsLoaded)
{
    CGoodsReturnNote note = newNote();
    note.MaxDiscount = -1;
    EXPECT_TRUE(SetReturnDiscount(note, 500, settings)) << "no bill: no limit";
    EXPECT_DOUBLE_EQ(note.DiscountAmount, 500);
    note.MaxDiscount = 12;
    EXPECT_FALSE(SetReturnDiscount(note, 12.5, settings));
    EXPECT_DOUBLE_EQ(note.DiscountAmount, 12);
    EXPECT_DOUBLE_EQ(note.SumofDiffAmount, 110 - 12);
    EXPECT_FALSE(SetReturnDiscount(note, -3, settings)) << "a negative discount would raise the credit";
    EXPECT_DOUBLE_EQ(note.DiscountAmount, 0);
}

GOODS_RETURN_ENGINES(GoodsReturnCreditTest);

}  // namespace
