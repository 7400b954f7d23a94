// Generated bills of a member, each returned whole in one to four notes split by line and
// by quantity, some made full tax invoices naming another member between two notes, some
// with their first note cancelled and its goods returned again: every
// note stands on its own goods (no figure of a class it takes none of, its figures coming
// to its credit), posts balanced, the notes that keep the discount the form offers give
// back the sale's before-tax, VAT, exempt and zero-rated figures to the satang, and every
// member ends where the sale found them.
// The bills are drawn from a fixed seed, printed on a failure; POS_SPLIT_SEED picks another.

#include <QRandomGenerator>

#include "backoffice/core/goods_return_share.h"
#include "backoffice/core/tax_invoice.h"
#include "posting/core/document_marks.h"
#include "posting/stockjob/sale_locks.h"
#include "goods_return_fixture.h"
#include "platform/core/xhelpers.h"

namespace {

// How a note's discount is left: as the form offers it, lowered, or raised to its limit.
enum class DiscountChoice { Offered, Lowered, Raised };

class GoodsReturnSplitTest : public GoodsReturnTest {
protected:
    struct SaleLine {
        int taxClass;
        double qty;
        double price;
        double discount;
        double amount() const { return XRound(qty * price, 2) - discount; }
    };
    struct Sale {
        QString docNo;
        std::vector<SaleLine> lines;
        double discount = 0;
        CDiscountedFigures figures;
        CTaxClassAmounts goods;
        int earned = 0;  // the member's points, a point per 20 of each line
        QString taxNo;   // once made a full tax invoice
    };

    static constexpr double kValuePerMark = 20;

    void SetUp() override
    {
        GoodsReturnTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        earnPointsPer(kValuePerMark);
    }

    // The sale made a full tax invoice naming another member, as the back office makes it.
    void invoice(Sale& sale)
    {
        CTaxInvoiceEntry entry;
        entry.DocNo = entry.LoadedDocNo = sale.docNo;
        entry.TaxNo = QStringLiteral("TX") + sale.docNo;
        entry.TaxDate = returnDate;
        entry.ArCode = QStringLiteral("C0002");
        entry.ArName = QStringLiteral("Another member");
        entry.ArAddress = QStringLiteral("2 Member Road");
        QString why;
        ASSERT_TRUE(SaveTaxInvoice(db(), entry, {QStringLiteral("SA"), 7.0, QStringLiteral("instead of"), {}, settings},
                                   &why))
            << why.toStdString();
        sale.taxNo = entry.TaxNo;
    }

    // The stored note cancelled as the form cancels it.
    bool cancel(const QString& docNo)
    {
        CGoodsReturnNote stored;
        CDocumentDetail vat(&db());
        return ConfirmCancelReturn(db(), docNo).ok() && LoadGoodsReturn(db(), docNo, stored, settings) &&
               inTransaction([&](QString* error) {
                   return LockReturnAndItsSale(db(), docNo) &&
                          MarkDocumentCancelled(db(), QStringLiteral("KXCreditNote"), docNo, error) > 0 &&
                          CancelReturnRows(db(), stored, vat, settings, error);
               });
    }

    QString marks()
    {
        return rows("SELECT Code, SumOfMark1 FROM KXAr WHERE Code IN ('C0001', 'C0002') ORDER BY Code").join(' ');
    }

    static std::uint32_t seed()
    {
        const QByteArray chosen = qgetenv("POS_SPLIT_SEED");
        return chosen.isEmpty() ? 20261217u : std::uint32_t(chosen.toULong());
    }

    // A bill of two to five lines of the three tax classes, some weighed, some with a line
    // discount, some with a bill discount; its figures by the rule the till stores them by.
    Sale drawSale(QRandomGenerator& dice, int number)
    {
        Sale sale;
        sale.docNo = QStringLiteral("GS%1").arg(number, 4, 10, QLatin1Char('0'));
        const int lines = 2 + int(dice.bounded(4));
        for (int i = 0; i < lines; ++i) {
            SaleLine line;
            line.taxClass = int(dice.bounded(3));
            const bool weighed = dice.bounded(4) == 0;
            line.qty = weighed ? XRound(0.2 + dice.bounded(300) / 100.0, 2) : double(1 + dice.bounded(6));
            line.price = XRound(5 + dice.bounded(380) / 4.0, 2);
            line.discount = dice.bounded(5) == 0 ? XRound(dice.bounded(100) / 100.0 * line.price * 0.3, 2) : 0.0;
            sale.earned += int(line.amount() / kValuePerMark);
            (line.taxClass == kLineTaxable  ? sale.goods.taxable
             : line.taxClass == kLineExempt ? sale.goods.exempt
                                            : sale.goods.zeroRated) += line.amount();
            sale.lines.push_back(line);
        }
        if (dice.bounded(3) != 0)
            sale.discount = XRound(sale.goods.Total() * dice.bounded(200) / 1000.0, 2);
        sale.figures = DiscountedFigures(sale.goods, sale.discount, 7, 2);
        const double net = XRound(sale.goods.Total() - sale.discount, 2);
        EXPECT_TRUE(testdb::insertRows(db(), "KXArInvoice",
                                       {memberBill(sale.docNo, {{"TotalAmount", XRound(sale.goods.taxable, 2)},
                                                                {"SumOfItemAmount", XRound(sale.goods.taxable, 2)},
                                                                {"ExceptTaxAmount", XRound(sale.goods.exempt, 2)},
                                                                {"ZeroTaxAmount", XRound(sale.goods.zeroRated, 2)},
                                                                {"DiscountAmount", sale.discount},
                                                                {"BeforeTaxAmount", sale.figures.beforeTax},
                                                                {"TaxAmount", sale.figures.vat},
                                                                {"NetDebtAmount", net},
                                                                {"SumMarkCount1", sale.earned},
                                                                {"BILLBALANCE", net}})}));
        // The till adds what the bill earned to the member's counters.
        execute("UPDATE KXAr SET SumOfMark1 = SumOfMark1 + ? WHERE Code = ?", {sale.earned, kMember});
        static const char* const items[] = {"P01001", "P01002", "P01003", "P01004", "P01005"};
        for (size_t i = 0; i < sale.lines.size(); ++i) {
            const SaleLine& line = sale.lines[i];
            const QByteArray docNo = sale.docNo.toLatin1();
            billLine(int(i), items[i], line.qty, line.price, "0", line.taxClass, line.discount, docNo.constData());
            execute("UPDATE KXARInvoiceSub SET Amount = ?, NetAmount = ?, HomeAmount = ? WHERE DocNo = ?"
                    " AND LineNumber = ?",
                    {line.amount(), line.amount(), line.amount(), sale.docNo, int(i)});
        }
        return sale;
    }

    // Each line's quantity shared among the notes: a line goes whole to one note, or is
    // cut in two where it has more than one unit (or is weighed).
    std::vector<std::vector<double>> drawSplit(QRandomGenerator& dice, const Sale& sale, int notes)
    {
        std::vector<std::vector<double>> qty(size_t(notes), std::vector<double>(sale.lines.size(), 0.0));
        for (size_t i = 0; i < sale.lines.size(); ++i) {
            const double sold = sale.lines[i].qty;
            const int first = int(dice.bounded(notes));
            const int second = int(dice.bounded(notes));
            const bool whole = std::floor(sold) == sold ? sold < 2 || dice.bounded(2) == 0 : dice.bounded(3) == 0;
            if (whole || first == second) {
                qty[size_t(first)][i] = sold;
                continue;
            }
            const double part = std::floor(sold) == sold ? double(1 + dice.bounded(int(sold) - 1))
                                                         : XRound(sold * (0.2 + dice.bounded(60) / 100.0), 2);
            qty[size_t(first)][i] = part;
            qty[size_t(second)][i] = XRound(sold - part, 2);
        }
        return qty;
    }

    // A note of the sale taking qty of its lines, its discount left as chosen; saved and
    // posted. An empty text when it was, else why not.
    QString returnPart(const Sale& sale, const QString& docNo, const std::vector<double>& qty, DiscountChoice choice)
    {
        CGoodsReturnNote note;
        note.DocNo = note.TaxNo = docNo;
        note.DocDate = note.TaxDate = returnDate;
        const bool invoiced = !sale.taxNo.isEmpty();
        if (!LoadSourceBill(db(), invoiced ? kReturnSourceTaxInvoice : kReturnSourceBill,
                            invoiced ? sale.taxNo : sale.docNo, note, settings) ||
            LoadSourceLines(db(), note, settings) <= 0)
            return docNo + QStringLiteral(": the sale is not offered");
        for (size_t i = 0; i < note.Lines.size(); ++i)
            if (!SetReturnQty(note, i, qty[size_t(note.Lines[i].RefLineNumber)], settings))
                return docNo + QStringLiteral(": a quantity refused: %1 of %2 left")
                                   .arg(qty[size_t(note.Lines[i].RefLineNumber)])
                                   .arg(note.Lines[i].BillQty);
        const double offered = note.DiscountAmount;
        if (choice == DiscountChoice::Lowered)
            SetReturnDiscount(note, XRound(offered / 2, 2), settings);
        else if (choice == DiscountChoice::Raised)
            SetReturnDiscount(note, note.MaxDiscount, settings);
        CDocumentDetail vat(&db());
        CGoodsReturnCheck check = ConfirmSaveData(db(), note, vat, settings);
        // What the sale has left is worth less than the goods with a discount lowered
        // before: the clerk gives back the discount still open, as the form says.
        if (check.Refusal == kReturnCreditOverSale || check.Refusal == kReturnFiguresUnsound) {
            SetReturnDiscount(note, note.MaxDiscount, settings);
            check = ConfirmSaveData(db(), note, vat, settings);
        }
        if (!check.ok())
            return docNo + QStringLiteral(": refused: %1 (goods %2, discount %3 of %4 open)")
                               .arg(GoodsReturnRefusalText(check))
                               .arg(ReturnedGoodsValue(note, settings))
                               .arg(note.DiscountAmount)
                               .arg(note.MaxDiscount);
        QString error;
        if (!SaveGoodsReturn(db(), note, vat, settings, &error))
            return docNo + QStringLiteral(": not saved: ") + error;
        CGLStartScriptedWaiter waiter([this](int) { return runStockJob(1) >= 0; });
        if (PostReturnGL(db(), note, vat, waiter, kReturnMarkLooks, &error) != kReturnPosted)
            return docNo + QStringLiteral(": not posted: ") + error;
        return {};
    }

    // Each note's figures: none of a class it takes no goods of, none below 0, together its
    // credit; and its voucher balanced.
    QStringList unsoundNotes(const QString& saleDocNo)
    {
        return rows(
            "SELECT n.DocNo FROM KXCreditNote n JOIN KXInvCreditNote l ON l.CreditNoteNo = n.DocNo WHERE l.InvoiceNo = ? AND n.IsCancel = 0 AND (n.SumofBeforeTax < 0 OR n.SumOfTaxAmount < 0"
            " OR n.SumOfExceptTax < 0 OR n.SumOfZeroTax < 0"
            " OR ABS(n.SumofBeforeTax + n.SumOfTaxAmount + n.SumOfExceptTax + n.SumOfZeroTax - n.SumofDiffAmount) > 0.005"
            " OR (n.SumofBeforeTax + n.SumOfTaxAmount <> 0 AND NOT EXISTS (SELECT 1 FROM KXCreditNoteSub c"
            " WHERE c.DocNo = n.DocNo AND c.ExceptTax = 0))"
            " OR (n.SumOfExceptTax <> 0 AND NOT EXISTS (SELECT 1 FROM KXCreditNoteSub c"
            " WHERE c.DocNo = n.DocNo AND c.ExceptTax = 1))"
            " OR (n.SumOfZeroTax <> 0 AND NOT EXISTS (SELECT 1 FROM KXCreditNoteSub c"
            " WHERE c.DocNo = n.DocNo AND c.ExceptTax = 2))"
            " OR (SELECT ABS(SUM(t.Debit) - SUM(t.Credit)) FROM KXTransSub t WHERE t.DocNo = n.DocNo"
            " AND t.Source = 7) > 0.005"
            " OR NOT EXISTS (SELECT 1 FROM KXTrans t WHERE t.DocNo = n.DocNo AND t.Source = 7)) ORDER BY n.DocNo",
            {saleDocNo});
    }

    QString notesFigures(const QString& saleDocNo)
    {
        CZRowset row(&db());
        if (!row.Open("SELECT SUM(n.SumofBeforeTax), SUM(n.SumOfTaxAmount), SUM(n.SumOfExceptTax),"
                      " SUM(n.SumOfZeroTax) FROM KXCreditNote n JOIN KXInvCreditNote l ON l.CreditNoteNo = n.DocNo"
                      " WHERE l.InvoiceNo = ? AND n.IsCancel = 0",
                      {saleDocNo}) ||
            row.IsEOF())
            return QStringLiteral("?");
        QStringList texts;
        for (int column = 1; column <= 4; ++column)
            texts << QString::number(row.GetFieldValueDouble(column, 4), 'f', 2);
        return texts.join(QLatin1Char('|'));
    }
    static QString saleFigures(const Sale& sale)
    {
        QStringList texts;
        for (const double figure :
             {sale.figures.beforeTax, sale.figures.vat, sale.figures.exemptNet, sale.figures.zeroRatedNet})
            texts << QString::number(figure, 'f', 2);
        return texts.join(QLatin1Char('|'));
    }
};

TEST_P(GoodsReturnSplitTest, EveryNoteStandsOnItsGoodsAndTheOffersAddUpToTheSale)
{
    const std::uint32_t runSeed = seed();
    SCOPED_TRACE(QStringLiteral("seed %1 (POS_SPLIT_SEED)").arg(runSeed).toStdString());
    QRandomGenerator dice(runSeed);
    constexpr int kSales = 24;
    int offeredWhole = 0;
    const QString marksBefore = marks();
    for (int saleNo = 1; saleNo <= kSales; ++saleNo) {
        Sale sale = drawSale(dice, saleNo);
        SCOPED_TRACE(sale.docNo.toStdString());
        const int notes = 1 + int(dice.bounded(4));
        const std::vector<std::vector<double>> split = drawSplit(dice, sale, notes);
        // Half the sales keep every offer; the others lower or raise some discounts.
        const bool keepOffers = saleNo % 2 == 0;
        int part = 0;
        std::vector<double> firstQty;
        for (const std::vector<double>& qty : split) {
            if (std::all_of(qty.begin(), qty.end(), [](double q) { return q <= 0; }))
                continue;
            const DiscountChoice choice =
                keepOffers ? DiscountChoice::Offered : DiscountChoice(dice.bounded(3));
            const QString docNo = QStringLiteral("CN%1-%2").arg(sale.docNo).arg(++part);
            const QString failure = returnPart(sale, docNo, qty, choice);
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
            if (part == 1)
                firstQty = qty;
            // A third of the sales are made full tax invoices naming another member after
            // their first note; the rest is returned by the invoice's number.
            if (part == 1 && saleNo % 3 == 0 && split.size() > 1)
                invoice(sale);
        }
        // A quarter of the sales have their first note cancelled and its goods returned again.
        if (saleNo % 4 == 2 && part > 1) {
            ASSERT_TRUE(cancel(QStringLiteral("CN%1-1").arg(sale.docNo)));
            const QString failure =
                returnPart(sale, QStringLiteral("CN%1-A").arg(sale.docNo), firstQty, DiscountChoice::Offered);
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
        EXPECT_EQ(marks(), marksBefore) << "every member where the sale found them";
        EXPECT_EQ(unsoundNotes(sale.docNo), QStringList()) << "a note's figures do not stand on its goods";
        EXPECT_EQ(number("SELECT IsCreditnote FROM KXArInvoice WHERE DocNo = ?", {sale.docNo}), 1)
            << "returned in full";
        if (keepOffers) {
            ++offeredWhole;
            EXPECT_EQ(notesFigures(sale.docNo), saleFigures(sale)) << part << " notes keeping the offers";
            EXPECT_EQ(number("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {sale.docNo}), 0);
        }
    }
    EXPECT_EQ(offeredWhole, kSales / 2);
}

GOODS_RETURN_ENGINES(GoodsReturnSplitTest);

}  // namespace
