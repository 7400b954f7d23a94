#include "support/books_audit.h"

#include "support/books_audit_postings.h"
#include "support/books_audit_tax.h"

#include <QVariant>
#include <cmath>

#include "platform/db/amount_columns.h"
#include "platform/db/schema_description.h"
#include "platform/db/zoledb.h"
#include "support/books_audit_members.h"
#include "support/books_audit_rule.h"

namespace testsupport {

namespace {

Tolerances tolerancesOf(CZDataSource& db)
{
    int amountPoint = 2, qtyPoint = 2, costPoint = 2;
    CZRowset row(&db);
    if (row.Open(QStringLiteral("SELECT AmountPoint, QtyPoint, CostPoint FROM KXConfigurations")) && !row.IsEOF()) {
        amountPoint = row.value(0).isNull() ? 2 : row.value(0).toInt();
        qtyPoint = row.value(1).isNull() ? 2 : row.value(1).toInt();
        costPoint = row.value(2).isNull() ? 2 : row.value(2).toInt();
    }
    const auto unit = [](int decimals, double share) {
        return QString::number(share * std::pow(10.0, -decimals) + 1e-7, 'f', 9);
    };
    return {unit(amountPoint, 0.5), unit(amountPoint, 1), unit(qtyPoint, 1), unit(costPoint, 1)};
}

// Items whose figures the stock job has yet to bring up to date.
const QString kSettled = QStringLiteral("NOT IN (SELECT ItemCode FROM ProcessStock WHERE ItemCode IS NOT NULL)");

// A quantity of a line's unit in the item's stock unit, as the stock job converts it: by
// the units' packing rates for an item of several units, a missing or zero rate counting 1.
QString inStockUnits(const QString& qty, const QString& unit)
{
    return QStringLiteral(
               "%1 * (CASE WHEN it.UnitType = 1 THEN COALESCE(NULLIF((SELECT MAX(pl.Rate) FROM KXStkPacking pl"
               " WHERE pl.ItemCode = it.Code AND pl.UnitCode = %2), 0), 1) * 1.0 / COALESCE(NULLIF((SELECT"
               " MAX(ps.Rate) FROM KXStkPacking ps WHERE ps.ItemCode = it.Code AND ps.UnitCode = it.DefStkUnitCode),"
               " 0), 1) ELSE 1 END)")
        .arg(qty, unit);
}

// Every stored movement line that stands (not cancelled, not an earlier version), with its
// quantity signed as it moves the stock: the lines a rebuild of an item replays.
const QString& movementLines()
{
    static const QString sql = [] {
        static const char* const kParts[][3] = {
            {"KXStkBalanceSub", "Qty", ""},
            {"KXFinishGoodsSub", "Qty", ""},
            {"KXAPINVOICESUB", "Qty", ""},
            {"KXDebitNoteSub2", "DiscQty", " AND COALESCE(StockProcess, 0) < 2"},
            {"KXARINVOICESUB", "Qty", ""},
            {"KXCreditNoteSub", "DiscQty", " AND COALESCE(StockProcess, 0) = 0 AND DiscQty > 0"},
            {"KXDebitNoteSub1", "DiscQty", " AND COALESCE(StockProcess, 0) = 0 AND DiscQty > 0"},
            {"KXStkRefundSub", "DiscQty", " AND COALESCE(StockProcess, 0) < 2"},
            {"KXStkIssueSub", "Qty", ""},
            {"KXStkIssRetSub", "Qty", ""},
            {"KXSTKAdjustSub", "Qty", ""},
        };
        QStringList parts;
        for (const auto& part : kParts)
            parts << QStringLiteral(
                         "SELECT MyType, ItemCode, UnitCode, %2 AS MyQty FROM %1"
                         " WHERE TransState = 0 AND IsCancel = 0%3")
                         .arg(QLatin1String(part[0]), QLatin1String(part[1]), QLatin1String(part[2]));
        parts << QStringLiteral("SELECT MyType, ItemCode, UnitCode, Qty AS MyQty FROM KXStkTransfSub3");
        return QStringLiteral(
                   "SELECT mv.ItemCode, CASE WHEN mv.MyType IN (4, 6, 7, 8, 11, 13) THEN -1 ELSE 1 END"
                   " * %1 AS Moved FROM (%2) mv JOIN KXItem it ON it.Code = mv.ItemCode")
            .arg(inStockUnits(QStringLiteral("mv.MyQty"), QStringLiteral("mv.UnitCode")),
                 parts.join(QStringLiteral(" UNION ALL ")));
    }();
    return sql;
}

// The live lines of live goods returns, summed per sale, item and unit.
const QString kReturned = QStringLiteral(
    "SELECT c.InvoiceNo, c.ItemCode, c.UnitCode, SUM(c.DiscQty) AS Qty FROM KXCreditNoteSub c"
    " JOIN KXCreditNote n ON n.DocNo = c.DocNo WHERE n.IsCancel = 0 AND c.IsCancel = 0 AND c.InvoiceNo IS NOT NULL"
    " GROUP BY c.InvoiceNo, c.ItemCode, c.UnitCode");

// The live lines of live till bills, summed per bill, item and unit, of the bills where
// returns may have changed something: those with a return line or a line whose CnQty is
// not its Qty. On every other bill each line can still be returned whole, as it should.
const QString kSoldWithReturns = QStringLiteral(
    "SELECT s.DocNo, s.ItemCode, s.UnitCode, SUM(s.Qty) AS Qty, SUM(s.CnQty) AS CnQty, MIN(s.CnQty) AS LeastCnQty"
    " FROM KXARInvoiceSub s JOIN KXArInvoice h ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND s.IsCancel = 0"
    " AND (s.CnQty <> s.Qty OR s.DocNo IN (SELECT InvoiceNo FROM KXCreditNoteSub WHERE InvoiceNo IS NOT NULL))"
    " GROUP BY s.DocNo, s.ItemCode, s.UnitCode");

// The till's bills that stand, with the sum of their items. The columns the rules read
// are named: a statement of * columns is not kept on the connection (openKept).
const QString kBills = QStringLiteral(
    "SELECT b.DocNo, b.TaxNo, b.TaxRate, b.SumOfItemAmount, b.DiscountAmount, b.AfterDiscount, b.DiffAmount,"
    " b.BeforeTaxAmount, b.TaxAmount, b.NetDebtAmount, b.BILLBALANCE, b.SumCashAmount, b.SumCreditAmount,"
    " b.CoupongAmount, b.ChangeAmount, COALESCE(b.SumOfItemAmount, 0) + COALESCE(b.ExceptTaxAmount, 0)"
    " + COALESCE(b.ZeroTaxAmount, 0) AS ItemsTotal FROM KXArInvoice b WHERE b.PosStatus IN (1, 2, 3)"
    " AND b.IsCancel = 0");

// Each shift's till bills: those standing, and all of them with the cancelled ones.
const QString kShiftBills = QStringLiteral(
    "SELECT WorkNo, SUM(CASE WHEN IsCancel <> 1 THEN 1 ELSE 0 END) AS Live, COUNT(*) AS AllBills,"
    " SUM(CASE WHEN IsCancel <> 1 THEN COALESCE(SumCashAmount, 0) ELSE 0 END) AS LiveCash,"
    " SUM(COALESCE(SumCashAmount, 0)) AS AllCash FROM KXArInvoice WHERE PosStatus IN (1, 2, 3) GROUP BY WorkNo");

std::vector<AuditRule> stockRules(const Tolerances& t)
{
    return {
        {"stock.movements",
         QStringLiteral("SELECT i.Code, '', COALESCE(i.StockQty, 0), COALESCE(m.Qty, 0) FROM KXItem i LEFT JOIN"
                        " (SELECT ItemCode, SUM(Moved) AS Qty FROM (%1) lines GROUP BY ItemCode) m"
                        " ON m.ItemCode = i.Code WHERE i.Code %2 AND ABS(COALESCE(i.StockQty, 0) - COALESCE(m.Qty, 0))"
                        " > %3 ORDER BY i.Code")
             .arg(movementLines(), kSettled, t.qty),
         {{"StockQty", "movements"}}},
        {"stock.warehouses",
         QStringLiteral("SELECT i.Code, '', COALESCE(i.StockQty, 0), COALESCE(w.Qty, 0) FROM KXItem i LEFT JOIN"
                        " (SELECT it.Code, SUM(%1) AS Qty FROM KXStkWarehouse w JOIN KXItem it"
                        " ON it.Code = w.ItemCode GROUP BY it.Code) w ON w.Code = i.Code WHERE i.Code %2"
                        " AND ABS(COALESCE(i.StockQty, 0) - COALESCE(w.Qty, 0)) > %3 ORDER BY i.Code")
             .arg(inStockUnits(QStringLiteral("w.Qty"), QStringLiteral("w.UnitCode")), kSettled, t.qty),
         {{"StockQty", "warehouses"}}},
        {"stock.lots",
         QStringLiteral("SELECT i.Code, '', COALESCE(i.StockQty, 0), COALESCE(l.Qty, 0) FROM KXItem i LEFT JOIN"
                        " (SELECT ItemCode, SUM(BalQty) AS Qty FROM KXLotMaster GROUP BY ItemCode) l"
                        " ON l.ItemCode = i.Code WHERE i.CostType = 1 AND i.Code %1"
                        " AND (SELECT COALESCE(MAX(LotStatus), 0) FROM KXConfigurations) = 0"
                        " AND ABS(COALESCE(i.StockQty, 0) - COALESCE(l.Qty, 0)) > %2 ORDER BY i.Code")
             .arg(kSettled, t.qty),
         {{"StockQty", "lots"}}},
        // A place keeps one balance row a period: a second row (the key's empty texts
        // stored as NULL never match an equality) takes movements the first one misses.
        {"stock.place-periods",
         QStringLiteral("SELECT ItemCode, '', COUNT(*), 1 FROM KXStkWHPeriodBal GROUP BY ItemCode, PeriodNo,"
                        " COALESCE(WHCode, ''), COALESCE(ShelfCode, ''), COALESCE(UnitCode, '')"
                        " HAVING COUNT(*) > 1 ORDER BY ItemCode"),
         {{"rows", "one a period"}}},
        {"stock.cost-negative",
         QStringLiteral("SELECT Code, '', AverageCost, 0 FROM KXItem WHERE AverageCost < 0 AND Code %1 ORDER BY Code")
             .arg(kSettled),
         {{"AverageCost", "at least"}}},
        {"stock.amount",
         QStringLiteral("SELECT Code, '', COALESCE(Amount, 0), COALESCE(StockQty, 0) * COALESCE(AverageCost, 0)"
                        " FROM KXItem WHERE Code %1 AND ABS(COALESCE(Amount, 0) - COALESCE(StockQty, 0)"
                        " * COALESCE(AverageCost, 0)) > ABS(COALESCE(StockQty, 0)) * %2 + %2 ORDER BY Code")
             .arg(kSettled, t.cost),
         {{"Amount", "StockQty x AverageCost"}}},
        {"sale.returnable",
         QStringLiteral("SELECT s.DocNo, s.ItemCode, s.CnQty, s.Qty - COALESCE(r.Qty, 0), s.LeastCnQty, 0"
                        " FROM (%1) s LEFT JOIN (%2) r ON r.InvoiceNo = s.DocNo AND r.ItemCode = s.ItemCode"
                        " AND COALESCE(r.UnitCode, '') = COALESCE(s.UnitCode, '') WHERE s.ItemCode %3"
                        " AND (ABS(s.CnQty - (s.Qty - COALESCE(r.Qty, 0))) > %4 OR s.LeastCnQty < 0)"
                        " ORDER BY s.DocNo, s.ItemCode")
             .arg(kSoldWithReturns, kReturned, kSettled, t.qty),
         {{"CnQty", "sold less returned"}, {"least line CnQty", "at least"}}},
        {"sale.over-returned",
         QStringLiteral(
             "SELECT r.InvoiceNo, r.ItemCode, r.Qty, COALESCE((SELECT SUM(s.Qty) FROM KXARInvoiceSub s"
             " JOIN KXArInvoice h ON h.DocNo = s.DocNo WHERE h.IsCancel = 0 AND s.IsCancel = 0"
             " AND s.DocNo = r.InvoiceNo AND s.ItemCode = r.ItemCode AND COALESCE(s.UnitCode, '')"
             " = COALESCE(r.UnitCode, '')), 0) AS Sold FROM (%1) r WHERE r.Qty > COALESCE((SELECT"
             " SUM(s.Qty) FROM KXARInvoiceSub s JOIN KXArInvoice h ON h.DocNo = s.DocNo WHERE h.IsCancel = 0"
             " AND s.IsCancel = 0 AND s.DocNo = r.InvoiceNo AND s.ItemCode = r.ItemCode"
             " AND COALESCE(s.UnitCode, '') = COALESCE(r.UnitCode, '')), 0) + %2 ORDER BY r.InvoiceNo, r.ItemCode")
             .arg(kReturned, t.qty),
         {{"returned", "sold"}}},
        {"sale.cost",
         QStringLiteral("SELECT s.DocNo, s.ItemCode, COALESCE(s.SumOfCost, 0), COALESCE(i.AverageCost, 0)"
                        " FROM KXARInvoiceSub s JOIN KXArInvoice h ON h.DocNo = s.DocNo JOIN KXItem i"
                        " ON i.Code = s.ItemCode WHERE s.IsProcess = 1 AND s.IsCancel = 0 AND h.IsCancel = 0"
                        " AND s.Qty > 0 AND COALESCE(s.SumOfCost, 0) <= 0 ORDER BY s.DocNo, s.ItemCode"),
         {{"SumOfCost", "item's AverageCost"}}},
        // A bill's live returns name its number or, where it differs, its tax invoice's:
        // the notes' sums per name are joined once, not looked up bill by bill.
        {"bill.balance",
         QStringLiteral("SELECT b.DocNo, '', COALESCE(b.BILLBALANCE, 0), COALESCE(b.NetDebtAmount, 0) - %3"
                        " AS Expected FROM (%1) b LEFT JOIN (%4) d ON d.PosDocNo = b.DocNo LEFT JOIN (%4) t"
                        " ON t.PosDocNo = b.TaxNo AND b.TaxNo <> b.DocNo WHERE ABS(COALESCE(b.BILLBALANCE, 0)"
                        " - COALESCE(b.NetDebtAmount, 0) + %3) > %2 ORDER BY b.DocNo")
             .arg(kBills, t.amount, QStringLiteral("(COALESCE(d.Diff, 0) + COALESCE(t.Diff, 0))"),
                  QStringLiteral("SELECT PosDocNo, SUM(SumofDiffAmount) AS Diff FROM KXCreditNote"
                                 " WHERE IsCancel = 0 AND PosDocNo IS NOT NULL GROUP BY PosDocNo")),
         {{"BILLBALANCE", "net less live returns"}}},
    };
}

std::vector<AuditRule> moneyRules(const Tolerances& t)
{
    // The live reversal of voucher h under its number followed by "-C".
    const QString reversal = QStringLiteral(
        "SELECT 1 FROM KXTrans r WHERE r.DocNo = h.DocNo || '-C' AND COALESCE(r.BookCode, '') ="
        " COALESCE(h.BookCode, '') AND COALESCE(r.Source, 0) = COALESCE(h.Source, 0) AND COALESCE(r.IsCancel, 0) = 0");
    // The VAT inside the bill's taxable items after their share of the bill discount.
    const QString taxableNet = QStringLiteral(
        "(COALESCE(b.SumOfItemAmount, 0) - CASE WHEN b.ItemsTotal > 0 THEN ROUND(CAST(COALESCE(b.DiscountAmount, 0)"
        " * COALESCE(b.SumOfItemAmount, 0) / b.ItemsTotal AS NUMERIC), 2) ELSE 0 END)");
    const QString moneyDue = QStringLiteral(
        "CASE WHEN COALESCE(b.CoupongAmount, 0) >= COALESCE(b.NetDebtAmount, 0) THEN 0"
        " ELSE COALESCE(b.NetDebtAmount, 0) - COALESCE(b.CoupongAmount, 0) END");
    const QString taken = QStringLiteral(
        "(COALESCE(b.SumCashAmount, 0) + COALESCE(b.CoupongAmount, 0) + COALESCE(b.SumCreditAmount, 0))");
    return {
        {"voucher.balance",
         QStringLiteral("SELECT h.DocNo, COALESCE(h.BookCode, ''), COALESCE(h.Amount, 0), COALESCE(l.Debit, 0),"
                        " COALESCE(l.Debit, 0), COALESCE(l.Credit, 0) FROM KXTrans h LEFT JOIN (SELECT DocNo,"
                        " COALESCE(BookCode, '') AS Book, COALESCE(Source, 0) AS Src, SUM(COALESCE(Debit, 0)) AS Debit,"
                        " SUM(COALESCE(Credit, 0)) AS Credit FROM KXTransSub WHERE COALESCE(IsCancel, 0) = 0"
                        " GROUP BY DocNo, COALESCE(BookCode, ''), COALESCE(Source, 0)) l ON l.DocNo = h.DocNo"
                        " AND l.Book = COALESCE(h.BookCode, '') AND l.Src = COALESCE(h.Source, 0)"
                        " WHERE ABS(COALESCE(h.Amount, 0) - COALESCE(l.Debit, 0)) > %1"
                        " OR ABS(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) > %1 ORDER BY h.DocNo")
             .arg(t.amount),
         {{"header Amount", "debits"}, {"debits", "credits"}}},
        {"voucher.of-cancelled",
         QStringLiteral("SELECT h.DocNo, COALESCE(h.BookCode, ''), 1, 0 FROM KXTrans h"
                        " WHERE COALESCE(h.IsCancel, 0) = 0 AND (EXISTS (SELECT 1 FROM KXCreditNote n"
                        " WHERE n.DocNo = h.DocNo AND n.IsCancel = 1) OR EXISTS (SELECT 1 FROM KXArInvoice b"
                        " WHERE b.DocNo = h.DocNo AND b.IsCancel = 1)) AND NOT EXISTS (%1) ORDER BY h.DocNo")
             .arg(reversal),
         {{"live vouchers", "of a cancelled document"}}},
        // A cancelled till bill posted by bill keeps its voucher, with the voucher's reversal
        // beside it under its number followed by "-C": the two together hold nothing. The
        // lines of each side are joined by the one number of that side (a join on either
        // number finds its rows line by line).
        {"voucher.reversed-net",
         QStringLiteral("SELECT h.DocNo, l.AccountCode, SUM(l.Net), 0 FROM KXTrans h JOIN KXTrans r"
                        " ON r.DocNo = h.DocNo || '-C' AND COALESCE(r.BookCode, '') = COALESCE(h.BookCode, '')"
                        " AND COALESCE(r.Source, 0) = COALESCE(h.Source, 0) JOIN (SELECT 0 AS Reversal UNION ALL"
                        " SELECT 1) side ON 1 = 1 JOIN (SELECT DocNo, COALESCE(BookCode, '') AS Book,"
                        " COALESCE(Source, 0) AS Src, AccountCode, SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0))"
                        " AS Net FROM KXTransSub GROUP BY DocNo, COALESCE(BookCode, ''), COALESCE(Source, 0),"
                        " AccountCode) l ON l.DocNo = CASE WHEN side.Reversal = 1 THEN r.DocNo ELSE h.DocNo END"
                        " AND l.Book = COALESCE(h.BookCode, '') AND l.Src = COALESCE(h.Source, 0)"
                        " GROUP BY h.DocNo, l.AccountCode HAVING ABS(SUM(l.Net)) > %1 ORDER BY h.DocNo, l.AccountCode")
             .arg(t.amount),
         {{"net of a voucher and its reversal", "nothing"}}},
        {"voucher.cancelled-net",
         QStringLiteral("SELECT h.DocNo, l.AccountCode, l.Net, 0 FROM KXTrans h JOIN (SELECT DocNo,"
                        " COALESCE(BookCode, '') AS Book, COALESCE(Source, 0) AS Src, AccountCode,"
                        " SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)) AS Net FROM KXTransSub"
                        " GROUP BY DocNo, COALESCE(BookCode, ''), COALESCE(Source, 0), AccountCode) l"
                        " ON l.DocNo = h.DocNo AND l.Book = COALESCE(h.BookCode, '') AND l.Src = COALESCE(h.Source, 0)"
                        " WHERE h.IsCancel = 1 AND ABS(l.Net) > %1 ORDER BY h.DocNo, l.AccountCode")
             .arg(t.amount),
         {{"net of a cancelled voucher", "nothing"}}},
        {"bill.lines",
         QStringLiteral("SELECT b.DocNo, '', COALESCE(l.Amount, 0), b.ItemsTotal FROM (%1) b LEFT JOIN (SELECT DocNo,"
                        " SUM(Amount) AS Amount FROM KXARInvoiceSub WHERE IsCancel = 0 GROUP BY DocNo) l"
                        " ON l.DocNo = b.DocNo WHERE ABS(COALESCE(l.Amount, 0) - b.ItemsTotal) > %2 ORDER BY b.DocNo")
             .arg(kBills, t.amount1),
         {{"lines' Amount", "taxable + exempt + zero-rated"}}},
        {"bill.net",
         QStringLiteral("SELECT b.DocNo, '', COALESCE(b.NetDebtAmount, 0), b.ItemsTotal - COALESCE(b.DiscountAmount, 0)"
                        " FROM (%1) b WHERE ABS(COALESCE(b.NetDebtAmount, 0) - b.ItemsTotal"
                        " + COALESCE(b.DiscountAmount, 0)) > %2 ORDER BY b.DocNo")
             .arg(kBills, t.amount),
         {{"NetDebtAmount", "items less discount"}}},
        {"bill.after-discount",
         QStringLiteral("SELECT b.DocNo, '', COALESCE(b.AfterDiscount, 0), COALESCE(b.NetDebtAmount, 0) FROM (%1) b"
                        " WHERE ABS(COALESCE(b.AfterDiscount, 0) - COALESCE(b.NetDebtAmount, 0)) > %2 ORDER BY b.DocNo")
             .arg(kBills, t.amount),
         {{"AfterDiscount", "NetDebtAmount"}}},
        {"bill.vat",
         QStringLiteral("SELECT b.DocNo, '', COALESCE(b.BeforeTaxAmount, 0) + COALESCE(b.TaxAmount, 0), %2,"
                        " COALESCE(b.TaxAmount, 0), %2 * COALESCE(b.TaxRate, 0) / (100 + COALESCE(b.TaxRate, 0))"
                        " FROM (%1) b WHERE ABS(COALESCE(b.BeforeTaxAmount, 0) + COALESCE(b.TaxAmount, 0) - %2) > %3"
                        " OR ABS(COALESCE(b.TaxAmount, 0) - %2 * COALESCE(b.TaxRate, 0)"
                        " / (100 + COALESCE(b.TaxRate, 0))) > %3 ORDER BY b.DocNo")
             .arg(kBills, taxableNet, t.amount1),
         {{"BeforeTaxAmount + TaxAmount", "taxable items less their discount"}, {"TaxAmount", "VAT inside them"}}},
        {"bill.money",
         QStringLiteral("SELECT b.DocNo, '', COALESCE(m.Paid, 0), %2 FROM (%1) b LEFT JOIN (SELECT DocNo,"
                        " SUM(COALESCE(PAYAMOUNT, 0)) AS Paid FROM KXRECMONEY GROUP BY DocNo) m ON m.DocNo = b.DocNo"
                        " WHERE ABS(COALESCE(m.Paid, 0) - (%2)) > %3 ORDER BY b.DocNo")
             .arg(kBills, moneyDue, t.amount),
         {{"money rows", "net less coupons"}}},
        // The change is cut down to the quarter baht and the bill keeps the rest
        // (DiffAmount, with the bill's own rounding); coupons give no change, so a bill its
        // coupons overpay keeps no cash at all.
        {"bill.change",
         QStringLiteral("SELECT b.DocNo, '', %2 - COALESCE(b.DiffAmount, 0), COALESCE(b.NetDebtAmount, 0),"
                        " COALESCE(b.ChangeAmount, 0), 0 FROM (%1) b WHERE COALESCE(b.ChangeAmount, 0) < 0"
                        " OR NOT (ABS(%2 - COALESCE(b.DiffAmount, 0) - COALESCE(b.NetDebtAmount, 0)) <= %3"
                        " OR (COALESCE(b.SumCashAmount, 0) = 0 AND COALESCE(b.CoupongAmount, 0)"
                        " >= COALESCE(b.NetDebtAmount, 0))) ORDER BY b.DocNo")
             .arg(kBills, taken, t.amount),
         {{"cash kept + coupons + card - DiffAmount", "NetDebtAmount"}, {"ChangeAmount", "at least"}}},
        // A bill cancelled after the close leaves the close's figures as they were: they lie
        // between what the shift's live bills and all its bills give. A hand-in is stored
        // only while its shift is open, so all of a closed shift's came before its close.
        {"shift.cash",
         QStringLiteral(
             "SELECT s.DocNo, COALESCE(s.CashierCode, ''), COALESCE(s.CashInCase, 0), %1 + COALESCE(b.LiveCash, 0)"
             " FROM TRMCashierShift s LEFT JOIN (%2) b ON b.WorkNo = s.DocNo LEFT JOIN (SELECT WorkNo,"
             " SUM(COALESCE(CashAmount, 0)) AS Cash FROM TRMCashierInc GROUP BY WorkNo) h"
             " ON h.WorkNo = s.DocNo WHERE s.ShiftStatus = 1 AND (COALESCE(s.CashInCase, 0) < %1"
             " + COALESCE(b.LiveCash, 0) - %3 OR COALESCE(s.CashInCase, 0) > %1 + COALESCE(b.AllCash, 0) + %3)"
             " ORDER BY s.DocNo")
             .arg(QStringLiteral("COALESCE(s.BeginAmount, 0) - COALESCE(h.Cash, 0)"), kShiftBills, t.amount),
         {{"CashInCase", "float + cash kept - handed in"}}},
        {"shift.counts",
         QStringLiteral("SELECT s.DocNo, COALESCE(s.CashierCode, ''), COALESCE(s.SaleCount, 0), COALESCE(b.Live, 0),"
                        " COALESCE(s.CashAmount, 0), COALESCE(b.LiveCash, 0) FROM TRMCashierShift s LEFT JOIN (%1) b"
                        " ON b.WorkNo = s.DocNo WHERE s.ShiftStatus = 1 AND (COALESCE(s.SaleCount, 0)"
                        " < COALESCE(b.Live, 0) OR COALESCE(s.SaleCount, 0) > COALESCE(b.AllBills, 0)"
                        " OR COALESCE(s.CashAmount, 0) < COALESCE(b.LiveCash, 0) - %2"
                        " OR COALESCE(s.CashAmount, 0) > COALESCE(b.AllCash, 0) + %2) ORDER BY s.DocNo")
             .arg(kShiftBills, t.amount),
         {{"SaleCount", "its live bills"}, {"CashAmount", "its live bills' cash"}}},
        {"return.vat",
         QStringLiteral("SELECT n.DocNo, COALESCE(t.TaxNo, ''), COALESCE(t.BeforeTaxAmount, 0),"
                        " COALESCE(n.SumofBeforeTax, 0), COALESCE(t.TaxAmount, 0), COALESCE(n.SumOfTaxAmount, 0),"
                        " COALESCE(t.ExceptTaxAmount, 0), COALESCE(n.SumOfExceptTax, 0) FROM KXCreditNote n"
                        " JOIN KXOutputTax t ON t.DocNo = n.DocNo AND t.SaveFrom = 5 AND t.Source = 7"
                        " WHERE n.IsCancel = 0 AND COALESCE(t.IsCancel, 0) = 0"
                        " AND (ABS(COALESCE(t.BeforeTaxAmount, 0) - COALESCE(n.SumofBeforeTax, 0)) > %1"
                        " OR ABS(COALESCE(t.TaxAmount, 0) - COALESCE(n.SumOfTaxAmount, 0)) > %1"
                        " OR ABS(COALESCE(t.ExceptTaxAmount, 0) - COALESCE(n.SumOfExceptTax, 0)) > %1)"
                        " ORDER BY n.DocNo")
             .arg(t.amount),
         {{"row BeforeTaxAmount", "note's"}, {"row TaxAmount", "note's"}, {"row ExceptTaxAmount", "note's"}}},
    };
}

// A money column holds only figures kept to the satang, below zoledb::kKeptSumLimit; a
// double column any finite number. Beyond that a figure was never a real one (infinite,
// NaN, 1e308) or was not kept.
const char* const kFiniteRule = "numbers.finite";
constexpr double kLargestAmount = zoledb::kKeptSumLimit;
constexpr double kLargestDouble = 1e300;

// Opens a rule's statement as a kept one: the audit runs after every step of a day of
// work, and a statement kept on the connection is planned once instead of at every run
// (the finite rule's statement over every table takes longer to plan than to run).
bool openKept(CZRowset& rows, const QString& sql) { return rows.Open(sql, QVariantList()); }

QString keyColumnOf(const SchemaTable& table)
{
    for (const char* name : {"DocNo", "Code", "ItemCode", "WorkNo"})
        if (table.column(QLatin1String(name)))
            return QLatin1String(name);
    return {};
}

// One statement over every table, each read once: of every row with a numeric column beyond
// its range, the first such column and the row's key.
void auditFinite(CZDataSource& db, std::vector<BooksBreak>& breaks)
{
    QStringList parts;
    for (const SchemaTable& table : CompanySchema().tables) {
        QStringList beyond, names, figures;
        for (const SchemaColumn& column : table.columns) {
            const bool amount = column.kind == SchemaColumnKind::Amount;
            if (!amount && column.kind != SchemaColumnKind::Double)
                continue;
            const QString test =
                (amount ? QStringLiteral("ABS(%1) >= %2") : QStringLiteral("ABS(%1) > %2"))
                    .arg(column.name, QString::number(amount ? kLargestAmount : kLargestDouble, 'g', 17));
            beyond << test;
            names << QStringLiteral(" WHEN %1 THEN '%2'").arg(test, column.name);
            figures << QStringLiteral(" WHEN %1 THEN CAST(%2 AS TEXT)").arg(test, column.name);
        }
        if (beyond.isEmpty())
            continue;
        const QString key = keyColumnOf(table);
        parts << QStringLiteral(
                     "SELECT '%1' AS TableName, CASE%2 END AS ColumnName, %3 AS RowKey, CASE%4 END AS Figure"
                     " FROM %1 WHERE %5")
                     .arg(table.name, names.join(QString()),
                          key.isEmpty() ? QStringLiteral("''") : QStringLiteral("CAST(%1 AS TEXT)").arg(key),
                          figures.join(QString()), beyond.join(QStringLiteral(" OR ")));
    }
    CZRowset rows(&db);
    if (!openKept(rows, parts.join(QStringLiteral(" UNION ALL ")))) {
        breaks.push_back(
            {QLatin1String(kFiniteRule), QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return;
    }
    for (; !rows.IsEOF(); rows.FetchRow())
        breaks.push_back({QLatin1String(kFiniteRule),
                          QStringLiteral("%1 %2 %3 %4: %5 beyond any real figure")
                              .arg(QLatin1String(kFiniteRule), rows.value(0).toString(), rows.value(2).toString(),
                                   rows.value(1).toString(), rows.value(3).toString())});
}

QString figureText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : QString::number(value.toDouble(), 'f', 4);
}

void auditRule(CZDataSource& db, const AuditRule& rule, std::vector<BooksBreak>& breaks)
{
    const QString id = QLatin1String(rule.id);
    CZRowset rows(&db);
    if (!openKept(rows, rule.sql)) {
        breaks.push_back({id, QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return;
    }
    for (; !rows.IsEOF(); rows.FetchRow()) {
        QStringList figures;
        for (int i = 0; i < rule.figures.size(); ++i)
            figures << QStringLiteral("%1 %2 vs %3 %4")
                           .arg(QLatin1String(rule.figures[i].first), figureText(rows.value(2 + 2 * i)),
                                QLatin1String(rule.figures[i].second), figureText(rows.value(3 + 2 * i)));
        const QString item = rows.value(1).toString();
        breaks.push_back(
            {id, QStringLiteral("%1 %2%3: %4")
                     .arg(id, rows.value(0).toString(), item.isEmpty() ? QString() : QLatin1Char(' ') + item,
                          figures.join(QStringLiteral("; ")))});
    }
}

std::vector<AuditRule> allRules(const Tolerances& t)
{
    std::vector<AuditRule> rules = stockRules(t);
    for (AuditRule& rule : moneyRules(t))
        rules.push_back(std::move(rule));
    for (AuditRule& rule : ReturnRules(t))
        rules.push_back(std::move(rule));
    for (AuditRule& rule : TaxAndCounterRules(t.amount))
        rules.push_back(std::move(rule));
    return rules;
}

}  // namespace

std::vector<BooksBreak> AuditBooks(CZDataSource& db)
{
    std::vector<BooksBreak> breaks;
    const Tolerances tolerances = tolerancesOf(db);
    for (const AuditRule& rule : allRules(tolerances))
        auditRule(db, rule, breaks);
    AuditDayTaxAndVoucherDocuments(db, tolerances.amount.toDouble(), breaks);
    AuditPostedBills(db, tolerances.amount.toDouble(), breaks);
    AuditMemberCounters(db, tolerances.amount.toDouble(), breaks);
    auditFinite(db, breaks);
    return breaks;
}

QStringList BooksAuditRules()
{
    QStringList ids;
    for (const AuditRule& rule : allRules({}))
        ids << QLatin1String(rule.id);
    ids << DayTaxAndVoucherDocumentRules();
    ids << PostedBillRules();
    ids << MemberCountersRule();
    ids << QLatin1String(kFiniteRule);
    return ids;
}

QString BooksBreakLines(const std::vector<BooksBreak>& breaks)
{
    QStringList lines;
    for (const BooksBreak& broken : breaks)
        lines << broken.line;
    return lines.join(QLatin1Char('\n'));
}

bool ReadRuleRows(CZDataSource& db, CZRowset& rows, const QString& rule, const QString& sql,
                  const std::function<void()>& take, std::vector<BooksBreak>& breaks)
{
    if (!rows.Open(sql)) {
        breaks.push_back({rule, QStringLiteral("the rule's statement failed: ") + db.lastError()});
        return false;
    }
    for (; !rows.IsEOF(); rows.FetchRow())
        take();
    return true;
}

}  // namespace testsupport
