// The audit's rules on goods returns against the sales they credit, and on the voucher of a
// note posted to the ledger. A note is a sale's by its link row (KXInvCreditNote), whichever
// of the sale's numbers it was typed with.

#include "support/books_audit_rule.h"

namespace testsupport {

namespace {

// The live notes of each sale, summed: their figures, discounts and credits.
const QString kLiveNotesBySale = QStringLiteral(
    "SELECT l.InvoiceNo AS Sale, SUM(COALESCE(n.SumofBeforeTax, 0)) AS BeforeTax,"
    " SUM(COALESCE(n.SumOfTaxAmount, 0)) AS Tax,"
    " SUM(COALESCE(n.SumOfExceptTax, 0)) AS Exempt, SUM(COALESCE(n.SumOfZeroTax, 0)) AS ZeroRated,"
    " SUM(COALESCE(n.DiscountAmount, 0)) AS Discount, SUM(COALESCE(n.SumofDiffAmount, 0)) AS Credit"
    " FROM KXCreditNote n JOIN KXInvCreditNote l ON l.CreditNoteNo = n.DocNo"
    " WHERE n.IsPos = 1 AND COALESCE(n.IsCancel, 0) = 0 GROUP BY l.InvoiceNo");

// The live return lines of each sale line: the quantity taken back and what it was credited.
const QString kReturnedBySaleLine = QStringLiteral(
    "SELECT c.InvoiceNo, c.RefLineNumber, SUM(COALESCE(c.DiscQty, 0)) AS Qty, SUM(COALESCE(c.Amount, 0)) AS Amount"
    " FROM KXCreditNoteSub c JOIN KXCreditNote n ON n.DocNo = c.DocNo WHERE COALESCE(c.IsCancel, 0) = 0"
    " AND COALESCE(c.TransState, 0) = 0 AND COALESCE(n.IsCancel, 0) = 0 GROUP BY c.InvoiceNo, c.RefLineNumber");

// The till's sales that stand.
const QString kLiveSales =
    QStringLiteral("SELECT * FROM KXArInvoice WHERE PosStatus IN (1, 2, 3) AND COALESCE(IsCancel, 0) = 0");

// The value of the note n's lines of a tax class (KXCreditNoteSub.ExceptTax).
QString goodsOfClass(int taxClass)
{
    return QStringLiteral("COALESCE((SELECT SUM(c.Amount) FROM KXCreditNoteSub c WHERE c.DocNo = n.DocNo"
                          " AND COALESCE(c.ExceptTax, 0) = %1), 0)")
        .arg(taxClass);
}

// A sale all of whose lines are back, each credited what the sale stored for it (no return
// charge kept), however its notes' discounts were offered or typed.
QString wholeReturnCondition(const Tolerances& t)
{
    return QStringLiteral(
               "NOT EXISTS (SELECT 1 FROM KXARInvoiceSub s WHERE s.DocNo = b.DocNo AND COALESCE(s.IsCancel, 0) = 0"
               " AND s.Qty > COALESCE((SELECT SUM(rl.Qty) FROM (%1) rl WHERE rl.InvoiceNo = s.DocNo"
               " AND rl.RefLineNumber = s.LineNumber), 0) + %2)"
               " AND ABS(COALESCE((SELECT SUM(rl.Amount) FROM (%1) rl WHERE rl.InvoiceNo = b.DocNo), 0)"
               " - COALESCE((SELECT SUM(s.Amount) FROM KXARInvoiceSub s WHERE s.DocNo = b.DocNo"
               " AND COALESCE(s.IsCancel, 0) = 0), 0)) <= %3")
        .arg(kReturnedBySaleLine, t.qty, t.amount);
}

}  // namespace

std::vector<AuditRule> ReturnRules(const Tolerances& t)
{
    return {
        {"return.vat-zero-rated",
         QStringLiteral("SELECT n.DocNo, COALESCE(x.TaxNo, ''), COALESCE(x.ZeroTaxAmount, 0),"
                        " COALESCE(n.SumOfZeroTax, 0) FROM KXCreditNote n JOIN KXOutputTax x ON x.DocNo = n.DocNo"
                        " AND x.SaveFrom = 5 AND x.Source = 7 WHERE n.IsCancel = 0 AND COALESCE(x.IsCancel, 0) = 0"
                        " AND ABS(COALESCE(x.ZeroTaxAmount, 0) - COALESCE(n.SumOfZeroTax, 0)) > %1 ORDER BY n.DocNo")
             .arg(t.amount),
         {{"row ZeroTaxAmount", "note's"}}},
        {"return.whole-sale",
         QStringLiteral("SELECT b.DocNo, '', r.BeforeTax, COALESCE(b.BeforeTaxAmount, 0), r.Tax,"
                        " COALESCE(b.TaxAmount, 0), r.Exempt, %2, r.ZeroRated, %6 FROM (%1) b JOIN (%3) r"
                        " ON r.Sale = b.DocNo WHERE %4 AND (ABS(r.BeforeTax - COALESCE(b.BeforeTaxAmount, 0)) > %5"
                        " OR ABS(r.Tax - COALESCE(b.TaxAmount, 0)) > %5 OR ABS(r.Exempt - %2) > %5"
                        " OR ABS(r.ZeroRated - %6) > %5) ORDER BY b.DocNo")
             .arg(kLiveSales, SaleExemptCharged(), kLiveNotesBySale, wholeReturnCondition(t), t.amount,
                  SaleZeroRatedCharged()),
         {{"notes' before-tax", "sale's"}, {"notes' VAT", "sale's"}, {"notes' exempt", "sale's"},
          {"notes' zero-rated", "sale's"}}},
        // A note carries a figure only of a tax class it takes goods of.
        {"return.class-without-goods",
         QStringLiteral("SELECT n.DocNo, '', COALESCE(n.SumofBeforeTax, 0) + COALESCE(n.SumOfTaxAmount, 0), %1,"
                        " COALESCE(n.SumOfExceptTax, 0), %2, COALESCE(n.SumOfZeroTax, 0), %3 FROM KXCreditNote n"
                        " WHERE n.IsPos = 1 AND COALESCE(n.IsCancel, 0) = 0 AND ((%1 = 0 AND ABS(COALESCE("
                        "n.SumofBeforeTax, 0)) + ABS(COALESCE(n.SumOfTaxAmount, 0)) > %4) OR (%2 = 0 AND ABS(COALESCE("
                        "n.SumOfExceptTax, 0)) > %4) OR (%3 = 0 AND ABS(COALESCE(n.SumOfZeroTax, 0)) > %4))"
                        " ORDER BY n.DocNo")
             .arg(goodsOfClass(0), goodsOfClass(1), goodsOfClass(2), t.amount),
         {{"taxable figures", "taxable goods"}, {"exempt", "exempt goods"}, {"zero-rated", "zero-rated goods"}}},
        // A saved note the ledger counts as posted (IsPostGL: it may then be neither changed
        // nor deleted) has its voucher: a live KXTrans row of the return source under its
        // number. Nothing else marks a note posted; until then its voucher may wait for
        // the stock job and the re-post.
        {"return.posted-voucher",
         QStringLiteral("SELECT n.DocNo, '', 0, 1 FROM KXCreditNote n WHERE COALESCE(n.IsCancel, 0) = 0"
                        " AND n.IsCompleteSave = 1 AND n.IsPostGL = 1 AND NOT EXISTS (SELECT 1 FROM KXTrans v"
                        " WHERE v.DocNo = n.DocNo AND v.Source = 7 AND COALESCE(v.IsCancel, 0) = 0) ORDER BY n.DocNo"),
         {{"live vouchers", "of a posted note"}}},
        {"return.credit-negative",
         QStringLiteral("SELECT DocNo, '', COALESCE(SumofDiffAmount, 0), 0 FROM KXCreditNote WHERE IsPos = 1"
                        " AND COALESCE(IsCancel, 0) = 0 AND COALESCE(SumofDiffAmount, 0) < -%1 ORDER BY DocNo")
             .arg(t.amount),
         {{"SumofDiffAmount", "at least"}}},
        {"return.credits-over-net",
         QStringLiteral("SELECT b.DocNo, '', r.Credit, COALESCE(b.NetDebtAmount, 0) FROM (%1) b JOIN (%2) r"
                        " ON r.Sale = b.DocNo WHERE r.Credit > COALESCE(b.NetDebtAmount, 0) + %3 ORDER BY b.DocNo")
             .arg(kLiveSales, kLiveNotesBySale, t.amount),
         {{"live credits", "NetDebtAmount"}}},
        {"bill.balance-range",
         QStringLiteral("SELECT b.DocNo, '', COALESCE(b.BILLBALANCE, 0), COALESCE(b.NetDebtAmount, 0) FROM (%1) b"
                        " WHERE COALESCE(b.BILLBALANCE, 0) < -%2 OR COALESCE(b.BILLBALANCE, 0)"
                        " > COALESCE(b.NetDebtAmount, 0) + %2 ORDER BY b.DocNo")
             .arg(kLiveSales, t.amount),
         {{"BILLBALANCE", "0 up to NetDebtAmount"}}},
        {"return.discount-over",
         QStringLiteral("SELECT b.DocNo, '', r.Discount, COALESCE(b.DiscountAmount, 0) FROM (%1) b JOIN (%2) r"
                        " ON r.Sale = b.DocNo WHERE r.Discount > COALESCE(b.DiscountAmount, 0) + %3 ORDER BY b.DocNo")
             .arg(kLiveSales, kLiveNotesBySale, t.amount),
         {{"discount given back", "bill's discount"}}},
        {"sale.line-over-returned",
         QStringLiteral("SELECT s.DocNo, s.ItemCode, rl.Qty, s.Qty FROM KXARInvoiceSub s JOIN (%1) rl"
                        " ON rl.InvoiceNo = s.DocNo AND rl.RefLineNumber = s.LineNumber"
                        " WHERE COALESCE(s.IsCancel, 0) = 0 AND rl.Qty > s.Qty + %2 ORDER BY s.DocNo, s.LineNumber")
             .arg(kReturnedBySaleLine, t.qty),
         {{"returned", "sold on the line"}}},
    };
}

}  // namespace testsupport
