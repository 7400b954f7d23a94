/*
 * Reads a stored goods return back into a note, so that it can be shown or changed under today's
 * limits. The header comes first, because its link to the sale, its coupon code and its own number
 * drive the reads that follow. Then come the coupon, the stored lines and what the sale's other
 * notes have given back. The stored amounts and discount are kept, while the open discount and
 * what each line may take are worked out anew, with the note's own stored version left out through
 * FormerDocNo.
 */
#include "backoffice/core/goods_return_load.h"

#include "backoffice/core/goods_return_coupon.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_rows.h"
#include "framework/core/shown_name.h"
#include "platform/db/field_lookup.h"
#include "platform/db/zoledb.h"
#include "posting/core/sale_returns.h"

namespace {

// The ItemType of a line whose ItemCode is a SetCode of KXItemSet, so that its name comes from
// there and not from KXItem.
constexpr int kItemTypeSet = 2;

// False means that the read failed; a note that does not exist gives true with found false. The
// department and the link to the sale are left joins, so a note lacking either still loads. Only
// IsPos is filtered on, so a cancelled note is read too and the caller has to look at IsCancel.
bool readNoteHeader(CZDataSource& db, const QString& docNo, CGoodsReturnNote& note, bool* found)
{
    CZRowset row(&db);
    *found = false;
    if (!row.Open(QStringLiteral("SELECT h.DocNo, h.TaxNo, h.TaxDate, h.DocDate, h.TaxType, h.ArCode, h.DepartCode,"
                                 " d.Name AS DepartName, h.SaleCode, h.TaxRate, h.MyDescription, h.SumOldAmount,"
                                 " h.SumTrueAmount, h.SumofDiffAmount, h.DiscountAmount, h.SumofBeforeTax,"
                                 " h.SumOfTaxAmount, h.SumOfTotalTax, h.SumOfZeroTax, h.SumOfExceptTax,"
                                 " h.NetDebtAmount, h.CurrencyCode, h.ExchangeRate, h.PosDocNo, h.AllocateCode,"
                                 " h.ProjectCode, h.BillGroup, h.CouponCode, h.CouponAmount, h.ArName, h.ArAddress,"
                                 " h.IsPostGL, h.IsConfirm, h.IsCancel, h.IsCompleteSave, l.InvoiceNo"
                                 " FROM KXCreditNote h LEFT JOIN KXDepartment d ON d.Code = h.DepartCode"
                                 " LEFT JOIN KXInvCreditNote l ON l.CreditNoteNo = h.DocNo"
                                 " WHERE h.DocNo = ? AND h.IsPos = 1"),
                  {docNo}))
        return false;
    if (row.IsEOF())
        return true;
    *found = true;
    const auto text = [&row](const char* column) { return row.GetFieldValue(QLatin1String(column)); };
    const auto number = [&row](const char* column) {
        return row.GetFieldValueDouble(QLatin1String(column), kReturnCarriedDecimals);
    };
    const auto flag = [&row](const char* column) { return row.GetFieldValueInt(QLatin1String(column)); };
    // Reset only once a row is there: a number that finds nothing leaves the caller's note as it
    // was, and a found one carries nothing over from a note loaded before.
    note = CGoodsReturnNote();
    note.DocNo = text("DocNo");
    // The number the note is stored under. readNoteLines selects the lines by it, and
    // ReadEarlierReturns and ReadSaleReturns take it to leave this note out; without it the note
    // would count against its own discount and quantities.
    note.FormerDocNo = note.DocNo;
    note.TaxNo = text("TaxNo");
    note.TaxDate = row.dateValue(QStringLiteral("TaxDate"));
    note.DocDate = row.dateValue(QStringLiteral("DocDate"));
    note.TaxType = flag("TaxType");
    note.CustomerCode = text("ArCode");
    note.DepartCode = text("DepartCode");
    note.DepartName = text("DepartName");
    note.SaleCode = text("SaleCode");
    note.TaxRate = number("TaxRate");
    note.MyDescription = text("MyDescription");
    note.SumOldAmount = number("SumOldAmount");
    note.SumTrueAmount = number("SumTrueAmount");
    note.SumofDiffAmount = number("SumofDiffAmount");
    note.DiscountAmount = number("DiscountAmount");
    note.DiscountTyped = true;  // a stored note keeps the discount it was saved with
    note.SumofBeforeTax = number("SumofBeforeTax");
    note.SumOfTaxAmount = number("SumOfTaxAmount");
    note.SumOfTotalTax = number("SumOfTotalTax");
    note.SumOfZeroTax = number("SumOfZeroTax");
    note.SumOfExceptTax = number("SumOfExceptTax");
    note.NetDebtAmount = number("NetDebtAmount");
    note.CurrencyCode = text("CurrencyCode");
    note.ExchangeRate = number("ExchangeRate");
    note.SourceNo = text("PosDocNo");
    // The sale's own DocNo from the link, which the reads of the sale's figures go by. SourceNo is
    // the number the sale was named with, and differs from it when that was a tax invoice number.
    note.SourceBillNo = text("InvoiceNo");
    note.AllocateCode = text("AllocateCode");
    note.ProjectCode = text("ProjectCode");
    note.BillGroup = text("BillGroup");
    note.CouponCode = text("CouponCode");
    note.CouponAmount = number("CouponAmount");
    note.CustomerName = text("ArName");
    note.CustomerAddress = text("ArAddress");
    note.IsPostGL = flag("IsPostGL");
    note.IsConfirm = flag("IsConfirm");
    note.IsCancel = flag("IsCancel");
    note.IsCompleteSave = flag("IsCompleteSave");
    return true;
}

// Fills the lines whose TransState is the one asked for, in LineNumber order. Item, unit, set and
// sale line are left joins, so a line stays in the note when one of them is no longer found.
// SoldQty, SoldAmount and PriceStatus come from the sale line, the rest of a line's figures from
// the note's own row.
bool readNoteLines(CZDataSource& db, CGoodsReturnNote& note, const CGoodsReturnSettings& settings, int transState)
{
    CZRowset rows(&db);
    if (!rows.Open(
            QStringLiteral(
                "SELECT c.RowOrder, c.ItemCode, c.ItemType, c.MyDescription, c.ProjectCode,"
                " c.AllocateCode, c.OppositeQty, c.OppositeUnit, c.ExceptTax, c.BarCode,"
                " c.CategoryCode, c.GroupCode, c.BrandCode, c.TypeCode, c.FormatCode, c.WHCode,"
                " c.ShelfCode, c.NetAmount, c.HomeAmount, c.BillQty, c.InvoiceNo, c.DepartCode,"
                " c.CurrencyCode, c.ExchangeRate, c.SaleDiscAmount, c.SaleDiscWord, c.UnitCode,"
                " c.DiscountWord, c.ReturnCode, c.OLDAMOUNT, c.behindindex, c.RefLineNumber,"
                " c.Price, c.DiscQty, c.Amount, i.%1 AS ItemName, i.Name2 AS ItemName2, u.Name AS UnitName, t.SetName,"
                " s.Qty AS SoldQty, s.Amount AS SoldAmount, s.PriceStatus"
                " FROM KXCreditNoteSub c LEFT JOIN KXItem i ON i.Code = c.ItemCode"
                " LEFT JOIN KXItemUnit u ON u.Code = c.UnitCode"
                " LEFT JOIN KXItemSet t ON t.SetCode = c.ItemCode"
                " LEFT JOIN KXARInvoiceSub s ON s.DocNo = c.InvoiceNo AND s.LineNumber = c.RefLineNumber"
                " WHERE c.DocNo = ? AND c.TransState = ? AND c.IsPos = 1 ORDER BY c.LineNumber")
                .arg(NameColumn(settings.ItemNameSetting)),
            {note.FormerDocNo, transState}))
        return false;
    note.Lines.clear();
    note.ItemCodes.clear();
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        const auto text = [&rows](const char* column) { return rows.GetFieldValue(QLatin1String(column)); };
        const auto number = [&rows](const char* column) {
            return rows.GetFieldValueDouble(QLatin1String(column), kReturnCarriedDecimals);
        };
        CGoodsReturnLine line;
        line.ItemCode = text("ItemCode");
        line.ItemType = rows.GetFieldValueInt(QStringLiteral("ItemType"));
        line.MyDescription = text("MyDescription");
        // A set is named from KXItemSet; the code "." stands for no fixed item, so such a line
        // shows its own description.
        if (line.ItemType == kItemTypeSet)
            line.ItemName = text("SetName");
        else if (line.ItemCode == QLatin1String("."))
            line.ItemName = line.MyDescription;
        else
            line.ItemName = ShownName(text("ItemName"), text("ItemName2"));
        line.UnitName = text("UnitName");
        line.SaleDiscountWord = text("SaleDiscWord");
        line.Price = number("Price");
        // DiscQty is the quantity this note takes back; BillQty below is the most it could take
        // when it was saved.
        line.Qty = number("DiscQty");
        line.ReturnDiscountWord = text("DiscountWord");
        line.Amount = number("Amount");
        line.RowOrder = text("RowOrder");
        ReadCarriedLineColumns(rows, line);
        line.WHCode = text("WHCode");
        line.ShelfCode = text("ShelfCode");
        line.NetAmount = number("NetAmount");
        line.HomeAmount = number("HomeAmount");
        line.BillQty = number("BillQty");
        line.SoldQty = number("SoldQty");
        // -1 marks a line whose sale line gave no amount, and makes NetUnitPrice fall back on
        // price less discount. A stored 0 has to stay apart from it, as it is a real amount for
        // goods given free.
        line.SoldAmount = rows.value(QStringLiteral("SoldAmount")).isNull() ? -1.0 : number("SoldAmount");
        line.PosDocNo = text("InvoiceNo");
        line.DepartCode = text("DepartCode");
        line.CurrencyCode = text("CurrencyCode");
        line.ExchangeRate = number("ExchangeRate");
        line.SaleDiscountAmount = number("SaleDiscAmount");
        line.UnitCode = text("UnitCode");
        line.ReturnCode = text("ReturnCode");
        line.OldAmount = number("OLDAMOUNT");
        line.behindindex = rows.value(QStringLiteral("behindindex")).toLongLong();
        line.pricestatus = text("PriceStatus");
        line.RefLineNumber = rows.GetFieldValueInt(QStringLiteral("RefLineNumber"));
        // The charge per unit that gave the stored amount, so that a changed quantity is
        // credited as the first one was.
        line.ReturnDiscountAmount = line.Qty > 0 ? NetUnitPrice(line, settings) - line.Amount / line.Qty
                                                 : ReturnChargePerUnit(line.ReturnDiscountWord, line.Price);
        // A credit rounded up looks like a negative charge: 3 sold for 20.00 are 6.6667 each, and
        // one credited at 6.67 gives -0.0033. Kept, it would credit two units at 13.34 instead of
        // 13.33. A real charge stays: 4 sold for 100.00 and 2 credited at 40.00 give 25 - 20 = 5
        // per unit.
        if (line.ReturnDiscountAmount < 0)
            line.ReturnDiscountAmount = 0;
        // One code per stored line, repeats included. RemoveReturnLine and DropUnreturnedLines do
        // not touch this list, so it still names the items the note was loaded with after lines
        // are taken out.
        note.ItemCodes << line.ItemCode;
        note.Lines.push_back(line);
    }
    return true;
}

}  // namespace

// False both for a note that does not exist and for a failed read. After a later step fails the
// note is already partly filled, so it must not be used then. RecalcTotals is not called here: the
// stored totals stand until an edit calls it.
bool LoadGoodsReturn(CZDataSource& db, const QString& docNo, CGoodsReturnNote& note,
                     const CGoodsReturnSettings& settings, int transState)
{
    bool found = false;
    if (!readNoteHeader(db, docNo, note, &found) || !found)
        return false;
    // Named by a number no till bill carries as its own: a full tax invoice's.
    const bool tillBill =
        FirstNumber(db, QStringLiteral("SELECT COUNT(*) FROM KXArInvoice WHERE DocNo = ? AND PosStatus <> 0"),
                    {note.SourceNo}) > 0;
    note.SourceKind = tillBill ? kReturnSourceBill : kReturnSourceTaxInvoice;
    // Needs the header first: the coupon is found by CouponCode and the lines by FormerDocNo.
    if (!LoadReturnCoupon(db, note) || !readNoteLines(db, note, settings, transState))
        return false;
    // A changed note is held to the sale's discount less what its other notes gave back.
    if (!ReadEarlierReturns(db, note))
        return false;
    // What each line may take now: the other notes may have changed since this one was saved.
    QHash<int, CSaleLineReturns> returns;
    if (!ReadSaleReturns(db, note.SourceBillNo, note.FormerDocNo, &returns))
        return false;
    // Replaces the stored limit: with 10 sold and 3 taken back by other notes, the line may take
    // 7, whatever this note took itself. Two lines naming the same sale line each get the full 7;
    // only CheckReturnableQty adds them up. A line that matches no sale line keeps its stored
    // BillQty.
    for (CGoodsReturnLine& line : note.Lines)
        if (const auto sold = returns.constFind(line.RefLineNumber); sold != returns.constEnd()) {
            line.BillQty = sold->Returnable();
            // Lets ReturnLineAmount close the sale line exactly: of 3 sold for 20.00, two other
            // parts credited at 6.67 each leave 6.66 for the last unit. OthersParts widens the
            // rounding difference allowed there, here to 0.015.
            line.LeftToCredit = sold->SoldAmount - sold->Credited;
            line.OthersParts = sold->Parts;
        }
    return true;
}
