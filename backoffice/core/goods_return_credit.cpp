#include "backoffice/core/goods_return_credit.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "backoffice/core/goods_return_rows.h"
#include "backoffice/core/goods_return_share.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/shown_name.h"
#include "platform/core/discount_word.h"
#include "platform/core/xhelpers.h"
#include "platform/db/field_lookup.h"
#include "platform/db/zoledb.h"
#include "posting/core/sale_returns.h"

namespace {

// Quantities and amounts compared with this much room for the decimals they were read with.
constexpr double kReturnQtyTolerance = 1e-9;
double roundedTo(double value, int decimals) { return XRound(value, decimals); }

}  // namespace

bool LoadSourceBill(CZDataSource& db, int kind, const QString& number, CGoodsReturnNote& note,
                    const CGoodsReturnSettings& settings)
{
    if (number.trimmed().isEmpty())
        return false;
    // A voided sale gives nothing back: only live sales are returned.
    const QString condition = kind == kReturnSourceTaxInvoice ? QStringLiteral("h.TaxNo = ? AND h.PosStatus > 1")
                                                              : QStringLiteral("h.DocNo = ? AND h.PosStatus = 1");
    CZRowset bill(&db);
    if (!bill.Open(QStringLiteral("SELECT h.DocNo, h.ArCode, h.ArName, h.ArAddress, h.TaxType, h.DepartCode,"
                                  " h.TaxRate, h.DiscountAmount, h.TotalAmount, h.AllocateCode, h.CurrencyCode,"
                                  " h.ExceptTaxAmount, h.ZeroTaxAmount, h.ExchangeRate, h.NetDebtAmount,"
                                  " h.BILLBALANCE, h.ProjectCode, h.SaleCode, a.%1 AS CustomerName,"
                                  " a.BillAddress, d.Name AS DepartName"
                                  " FROM KXArInvoice h LEFT JOIN KXAr a ON a.Code = h.ArCode"
                                  " LEFT JOIN KXDepartment d ON d.Code = h.DepartCode"
                                  " WHERE %2 AND COALESCE(h.IsCreditnote, 0) = 0 AND h.IsCancel = 0")
                       .arg(NameColumn(settings.ArNameSetting), condition),
                   {number}) ||
        bill.IsEOF())
        return false;
    const int amountPoint = settings.AmountPoint;
    const auto amount = [&bill](const char* column) { return bill.GetFieldValueDouble(QLatin1String(column), 5); };

    note.SourceKind = kind == kReturnSourceTaxInvoice ? kReturnSourceTaxInvoice : kReturnSourceBill;
    note.SourceNo = number;
    note.SourceBillNo = bill.GetFieldValue(QStringLiteral("DocNo"));
    note.CustomerCode = bill.GetFieldValue(QStringLiteral("ArCode"));
    if (note.CustomerName.isEmpty()) {
        note.CustomerName = bill.GetFieldValue(QStringLiteral("ArName"));
        if (note.CustomerName.isEmpty())
            note.CustomerName = bill.GetFieldValue(QStringLiteral("CustomerName"));
    }
    if (note.CustomerAddress.isEmpty()) {
        note.CustomerAddress = bill.GetFieldValue(QStringLiteral("ArAddress"));
        if (note.CustomerAddress.isEmpty())
            note.CustomerAddress = bill.GetFieldValue(QStringLiteral("BillAddress"));
    }
    note.TaxType = bill.GetFieldValueInt(QStringLiteral("TaxType"));
    note.DepartCode = bill.GetFieldValue(QStringLiteral("DepartCode"));
    note.DepartName = bill.GetFieldValue(QStringLiteral("DepartName"));
    note.TaxRate = amount("TaxRate");
    note.SumOfTotalTax = amount("TotalAmount");
    const double billDiscount = amount("DiscountAmount");
    note.SumofBeforeTax = roundedTo((note.SumOfTotalTax - billDiscount) * 100.0 / (note.TaxRate + 100.0), amountPoint);
    note.SumOfTaxAmount = roundedTo(note.SumOfTotalTax - billDiscount - note.SumofBeforeTax, amountPoint);
    note.AllocateCode = bill.GetFieldValue(QStringLiteral("AllocateCode"));
    note.CurrencyCode = bill.GetFieldValue(QStringLiteral("CurrencyCode"));
    note.SumOfExceptTax = amount("ExceptTaxAmount");
    note.SumOfZeroTax = amount("ZeroTaxAmount");
    note.ExchangeRate = amount("ExchangeRate");
    if (note.ExchangeRate <= 0)
        note.ExchangeRate = 1;
    note.NetDebtAmount = amount("NetDebtAmount");
    note.SumOldAmount = amount("BILLBALANCE");
    note.SumofDiffAmount = note.NetDebtAmount;
    note.ProjectCode = bill.GetFieldValue(QStringLiteral("ProjectCode"));
    note.SaleCode = bill.GetFieldValue(QStringLiteral("SaleCode"));
    note.SumTrueAmount = 0;
    if (!ReadEarlierReturns(db, note))
        return false;
    // The discount follows the goods the note takes back (goods_return_share.h).
    note.DiscountTyped = false;
    note.DiscountAmount = OfferedDiscount(note, amountPoint);
    return true;
}

bool ReadEarlierReturns(CZDataSource& db, CGoodsReturnNote& note)
{
    // Per sale, by the notes' link to it, whichever of its numbers a note was typed with.
    // A saved note being edited does not count against itself.
    CEarlierReturns earlier;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT DiscountAmount, NetDebtAmount, TotalAmount, ExceptTaxAmount, ZeroTaxAmount"
                                  " FROM KXArInvoice WHERE DocNo = ?"),
                   {note.SourceBillNo}))
        return false;
    const double saleDiscount = rows.IsEOF() ? 0.0 : rows.GetFieldValueDouble(1, kReturnCarriedDecimals);
    if (!rows.IsEOF()) {
        earlier.saleNet = rows.GetFieldValueDouble(2, kReturnCarriedDecimals);
        earlier.saleGoods = {rows.GetFieldValueDouble(3, kReturnCarriedDecimals),
                             rows.GetFieldValueDouble(4, kReturnCarriedDecimals),
                             rows.GetFieldValueDouble(5, kReturnCarriedDecimals)};
    }
    // Each of the sale's links, then its note by number: only this sale's notes are read,
    // however the server estimates their tables.
    QStringList sums;
    for (const char* column :
         {"DiscountAmount", "SumofBeforeTax", "SumOfTaxAmount", "SumOfExceptTax", "SumOfZeroTax", "SumofDiffAmount"})
        sums << QStringLiteral(
                    "COALESCE(SUM((SELECT n.%1 FROM KXCreditNote n WHERE n.DocNo = l.CreditNoteNo"
                    " AND n.IsPos = 1 AND COALESCE(n.IsCancel, 0) = 0)), 0)")
                    .arg(QLatin1String(column));
    if (!rows.Open(QStringLiteral("SELECT %1 FROM KXInvCreditNote l WHERE l.InvoiceNo = ?"
                                  " AND l.CreditNoteNo <> COALESCE(?, '')")
                       .arg(sums.join(QStringLiteral(", "))),
                   {note.SourceBillNo, note.FormerDocNo}) ||
        rows.IsEOF())
        return false;
    const auto figure = [&rows](int column) { return rows.GetFieldValueDouble(column, kReturnCarriedDecimals); };
    earlier.discount = figure(1);
    earlier.beforeTax = figure(2);
    earlier.tax = figure(3);
    earlier.exempt = figure(4);
    earlier.zeroRated = figure(5);
    earlier.credit = figure(6);
    if (!rows.Open(
            QStringLiteral("SELECT c.ExceptTax, COALESCE(SUM(c.Amount), 0) FROM KXCreditNoteSub c"
                           " WHERE c.InvoiceNo = ? AND c.DocNo <> COALESCE(?, '') AND COALESCE(c.IsCancel, 0) = 0"
                           " AND COALESCE(c.TransState, 0) = 0 AND %1 GROUP BY c.ExceptTax")
                .arg(ReturnLineNoteStands(QStringLiteral("c"))),
            {note.SourceBillNo, note.FormerDocNo}))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        const double amount = figure(2);
        AddToTaxClass(earlier.goods, rows.GetFieldValueInt(1), amount);
    }
    rows.Close();
    QHash<int, CSaleLineReturns> returns;
    if (!ReadSaleReturns(db, note.SourceBillNo, note.FormerDocNo, &returns) ||
        !rows.Open(QStringLiteral("SELECT LineNumber, ExceptTax FROM KXArInvoiceSub WHERE DocNo = ?"),
                   {note.SourceBillNo}))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        const double left = std::max(0.0, returns.value(rows.GetFieldValueInt(1)).Returnable());
        AddToTaxClass(earlier.returnable, rows.GetFieldValueInt(2), left);
    }
    note.SaleDiscount = saleDiscount;
    note.Earlier = earlier;
    note.MaxDiscount = std::max(0.0, XRound(saleDiscount - earlier.discount, kReturnCarriedDecimals));
    return true;
}

int LoadSourceLines(CZDataSource& db, CGoodsReturnNote& note, const CGoodsReturnSettings& settings)
{
    const QString posStatus = note.SourceKind == kReturnSourceTaxInvoice ? QStringLiteral("s.PosStatus > 1")
                                                                         : QStringLiteral("s.PosStatus = 1");
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT s.LineNumber, s.ItemCode, s.ItemType, s.MyDescription, s.ProjectCode,"
                                  " s.AllocateCode, s.OppositeQty, s.OppositeUnit, s.ExceptTax, s.BarCode,"
                                  " s.CategoryCode, s.GroupCode, s.BrandCode, s.TypeCode, s.FormatCode, s.NetAmount,"
                                  " s.Qty, s.Price, s.Amount, s.DiscountWord, s.DiscountAmount, s.DepartCode,"
                                  " s.CurrencyCode, s.ExchangeRate, s.UnitCode, s.PriceStatus, s.DocNo,"
                                  " i.%1 AS ItemName, i.Name2 AS ItemName2, i.ReturnRemark, i.ReturnCharge, u.Name AS UnitName"
                                  " FROM KXArInvoiceSub s JOIN KXItem i ON i.Code = s.ItemCode"
                                  " LEFT JOIN KXItemUnit u ON u.Code = s.UnitCode"
                                  " WHERE s.DocNo = ? AND %2 AND COALESCE(i.ReturnStatus, 0) <> 1"
                                  " ORDER BY s.LineNumber")
                       .arg(NameColumn(settings.ItemNameSetting), posStatus),
                   {note.SourceBillNo}))
        return -1;
    // What is left to return comes from the returns themselves, not from the stock job's
    // CnQty, which lags until the job has run.
    QHash<int, CSaleLineReturns> returns;
    if (!ReadSaleReturns(db, note.SourceBillNo, note.FormerDocNo, &returns))
        return -1;
    std::vector<CGoodsReturnLine> lines;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        const int lineNumber = rows.GetFieldValueInt(QStringLiteral("LineNumber"));
        const CSaleLineReturns returned = returns.value(lineNumber);
        const double returnable = returned.Returnable();
        if (returnable <= kReturnQtyTolerance)
            continue;
        const auto number = [&rows](const char* column) {
            return rows.GetFieldValueDouble(QLatin1String(column), kReturnCarriedDecimals);
        };
        const auto text = [&rows](const char* column) { return rows.GetFieldValue(QLatin1String(column)); };
        CGoodsReturnLine line;
        line.ItemCode = text("ItemCode");
        line.ItemName = ShownName(text("ItemName"), text("ItemName2"));
        line.UnitName = text("UnitName");
        line.SaleDiscountWord = text("DiscountWord");
        line.Price = number("Price");
        line.ReturnDiscountWord = text("ReturnCharge");
        line.ItemType = rows.GetFieldValueInt(QStringLiteral("ItemType"));
        line.MyDescription = text("MyDescription");
        ReadCarriedLineColumns(rows, line);
        line.WHCode = settings.DefaultRetWH;
        line.ShelfCode = settings.DefaultRetSH;
        line.NetAmount = number("NetAmount");
        line.HomeAmount = line.NetAmount;
        line.BillQty = returnable;
        line.LeftToCredit = returned.SoldAmount - returned.Credited;
        line.OthersParts = returned.Parts;
        line.SoldQty = number("Qty");
        line.SoldAmount = number("Amount");
        line.PosDocNo = text("DocNo");
        line.DepartCode = text("DepartCode");
        line.CurrencyCode = text("CurrencyCode");
        line.ExchangeRate = number("ExchangeRate");
        line.SaleDiscountAmount = number("DiscountAmount");
        line.UnitCode = text("UnitCode");
        line.ReturnRemark1 = text("ReturnRemark");
        line.OldAmount = number("Amount");
        line.pricestatus = text("PriceStatus");
        line.RefLineNumber = lineNumber;
        const double unitPrice = line.SoldQty > 0 ? number("Amount") / line.SoldQty : line.Price;
        line.ReturnDiscountAmount = ReturnChargePerUnit(line.ReturnDiscountWord, unitPrice);
        line.Qty = line.BillQty;
        line.Amount = ReturnLineAmount(line, line.Qty, settings);
        lines.push_back(line);
    }
    if (lines.empty())
        return 0;
    note.Lines = std::move(lines);
    // The credit is what the listed lines give back, not the whole sale: a sale returned
    // in part before lists only what is left.
    RecalcTotals(note, settings);
    return int(note.Lines.size());
}

double ReturnChargePerUnit(const QString& returnChargeWord, double unitPrice)
{
    // A charge keeps part of the price back, read by the strict rule of discount words: one
    // that would take more than all of it is held to the price, one that no longer reads
    // ("-50%", "1,5%") keeps nothing back.
    const TypedDiscountWord read = ReadTypedChargeWord(unitPrice, returnChargeWord, kReturnCarriedDecimals);
    const double taken = read.ok() ? read.result.Taken : 0.0;
    return roundedTo(std::clamp(taken, std::min(0.0, unitPrice), std::max(0.0, unitPrice)), kReturnCarriedDecimals);
}

double NetUnitPrice(const CGoodsReturnLine& line, const CGoodsReturnSettings& settings)
{
    // What the sale stored for the line, not its price less its rounded discount, which may
    // be a satang off it (0.3 x 25.00 less "5%": 7.13 stored, 7.50 - 0.38 = 7.12).
    if (line.SoldQty > 0 && line.SoldAmount >= 0)
        return line.SoldAmount / line.SoldQty;
    if (settings.DiscountMethod != 0)
        return line.Price - line.SaleDiscountAmount;
    // The sale line's discount was for all it sold: each unit carries its share.
    return line.SoldQty > 0 ? line.Price - line.SaleDiscountAmount / line.SoldQty : line.Price;
}

double ReturnLineAmount(const CGoodsReturnLine& line, double qty, const CGoodsReturnSettings& settings)
{
    if (qty <= 0)
        return 0;
    const int decimals = settings.AmountPoint;
    const double amount = roundedTo(std::max(0.0, qty * (NetUnitPrice(line, settings) - line.ReturnDiscountAmount)), decimals);
    // The last part of a sale line takes what the line has left, so that its parts add up
    // to the line as the sale stored it: no more than the rounding of the parts apart, which
    // charges do not come into.
    if (line.LeftToCredit < 0 || line.ReturnDiscountAmount > 0 || qty < line.BillQty - kReturnQtyTolerance)
        return amount;
    const double left = roundedTo(line.LeftToCredit, decimals);
    const double room = 0.5 * std::pow(10.0, -decimals) * (line.OthersParts + 1) + kReturnQtyTolerance;
    return left >= 0 && std::abs(left - amount) <= room ? left : amount;
}

bool SetReturnQty(CGoodsReturnNote& note, size_t lineIndex, double qty, const CGoodsReturnSettings& settings)
{
    if (lineIndex >= note.Lines.size())
        return false;
    CGoodsReturnLine& line = note.Lines[lineIndex];
    // A refused quantity leaves the line as it was: its quantity and its amount together.
    if (!(qty >= 0) || qty > line.BillQty + kReturnQtyTolerance)
        return false;
    line.Qty = qty;
    line.Amount = ReturnLineAmount(line, qty, settings);
    line.OldAmount = roundedTo(NetUnitPrice(line, settings) * qty, kReturnCarriedDecimals);
    RecalcTotals(note, settings);
    return true;
}

bool RemoveReturnLine(CGoodsReturnNote& note, size_t lineIndex, const CGoodsReturnSettings& settings)
{
    if (lineIndex >= note.Lines.size())
        return false;
    note.Lines.erase(note.Lines.begin() + std::ptrdiff_t(lineIndex));
    RecalcTotals(note, settings);
    return true;
}

bool TakesSomethingBack(const CGoodsReturnLine& line, const CGoodsReturnSettings& settings)
{
    return roundedTo(line.Qty, settings.QtyPoint) > 0;
}

void DropUnreturnedLines(CGoodsReturnNote& note, const CGoodsReturnSettings& settings)
{
    std::erase_if(note.Lines,
                  [&settings](const CGoodsReturnLine& line) { return !TakesSomethingBack(line, settings); });
    RecalcTotals(note, settings);
}

bool SetReturnDiscount(CGoodsReturnNote& note, double discount, const CGoodsReturnSettings& settings)
{
    bool accepted = true;
    if (!(discount >= 0)) {
        discount = 0;
        accepted = false;
    } else if (note.MaxDiscount != -1 && discount > note.MaxDiscount) {
        discount = note.MaxDiscount;
        accepted = false;
    }
    discount = roundedTo(discount, settings.AmountPoint);
    // A discount typed as it stands keeps following the goods.
    if (discount != roundedTo(note.DiscountAmount, settings.AmountPoint))
        note.DiscountTyped = true;
    note.DiscountAmount = discount;
    RecalcTotals(note, settings);
    return accepted;
}

void RecalcTotals(CGoodsReturnNote& note, const CGoodsReturnSettings& settings)
{
    const int amountPoint = settings.AmountPoint;
    if (!note.DiscountTyped)
        note.DiscountAmount = OfferedDiscount(note, amountPoint);
    const CTaxClassAmounts goods = ReturnedGoodsByClass(note);
    const double discount = note.DiscountAmount;
    const CDiscountedFigures figures = ReturnFigures(note, settings.DefaultTaxRate, amountPoint);
    note.SumOfTotalTax = roundedTo(goods.taxable, amountPoint);
    note.SumofBeforeTax = roundedTo(figures.beforeTax, amountPoint);
    note.SumOfTaxAmount = roundedTo(figures.vat, amountPoint);
    note.SumOfExceptTax = roundedTo(figures.exemptNet, amountPoint);
    note.SumOfZeroTax = roundedTo(figures.zeroRatedNet, amountPoint);
    note.SumofDiffAmount = roundedTo(ReturnedGoodsValue(note, settings) - discount, amountPoint);
    note.NetDebtAmount = roundedTo(goods.Total() - discount, amountPoint);
    note.SumTrueAmount = roundedTo(note.SumOldAmount - note.SumofDiffAmount, amountPoint);
    note.CouponAmount = note.SumofDiffAmount;
}

double ReturnedGoodsValue(const CGoodsReturnNote& note, const CGoodsReturnSettings& settings)
{
    double value = 0;
    for (const CGoodsReturnLine& line : note.Lines)
        value += line.Amount;
    return roundedTo(value, settings.AmountPoint);
}

CGoodsReturnCheck CheckReturnCredit(const CGoodsReturnNote& note, const CGoodsReturnSettings& settings)
{
    const double tolerance = 0.5 * std::pow(10.0, -settings.AmountPoint);
    if (note.MaxDiscount >= 0 && note.DiscountAmount > note.MaxDiscount + tolerance)
        return {kReturnDiscountOver, FormatAmount(note.MaxDiscount, settings.AmountPoint)};
    const double value = ReturnedGoodsValue(note, settings);
    if (note.SumofDiffAmount < -tolerance || note.SumofDiffAmount > value + tolerance)
        return {kReturnCreditOutOfRange, FormatAmount(value, settings.AmountPoint)};
    // Nor may a sale's notes together credit more than the sale came to: the goods that
    // come back last carry the discount still open.
    if (note.Earlier.saleNet >= 0) {
        const double left = note.Earlier.saleNet - note.Earlier.credit;
        if (note.SumofDiffAmount > left + tolerance)
            return {kReturnCreditOverSale, FormatAmount(std::max(0.0, left), settings.AmountPoint)};
    }
    // Each class bears no more than it has open, and what keeps it from giving back more than
    // it charged.
    CTaxClassAmounts placed;
    if (const CReturnDiscountRoom room = ReturnDiscountRoom(note, settings.AmountPoint);
        !PlaceReturnDiscount(room, note.DiscountAmount, settings.AmountPoint, &placed)) {
        // Named as figures, 0 too.
        const auto shown = [&settings](double amount) { return QString::number(amount, 'f', settings.AmountPoint); };
        return {kReturnDiscountUnplaced, shown(room.least.Total()),
                shown(std::min(room.most.Total(), note.MaxDiscount))};
    }
    // The voucher posts the goods from the lines and the tax figures from the header: a
    // figure that does not stand on the goods would leave it unbalanced.
    if (const QString figure = UnsoundReturnFigure(note, settings.AmountPoint); !figure.isEmpty())
        return {kReturnFiguresUnsound, figure};
    return {};
}

CGoodsReturnCheck CheckReturnableQty(CZDataSource& db, const CGoodsReturnNote& note)
{
    QHash<int, CSaleLineReturns> returns;
    if (!ReadSaleReturns(db, note.SourceBillNo, note.FormerDocNo, &returns))
        return {kReturnUnreadable, {}};
    // Two lines of the note may take from the same sale line.
    QHash<int, double> taken;
    for (const CGoodsReturnLine& line : note.Lines) {
        if (line.Qty <= 0)
            continue;
        // A line naming no line of the sale has nothing to take.
        const double returnable = returns.value(line.RefLineNumber).Returnable();
        taken[line.RefLineNumber] += line.Qty;
        if (taken[line.RefLineNumber] > returnable + kReturnQtyTolerance)
            return {kReturnQtyOver, line.ItemCode};
    }
    return {};
}
