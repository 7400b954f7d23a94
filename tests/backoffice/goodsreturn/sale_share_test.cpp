// One sale reached by several notes or several roads: the notes of a sale add up to its own
// figures, its discount is given back once whichever number names it, a note opened again
// keeps to what the sale has left, a note moved to another sale gives the first one back,
// and a sale whose return is taken away is offered again at once.

#include "backoffice/core/tax_invoice.h"
#include "goods_return_fixture.h"
#include "posting/core/document_marks.h"

namespace {

class GoodsReturnSaleShareTest : public GoodsReturnTest {
protected:
    // The fixture's bill with its second line zero-rated and a bill discount of 33.35, as the
    // till stores it: of the 110 the taxable 50 bear 15.16 of the discount (VAT 2.28 in the
    // 34.84 left), the exempt 20 bear 6.06 and the zero-rated 40 the other 12.13.
    void discountMixedBill()
    {
        execute("UPDATE KXARInvoiceSub SET ExceptTax = 2 WHERE DocNo = ? AND LineNumber = 1", {kBill});
        execute(
            "UPDATE KXArInvoice SET TotalAmount = 50, SumOfItemAmount = 50, ZeroTaxAmount = 40,"
            " ExceptTaxAmount = 20, DiscountAmount = 33.35, BeforeTaxAmount = 32.56, TaxAmount = 2.28,"
            " NetDebtAmount = 76.65, BILLBALANCE = 76.65 WHERE DocNo = ?",
            {kBill});
    }

    // A new note of the bill (by kind and number) taking qty[line] of each sale line that is
    // left, with the discount given (or all that is open when it is below 0).
    CGoodsReturnNote noteOf(const QString& docNo, const std::array<double, 3>& qty, double discount = -1,
                            int kind = kReturnSourceBill, const QString& number = QLatin1String(kBill))
    {
        CGoodsReturnNote note;
        note.DocNo = note.TaxNo = docNo;
        note.DocDate = note.TaxDate = returnDate;
        EXPECT_TRUE(LoadSourceBill(db(), kind, number, note, settings)) << docNo.toStdString();
        EXPECT_GT(LoadSourceLines(db(), note, settings), 0) << docNo.toStdString();
        for (size_t i = 0; i < note.Lines.size(); ++i)
            EXPECT_TRUE(SetReturnQty(note, i, qty[size_t(note.Lines[i].RefLineNumber)], settings));
        if (discount >= 0)
            EXPECT_TRUE(SetReturnDiscount(note, discount, settings));
        return note;
    }

    // Checked as the form checks it, then saved with its VAT row.
    bool confirmAndSave(CGoodsReturnNote& note)
    {
        CDocumentDetail vat(&db());
        const CGoodsReturnCheck check = ConfirmSaveData(db(), note, vat, settings);
        EXPECT_TRUE(check.ok()) << GoodsReturnRefusalText(check).toStdString();
        QString error;
        const bool saved = check.ok() && SaveGoodsReturn(db(), note, vat, settings, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved;
    }

    // The figures of a query's first row, each with two decimals, joined by "|".
    QString figures(const QString& sql, const QVariantList& values = {})
    {
        CZRowset row(&db());
        if (!row.Open(sql, values) || row.IsEOF())
            return QStringLiteral("?");
        QStringList texts;
        for (int column = 1; column <= row.GetColumnCount(); ++column)
            texts << QString::number(row.GetFieldValueDouble(column, 4), 'f', 2);
        return texts.join(QLatin1Char('|'));
    }
    QString balanceOf(const char* bill)
    {
        return figures(QStringLiteral("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?"), {bill});
    }
    int returnedMark()
    {
        return int(number(QStringLiteral("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo = ?"), {kBill}));
    }
};

// However the return is split, notes that keep the discount the form offers give back the
// sale's before-tax, VAT, exempt and zero-rated figures to the satang, in their headers and
// in their VAT rows alike; notes with discounts of their own give back the sale's net, the
// last goods carrying what is left open.
TEST_P(GoodsReturnSaleShareTest, TheNotesOfASaleAddUpToItsFiguresHoweverTheReturnIsSplit)
{
    struct Note {
        std::array<double, 3> qty;
        double discount;  // below 0: as offered
    };
    const struct {
        const char* what;
        std::vector<Note> notes;
    } cases[] = {
        {"one whole return", {{{5, 2, 4}, -1}}},
        {"two notes", {{{3, 0, 1}, -1}, {{2, 2, 3}, -1}}},
        {"three notes, by class", {{{0, 0, 4}, -1}, {{0, 2, 0}, -1}, {{5, 0, 0}, -1}}},
        {"three notes, the discount given back last", {{{1, 0, 0}, 0}, {{0, 1, 0}, 0}, {{4, 1, 4}, -1}}},
        {"the first note typed more than its share", {{{2, 1, 2}, 30}, {{3, 1, 2}, -1}}},
        {"three notes typed within their classes", {{{0, 2, 0}, 12.13}, {{5, 0, 2}, 17.01}, {{0, 0, 2}, 4.21}}},
    };
    discountMixedBill();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"KXCreditNote", "KXCreditNoteSub", "KXOutputTax"})
            execute(QStringLiteral("DELETE FROM %1 WHERE DocNo LIKE 'CN-S%'").arg(QLatin1String(table)));
        execute("DELETE FROM KXInvCreditNote WHERE CreditNoteNo LIKE 'CN-S%'");
        execute("UPDATE KXArInvoice SET IsCreditnote = 0 WHERE DocNo = ?", {kBill});
        int number = 0;
        for (const Note& n : c.notes) {
            CGoodsReturnNote note = noteOf(QStringLiteral("CN-S%1").arg(++number), n.qty, n.discount);
            ASSERT_TRUE(confirmAndSave(note));
        }
        const QString notes = figures("SELECT SUM(SumofBeforeTax), SUM(SumOfTaxAmount), SUM(SumOfExceptTax),"
                                      " SUM(SumOfZeroTax) FROM KXCreditNote WHERE DocNo LIKE 'CN-S%'");
        EXPECT_EQ(figures("SELECT SUM(BeforeTaxAmount), SUM(TaxAmount), SUM(ExceptTaxAmount), SUM(ZeroTaxAmount)"
                          " FROM KXOutputTax WHERE DocNo LIKE 'CN-S%' AND Source = 7"),
                  notes)
            << "each figure in its own column of the VAT rows";
        EXPECT_EQ(notes, "32.56|2.28|13.94|27.87");
        EXPECT_EQ(balanceOf(kBill), "0.00");
    }
}

// A discount typed that the classes of the goods cannot bear within what each has open is
// refused by the save naming the least and the most it may be, and nothing is written: the
// last goods of a class bear all that class has open, a class's part no more than it.
TEST_P(GoodsReturnSaleShareTest, ADiscountTheClassesCannotBearIsRefusedNamingItsRange)
{
    const struct {
        std::array<double, 3> qty;
        double discount;
        const char* refusal;  // empty: saved
    } cases[] = {
        {{5, 2, 0}, 30, "MSG_CN_DISCOUNT_UNPLACED 27.29 27.29"},  // the taxable and zero-rated goods, all
        {{0, 2, 0}, 13, "MSG_CN_DISCOUNT_UNPLACED 12.13 12.13"},
        {{3, 0, 0}, 20, "MSG_CN_DISCOUNT_UNPLACED 0.00 15.16"},  // 30 of the taxable 50
        {{0, 0, 4}, 5, "MSG_CN_DISCOUNT_UNPLACED 6.06 6.06"},
        {{3, 0, 0}, 15.16, ""},
    };
    discountMixedBill();
    for (const auto& c : cases) {
        CGoodsReturnNote note = noteOf(QStringLiteral("CN-U1"), c.qty, c.discount);
        QString error;
        CDocumentDetail vat(&db());
        EXPECT_EQ(SaveGoodsReturn(db(), note, vat, settings, &error), QString::fromLatin1(c.refusal).isEmpty())
            << c.discount;
        EXPECT_EQ(error, QString::fromLatin1(c.refusal)) << c.discount;
        EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = 'CN-U1'"),
                  QString::fromLatin1(c.refusal).isEmpty() ? 1 : 0);
    }
}

// A bill returned in part by its till number, made a full tax invoice, then returned by its
// tax number: its discount is given back once, and everything back leaves nothing owed.
TEST_P(GoodsReturnSaleShareTest, TheDiscountIsGivenBackOnceWhicheverNumberNamesTheSale)
{
    execute(
        "UPDATE KXArInvoice SET DiscountAmount = 5, NetDebtAmount = 105, BILLBALANCE = 105,"
        " BeforeTaxAmount = 79.44, TaxAmount = 5.56 WHERE DocNo = ?",
        {kBill});
    // The 50 of the 110 goods are offered their share of the discount of 5: of the 4.09 the
    // taxable 90 bear, 50/90.
    CGoodsReturnNote first = noteOf(QStringLiteral("CN-N1"), {5, 0, 0});
    EXPECT_DOUBLE_EQ(first.DiscountAmount, 2.27);
    ASSERT_TRUE(confirmAndSave(first));

    CTaxInvoiceEntry entry;
    entry.DocNo = entry.LoadedDocNo = QLatin1String(kBill);
    entry.TaxNo = QStringLiteral("TIN-GR1");
    entry.TaxDate = returnDate;
    entry.ArCode = QLatin1String(kMember);
    entry.ArName = QStringLiteral("Bill's customer");
    entry.ArAddress = QStringLiteral("1 Bill Road");
    QString why;
    ASSERT_TRUE(SaveTaxInvoice(db(), entry, {QStringLiteral("SA"), 7.0, QStringLiteral("instead of"), {}}, &why))
        << why.toStdString();

    CGoodsReturnNote rest =
        noteOf(QStringLiteral("CN-N2"), {0, 2, 4}, -1, kReturnSourceTaxInvoice, QStringLiteral("TIN-GR1"));
    EXPECT_DOUBLE_EQ(rest.MaxDiscount, 2.73) << "the first note gave its share of the sale's discount back";
    EXPECT_DOUBLE_EQ(rest.DiscountAmount, 2.73);
    ASSERT_TRUE(confirmAndSave(rest));
    EXPECT_EQ(balanceOf(kBill), "0.00");
}

// A stored note opened again is held to the discount its sale has open beside the other
// notes, and its credit to between 0 and what its goods are worth; a refused save changes
// nothing.
TEST_P(GoodsReturnSaleShareTest, ANoteOpenedAgainKeepsToTheOpenDiscountAndAFairCredit)
{
    execute("UPDATE KXArInvoice SET DiscountAmount = 10, NetDebtAmount = 100, BILLBALANCE = 100 WHERE DocNo = ?",
            {kBill});
    CGoodsReturnNote note = noteOf(QStringLiteral("CN-D1"), {1, 0, 0}, 4);
    ASSERT_TRUE(confirmAndSave(note));
    const QStringList saved = snapshot();

    CGoodsReturnNote stored;
    ASSERT_TRUE(LoadGoodsReturn(db(), QStringLiteral("CN-D1"), stored, settings));
    EXPECT_DOUBLE_EQ(stored.MaxDiscount, 10) << "its own discount does not count against it";
    EXPECT_FALSE(SetReturnDiscount(stored, 500, settings));
    EXPECT_DOUBLE_EQ(stored.DiscountAmount, 10);

    const struct {
        double discount;
        GoodsReturnRefusal refusal;
        const char* text;
    } cases[] = {
        {500, kReturnDiscountOver, "MSG_CN_DISCOUNT_OVER 10.00"},
        {10.01, kReturnDiscountOver, "MSG_CN_DISCOUNT_OVER 10.00"},
        {-5, kReturnCreditOutOfRange, "MSG_CN_CREDIT_OUT_OF_RANGE 10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discount);
        CGoodsReturnNote forced = stored;
        forced.DiscountAmount = c.discount;
        RecalcTotals(forced, settings);
        CDocumentDetail vat(&db());
        const CGoodsReturnCheck check = ConfirmSaveData(db(), forced, vat, settings);
        EXPECT_EQ(check.Refusal, c.refusal);
        EXPECT_EQ(GoodsReturnRefusalText(check), c.text);
        QString error;
        EXPECT_FALSE(SaveGoodsReturn(db(), forced, vat, settings, &error)) << "the save checks again";
        EXPECT_EQ(error, c.text);
        EXPECT_EQ(snapshot(), saved);
    }
}

// A sale's notes never credit more than it came to: the goods that come back last carry
// the discount still open, or the save is refused naming what the sale has left.
TEST_P(GoodsReturnSaleShareTest, TheLastGoodsBackCarryTheDiscountLeft)
{
    execute("UPDATE KXArInvoice SET DiscountAmount = 10, NetDebtAmount = 100, BILLBALANCE = 100 WHERE DocNo = ?",
            {kBill});
    // A second form opened before the first note is saved still offers every unit, with
    // the whole discount open.
    CGoodsReturnNote stale = noteOf(QStringLiteral("CN-L3"), {4, 2, 4}, 0);
    CGoodsReturnNote first = noteOf(QStringLiteral("CN-L1"), {1, 0, 0}, 4);
    ASSERT_TRUE(confirmAndSave(first));
    CGoodsReturnNote rest = noteOf(QStringLiteral("CN-L2"), {4, 2, 4}, 0);
    const QStringList saved = snapshot();
    CDocumentDetail vat(&db());
    const CGoodsReturnCheck check = ConfirmSaveData(db(), rest, vat, settings);
    EXPECT_EQ(check.Refusal, kReturnCreditOverSale);
    EXPECT_EQ(GoodsReturnRefusalText(check), "MSG_CN_CREDIT_OVER_SALE 94.00");
    for (CGoodsReturnNote* note : {&rest, &stale}) {
        QString error;
        EXPECT_FALSE(SaveGoodsReturn(db(), *note, vat, settings, &error)) << "the save checks again";
        EXPECT_EQ(error, "MSG_CN_CREDIT_OVER_SALE 94.00");
        EXPECT_EQ(snapshot(), saved);
    }
    ASSERT_TRUE(SetReturnDiscount(rest, 6, settings));
    ASSERT_TRUE(confirmAndSave(rest));
    EXPECT_EQ(balanceOf(kBill), "0.00");
}

// A stored note moved to another sale: the first sale's balance is what it was before the
// note, the second's is lowered by it.
TEST_P(GoodsReturnSaleShareTest, ANoteMovedToAnotherSaleGivesTheFirstItsBalanceBack)
{
    ASSERT_TRUE(testdb::insertRows(
        db(), "KXArInvoice",
        {memberBill("GRB0002",
                    {{"TotalAmount", 50}, {"DiscountAmount", 0}, {"NetDebtAmount", 50}, {"BILLBALANCE", 50}})}));
    billLine(0, "P01001", 5, 10, "0", 0, 0, "GRB0002");
    CGoodsReturnNote note = noteOf(QStringLiteral("CN-M1"), {2, 0, 0});
    ASSERT_TRUE(confirmAndSave(note));
    ASSERT_EQ(balanceOf(kBill), "90.00");

    CGoodsReturnNote moved;
    ASSERT_TRUE(LoadGoodsReturn(db(), QStringLiteral("CN-M1"), moved, settings));
    ASSERT_TRUE(LoadSourceBill(db(), kReturnSourceBill, QStringLiteral("GRB0002"), moved, settings));
    ASSERT_EQ(LoadSourceLines(db(), moved, settings), 1);
    ASSERT_TRUE(SetReturnQty(moved, 0, 2, settings));
    ASSERT_TRUE(confirmAndSave(moved));
    EXPECT_EQ(balanceOf(kBill), "110.00");
    EXPECT_EQ(balanceOf("GRB0002"), "30.00");
}

// With the stock job off, a sale returned in full is out of the look-ups once the note is
// saved, and back in them once the note is deleted or cancelled.
TEST_P(GoodsReturnSaleShareTest, ASaleIsOfferedAgainOnceItsReturnIsTakenAwayWithoutTheStockJob)
{
    for (const bool cancelIt : {false, true}) {
        SCOPED_TRACE(cancelIt ? "cancelled" : "deleted");
        const QString docNo = cancelIt ? QStringLiteral("CN-W2") : QStringLiteral("CN-W1");
        CGoodsReturnNote whole = noteOf(docNo, {5, 2, 4});
        ASSERT_TRUE(confirmAndSave(whole));
        EXPECT_EQ(returnedMark(), 1) << "returned in full";
        CGoodsReturnNote again;
        EXPECT_FALSE(LoadSourceBill(db(), kReturnSourceBill, QLatin1String(kBill), again, settings));

        CGoodsReturnNote stored;
        ASSERT_TRUE(LoadGoodsReturn(db(), docNo, stored, settings));
        ASSERT_TRUE(inTransaction([&](QString* error) {
            if (!cancelIt)
                return DeleteGoodsReturn(db(), stored, *detail, settings, error);
            return MarkDocumentCancelled(db(), QStringLiteral("KXCreditNote"), docNo, error) > 0 &&
                   CancelReturnRows(db(), stored, *detail, settings, error);
        }));
        EXPECT_EQ(returnedMark(), 0);
        EXPECT_TRUE(LoadSourceBill(db(), kReturnSourceBill, QLatin1String(kBill), again, settings));
        EXPECT_EQ(LoadSourceLines(db(), again, settings), 3);
    }
}

GOODS_RETURN_ENGINES(GoodsReturnSaleShareTest);

}  // namespace
