/*
 * Writes the database rows of one sale: the header, the lines with their stock requests, coupons,
 * cards, cash, output tax and user log, and moves the shift's cash and the customer's points. Each
 * step returns true when it is done or has nothing to do, and false after leaving the reason in
 * m_error. The steps share the till, record, bill and payment given to the constructor, and the
 * points worked out there. The write check is asked before a write, and a refusal ends the step
 * like a database failure. No transaction is begun or ended here, so a caller that wants all rows
 * or none has to hold the steps in one.
 */
#include "pos/core/sale_rows.h"

#include <cmath>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/company_config.h"
#include "framework/core/document_date.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/pos_config.h"
#include "framework/core/user_log.h"
#include "platform/core/typed_number.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/db/insert_batch.h"
#include "platform/db/make_sql_script.h"
#include "pos/core/sale_line_items.h"
#include "pos/core/sale_points.h"
#include "pos/core/shift_cash.h"
#include "posting/core/member_counters.h"
#include "posting/core/sale_output_tax.h"

namespace {

// What the rows of the sale record about where they came from.
constexpr int kSaveFromTill = -1;
constexpr int kSourceTill = -1;
// Stored as the PAYMENTTYPE of a KXRECMONEY row.
constexpr int kPaidInCash = 0;
constexpr int kPaidByCard = 1;
// The stock processor's request for a new sale line.
constexpr int kStockProcessSale = 11;
constexpr int kStockCaseNewLine = 1;
// Coupons of this type are used up by one sale.
const QString kSingleUseCoupon = QStringLiteral("0");
// Decimals of the rates stored with a row.
constexpr int kRateDecimals = 4;

// A date as the row stores it; an empty or unreadable text stores NULL.
QString storedDate(const QDate& date) { return dates::toIsoDate(date); }
QString storedDate(const QString& shownText) { return dates::toIsoDate(DocumentDateFromText(shownText)); }

// The columns that every KXRECMONEY row of a sale starts with, whatever it was paid with.
void addReceivedMoney(CMakeSQLScript& row, const CSaleRecord& record, const QString& workDate, double amount,
                      int paymentType, int decimals)
{
    row.AddFieldForSave(QStringLiteral("DocNo"), record.DocNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("DocDate"), workDate, kFieldDate);
    row.AddFieldForSave(QStringLiteral("ArCode"), record.Customer, kFieldText);
    // With the exchange rate fixed at 1, the paid and the home amount are the same figure.
    row.AddFieldForSave(QStringLiteral("EXCHANGERATE"), 1.0, kRateDecimals);
    row.AddFieldForSave(QStringLiteral("PAYAMOUNT"), amount, decimals);
    row.AddFieldForSave(QStringLiteral("HOMEAMOUNT"), amount, decimals);
    row.AddFieldForSave(QStringLiteral("PAYMENTTYPE"), paymentType);
    row.AddFieldForSave(QStringLiteral("SaveFrom"), kSaveFromTill);
}

// The header and the lines both take their status from here, so the two cannot differ within a
// sale.
int posStatus(const CPosConfig& pos) { return pos.IssuesTaxInvoice() ? 3 : 1; }

}  // namespace

CSaleRows::CSaleRows(const CSaleRecord& record, const CPosBill& bill, const CPosPaymentState& payment,
                     const WriteCheck& check)
    : CSaleRows(AppTillContext(), record, bill, payment, check)
{
}

// The points are worked out once, before any row is written: WriteHeader stores them and
// AddBillPoints adds the same figures to the customer. SalePointsOf is given the constructor's
// parameters and not the members, so the order in which the members are declared does not matter
// to it.
CSaleRows::CSaleRows(const CTillContext& till, const CSaleRecord& record, const CPosBill& bill,
                     const CPosPaymentState& payment, const WriteCheck& check)
    : m_till(till),
      m_record(record),
      m_bill(bill),
      m_payment(payment),
      m_check(check),
      m_points(SalePointsOf(bill, till.Pos, till.Company.AmountPoint, record.CountsPoints))
{
}

// Stores the amounts as the record, the bill and the payment hold them; the one sum made here is
// the grand total with the card charge. Amounts are written with the company's amount decimals and
// rates with four.
bool CSaleRows::WriteHeader()
{
    const CCompanyConfig& company = m_till.Company;
    const CPosConfig& pos = m_till.Pos;
    const CPosBillTotals& totals = m_bill.totals();
    const CSaleAmounts& amounts = m_record.Amounts;
    const int decimals = company.AmountPoint;

    CMakeSQLScript row;
    row.AddFieldForSave(QStringLiteral("DocNo"), m_record.DocNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("DocDate"), storedDate(m_record.WorkDate), kFieldDate);
    row.AddFieldForSave(QStringLiteral("CashierCode"), m_till.Cashier, kFieldText);
    row.AddFieldForSave(QStringLiteral("IsCancel"), 0);
    row.AddFieldForSave(QStringLiteral("ShiftCode"), m_record.Shift.ShiftCode, kFieldText);
    row.AddFieldForSave(QStringLiteral("WorkNo"), m_record.Shift.WorkNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("MachineCode"), pos.MachineCode, kFieldText);
    row.AddFieldForSave(QStringLiteral("MachineNo"), pos.MachineNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("BillTime"), m_record.BillTime, kFieldText);
    row.AddFieldForSave(QStringLiteral("ArCode"), m_record.Customer, kFieldText);
    row.AddFieldForSave(QStringLiteral("DepartCode"), pos.Department, kFieldText);
    row.AddFieldForSave(QStringLiteral("SaleCode"), m_record.Sales, kFieldText);
    row.AddFieldForSave(QStringLiteral("TaxRate"), company.DefaultTaxRate, kRateDecimals);
    // Holds the taxable total alone, before the bill discount. The exempt and zero-rated totals
    // have columns of their own below.
    row.AddFieldForSave(QStringLiteral("SumOfItemAmount"), totals.Taxable, decimals);
    row.AddFieldForSave(QStringLiteral("DiscountWord"), m_payment.m_BillDiscountWord, kFieldText);
    row.AddFieldForSave(QStringLiteral("DiscountAmount"), m_payment.m_DiscountAmount, decimals);
    row.AddFieldForSave(QStringLiteral("AfterDiscount"), m_payment.m_AfterDiscount, decimals);
    row.AddFieldForSave(QStringLiteral("DiffAmount"), amounts.RoundingDiff, decimals);
    // These two split the taxable total after its share of the bill discount, so with a discount
    // they add up to less than SumOfItemAmount. Taxable 107.00 with a discount share of 10.70
    // leaves 96.30, which at a rate of 7 is stored as 90.00 and 6.30.
    row.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), amounts.BeforeTax, decimals);
    row.AddFieldForSave(QStringLiteral("TaxAmount"), amounts.Vat, decimals);
    row.AddFieldForSave(QStringLiteral("TotalAmount"), totals.Taxable, decimals);
    row.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), totals.Exempt, decimals);
    row.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), totals.ZeroRated, decimals);
    // The total less the bill discount, without the card charge. The three columns start out with
    // the same figure.
    row.AddFieldForSave(QStringLiteral("NetDebtAmount"), amounts.Net, decimals);
    row.AddFieldForSave(QStringLiteral("HomeAmount"), amounts.Net, decimals);
    row.AddFieldForSave(QStringLiteral("BILLBALANCE"), amounts.Net, decimals);
    // What stays in the drawer and not what was handed over: 1000 received with 250 change stores
    // 750. AddCashInTill adds the same figure to the shift.
    row.AddFieldForSave(QStringLiteral("SumCashAmount"), amounts.CashKept, decimals);
    row.AddFieldForSave(QStringLiteral("CreditType"), m_payment.m_CardType, kFieldText);
    row.AddFieldForSave(QStringLiteral("CreditBranch"), m_payment.m_BankBranch, kFieldText);
    row.AddFieldForSave(QStringLiteral("CreditDueDate"), storedDate(m_payment.m_SettleDate), kFieldDate);
    row.AddFieldForSave(QStringLiteral("CreditNo"), m_payment.m_CardNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("CofirmNo"), m_payment.m_ApproveNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("ChargeWord"), m_payment.m_ChargeWord, kFieldText);
    row.AddFieldForSave(QStringLiteral("CreditBaseAmount"), m_payment.m_CardBaseAmount, decimals);
    row.AddFieldForSave(QStringLiteral("ChargeAmount"), m_payment.m_ChargeAmount, decimals);
    row.AddFieldForSave(QStringLiteral("GrandTotal"), amounts.Total + m_payment.m_ChargeAmount, decimals);
    row.AddFieldForSave(QStringLiteral("SumCreditAmount"), m_payment.m_CardBaseAmount, decimals);
    row.AddFieldForSave(QStringLiteral("CoupongAmount"), m_payment.m_CouponAmount, decimals);
    row.AddFieldForSave(QStringLiteral("CoupongDesc"), QString(), kFieldText);
    row.AddFieldForSave(QStringLiteral("IsCompleteSave"), 1);
    row.AddFieldForSave(QStringLiteral("ChangeAmount"), amounts.Change, decimals);
    row.AddFieldForSave(QStringLiteral("TaxType"), 1);
    row.AddFieldForSave(QStringLiteral("PosStatus"), posStatus(pos));
    row.AddFieldForSave(QStringLiteral("BillType"), 0);
    // The bill's number serves as its tax invoice number too. On other tills these columns are
    // left out of the insert altogether.
    if (pos.IssuesTaxInvoice()) {
        row.AddFieldForSave(QStringLiteral("TaxNo"), m_record.DocNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("ArName"), m_record.ArName, kFieldText);
        row.AddFieldForSave(QStringLiteral("ArAddress"), m_record.ArAddress, kFieldText);
    }
    // The points the bill earned: the counters start at 0 and are stored as they end.
    row.AddFieldForSave(QStringLiteral("SumMarkCount1"), m_points.Count[0]);
    row.AddFieldForSave(QStringLiteral("SumMarkCount2"), m_points.Count[1]);
    row.AddFieldForSave(QStringLiteral("SumMarkValue1"), m_points.Value[0], decimals);
    row.AddFieldForSave(QStringLiteral("SumMarkValue2"), m_points.Value[1], decimals);
    row.AddFieldForSave(QStringLiteral("CUSTGROUPCODE"), m_record.CustomerGroup, kFieldText);
    row.AddFieldForSave(QStringLiteral("CreatorCode"), m_till.User, kFieldText);
    row.AddFieldForSave(QStringLiteral("CreateDateTime"), dates::toIsoDateTime(m_record.Now), kFieldDateTime);
    return insert(QStringLiteral("KXArInvoice"), QStringLiteral("KXArInvoice"), row);
}

// Works in two passes over the bill: the first builds and writes the rows, the second queues a
// stock request for each row written. A false return may come after some of them have gone in.
bool CSaleRows::WriteLines()
{
    CSaleLineItems items;
    // One read covers the defaults and packing rates of the whole bill; if it fails, no line has
    // been written yet.
    if (!items.Read(m_till.Source, m_bill))
        return fail(m_till.Source.lastError());
    // The lines go in together, then their requests to the stock processor: one round trip
    // for the lines whatever their number, and a sale's lines still locked before its queue.
    CInsertBatch lines(QStringLiteral("KXArInvoiceSub"));
    // Remembers the bill rows that were stored, so that the second pass queues those and no
    // others.
    QList<int> stored;
    for (int row = 0; row < m_bill.count(); ++row) {
        const CPosBillLine& line = m_bill.line(row);
        if (!IsStoredSaleLine(line))
            continue;
        // The check is asked for each line, although the lines go to the table together.
        if (!allowed(QStringLiteral("KXArInvoiceSub")))
            return false;
        if (!lines.Add(lineRow(row, line, items.Of(line.ItemCode, line.UnitCode)), m_till.Source.yearType()))
            return fail(lines.lastError());
        stored << row;
    }
    // Has to come before the queue loop: until the batch is flushed, lines may still be waiting in
    // memory.
    if (!lines.Flush(m_till.Source))
        return fail(lines.lastError());
    for (int row : stored) {
        if (!allowed(QStringLiteral("ProcessStock")))
            return false;
        // Asked once per stored line, so an item on two lines is requested twice.
        if (!QueueStockProcess(m_till.Source, m_bill.line(row).ItemCode, storedDate(m_record.WorkDate),
                               kStockProcessSale, kStockCaseNewLine, 0))
            return fail(m_till.Source.lastError());
    }
    return true;
}

// Adds the columns that follow from a line's price, discount and amounts. Both amounts come ready
// from the caller, which lets lineRow store the same netAmount in HomeAmount as well.
void AddLinePriceColumns(CMakeSQLScript& sqlRow, const CPosBillLine& line, const CCompanyConfig& company, double amount,
                         double netAmount)
{
    const int decimals = company.AmountPoint;
    sqlRow.AddFieldForSave(QStringLiteral("Price"), AmountFromText(line.Price, company.PricePoint, false),
                           company.PricePoint);
    // The price change flag is held as text on the bill, "0" on a new line, and is stored as a
    // whole number.
    sqlRow.AddFieldForSave(QStringLiteral("UserModify"), int(AmountFromText(line.ModiPrice, 0, false)));
    sqlRow.AddFieldForSave(QStringLiteral("USERCODE"), line.User, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("DiscountWord"), line.DISCOUNTM, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("DiscountAmount"), AmountFromText(line.DiscountAmount, decimals, false),
                           decimals);
    sqlRow.AddFieldForSave(QStringLiteral("Amount"), amount, decimals);
    sqlRow.AddFieldForSave(QStringLiteral("NetAmount"), netAmount, decimals);
}

// Builds the row of one line and writes nothing; WriteLines hands it to the batch. The row
// argument is the line's place on the bill, and item is what CSaleLineItems::Of gave for the
// line's item and unit.
CMakeSQLScript CSaleRows::lineRow(int row, const CPosBillLine& line, const SaleLineItem& item) const
{
    const CCompanyConfig& company = m_till.Company;
    const CPosConfig& pos = m_till.Pos;
    const int decimals = company.AmountPoint;
    const double rate = company.DefaultTaxRate;

    // The line's own shelf wins, and the item's default steps in only when the line has none.
    const QString shelf = line.ShelfCode.isEmpty() && item.found ? item.shelf : line.ShelfCode;
    // The other way round from the shelf: the till's warehouse wins, and the item's default serves
    // a till that has none set.
    const QString warehouse = pos.DefaultWH.isEmpty() ? item.warehouse : pos.DefaultWH;

    const double amount = StoredLineAmount(line, decimals);
    // 0 is taxable; with any other value the net amount equals the amount. A taxable 107.00 at a
    // rate of 7 contains 107 * 7 / 107 = 7.00 of VAT, so its net amount is 100.00.
    const int exceptTax = int(AmountFromText(line.ExceptTax, 0, false));
    // The VAT of a taxable line is inside its amount.
    const double netAmount = exceptTax != 0 ? amount : XRound(amount - amount * rate / (100.0 + rate), decimals);
    const bool secondKind = LinePointKind(line) == 2;

    // Stored as the bill holds it: the line's amount was worked out from this quantity.
    const double quantity = line.Quantity.Value();
    // The mark alone is not enough. NewSaleLine sets it for a promotion price, but PromoStatus
    // becomes 1 only if the line is also of the second point kind, while PriceStatus looks at the
    // kind alone.
    const bool promotionLine = line.Mark.trimmed().toUpper() == QLatin1String("P") && secondKind;

    CMakeSQLScript sqlRow;
    sqlRow.AddFieldForSave(QStringLiteral("DocNo"), m_record.DocNo, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("BillTime"), m_record.BillTime, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("CUSTTYPECODE"), m_record.CustomerType, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("CustGroupCode"), m_record.CustomerGroup, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("MachineCode"), pos.MachineCode, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("MachineNo"), pos.MachineNo, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("ShiftCode"), m_record.Shift.OpenShiftCode, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("ExchangeRate"), 1.0, kRateDecimals);
    // These five come from the item master as read for this save and not from the bill line; they
    // are empty when the item was not found.
    sqlRow.AddFieldForSave(QStringLiteral("CategoryCode"), item.category, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("GroupCode"), item.group, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("BrandCode"), item.brand, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("TypeCode"), item.type, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("FormatCode"), item.format, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("DocDate"), storedDate(m_record.WorkDate), kFieldDate);
    sqlRow.AddFieldForSave(QStringLiteral("ArCode"), m_record.Customer, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("SaleCode"), m_record.Sales, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("BarCode"), line.BarCode, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("ItemCode"), line.ItemCode, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("ItemName"), line.Name, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("DepartCode"), pos.Department, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("CashierCode"), m_till.Cashier, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("TaxType"), 1);
    sqlRow.AddFieldForSave(QStringLiteral("WHCode"), warehouse, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("ShelfCode"), shelf, kFieldText);
    // Written with the decimals the quantity itself carries, so a weight of 1.255 is not cut to
    // the decimals of the amounts. CnQty starts out equal to Qty.
    sqlRow.AddFieldForSave(QStringLiteral("Qty"), quantity, line.Quantity.Decimals());
    sqlRow.AddFieldForSave(QStringLiteral("CnQty"), quantity, line.Quantity.Decimals());
    AddLinePriceColumns(sqlRow, line, company, amount, netAmount);
    sqlRow.AddFieldForSave(QStringLiteral("HomeAmount"), netAmount, decimals);
    sqlRow.AddFieldForSave(QStringLiteral("UnitCode"), line.UnitCode, kFieldText);
    sqlRow.AddFieldForSave(QStringLiteral("ExceptTax"), exceptTax);
    // The position on the bill, counted from 0 with the skipped lines included: if the middle one
    // of three lines is voided, the stored numbers are 0 and 2.
    sqlRow.AddFieldForSave(QStringLiteral("LineNumber"), row);
    sqlRow.AddFieldForSave(QStringLiteral("TransState"), 0);
    sqlRow.AddFieldForSave(QStringLiteral("IsCancel"), 0);
    sqlRow.AddFieldForSave(QStringLiteral("PriceStatus"), secondKind ? 1 : 0);
    sqlRow.AddFieldForSave(QStringLiteral("PromoStatus"), promotionLine ? 1 : 0);
    sqlRow.AddFieldForSave(QStringLiteral("PosStatus"), posStatus(pos));
    if (pos.IssuesTaxInvoice())
        sqlRow.AddFieldForSave(QStringLiteral("TaxNo"), m_record.DocNo, kFieldText);
    // Both rates are 1 for an item that was not found or whose unit has no packing row.
    sqlRow.AddFieldForSave(QStringLiteral("PackingRate1"), item.packingRate1, kRateDecimals);
    sqlRow.AddFieldForSave(QStringLiteral("PackingRate2"), item.packingRate2, kRateDecimals);
    sqlRow.AddFieldForSave(QStringLiteral("IsProcess"), 0);
    sqlRow.AddFieldForSave(QStringLiteral("behindindex"), m_record.ServerTime);
    return sqlRow;
}

// Adds the cash kept from this sale to the sum of its shift, found by the work number.
bool CSaleRows::AddCashInTill()
{
    const double cash = m_record.Amounts.CashKept;
    // Cash that is zero at the amount's decimals returns before the check is asked and before the
    // shift row is touched.
    if (AmountsEqual(cash, 0.0, m_till.Company.AmountPoint))
        return true;
    // Other tills add to the same shift row: the sum is changed where it is stored.
    if (!allowed(QStringLiteral("TRMCashierShift")))
        return false;
    switch (MoveShiftCashInTill(m_till.Source, m_record.Shift.WorkNo, cash, false)) {
    case ShiftCashMove::Failed:
        return fail(m_till.Source.lastError());
    // The one outcome besides a database failure that stops the save; the message names the
    // shift's work number and the largest figure allowed.
    case ShiftCashMove::TooLarge:
        return fail(AppText("MSG_SHIFT_CASH_TOO_LARGE")
                        .arg(m_record.Shift.WorkNo, LargestTypedFigure(m_till.Company.AmountPoint)));
    case ShiftCashMove::Moved:
    // A shift that is missing or closed does not stop the sale: both return true, as a moved sum
    // does.
    case ShiftCashMove::NoShift:
    case ShiftCashMove::Closed:
        break;
    }
    return true;
}

bool CSaleRows::WriteCoupons()
{
    // Rows already stored under this number go first, so the set written below is the whole set.
    // The delete runs even when the payment has no coupons.
    if (!execute(QStringLiteral("KXCouponReceive delete"),
                 QStringLiteral("DELETE FROM KXCouponReceive WHERE DocNo = ?"), {m_record.DocNo}))
        return false;
    const int decimals = m_till.Company.AmountPoint;
    int lineNumber = 0;
    for (const CCouponPayment& coupon : m_payment.m_Coupons) {
        // An entry is passed over only when both its code and its number are empty; either one is
        // enough to store it.
        if (coupon.m_CouponCode.isEmpty() && coupon.m_CouponNo.isEmpty())
            continue;
        CMakeSQLScript row;
        row.AddFieldForSave(QStringLiteral("DocNo"), m_record.DocNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("CouponCode"), coupon.m_CouponCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("CouponNo"), coupon.m_CouponNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("ToCouponNo"), coupon.m_ToCouponNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("CouponType"), coupon.m_CouponType, kFieldNumber);
        row.AddFieldForSave(QStringLiteral("Book"), coupon.m_Book, kFieldText);
        row.AddFieldForSave(QStringLiteral("CouponCount"), coupon.m_Count);
        row.AddFieldForSave(QStringLiteral("PERCENTDISC"), coupon.m_PercentDisc, kRateDecimals);
        row.AddFieldForSave(QStringLiteral("CouponVal"), coupon.m_Value, decimals);
        // The number moves on only for rows that are written: if the second of three coupons is
        // blank, the others get 0 and 1.
        row.AddFieldForSave(QStringLiteral("LineNumber"), lineNumber++);
        if (!insert(QStringLiteral("KXCouponReceive"), QStringLiteral("KXCouponReceive"), row))
            return false;
        // The status is changed after the coupon's own row is in. Other types keep theirs. An
        // update that matches no KXCoupon row is no failure, since execute fails only on a
        // negative result.
        if (coupon.m_CouponType == kSingleUseCoupon &&
            !execute(QStringLiteral("KXCoupon"), QStringLiteral("UPDATE KXCoupon SET CouponStatus = 1 WHERE Code = ?"),
                     {coupon.m_CouponCode}))
            return false;
    }
    return true;
}

bool CSaleRows::DeleteHeldBill()
{
    // Without this flag the sale leaves the held bills alone.
    if (!m_bill.DeleteHeldBill)
        return true;
    const QVariantList heldBill{m_bill.HeldBillNo};
    // The header row goes first, and && leaves the held lines in place if that delete fails. A
    // held bill already gone counts as deleted.
    return execute(QStringLiteral("TRMHoldingBill"), QStringLiteral("DELETE FROM TRMHoldingBill WHERE DocNo = ?"),
                   heldBill) &&
           execute(QStringLiteral("TRMHoldingBillSUB"), QStringLiteral("DELETE FROM TRMHoldingBillSUB WHERE DocNo = ?"),
                   heldBill);
}

// Writes two rows for each card, one in KXCreditCard and one in KXRECMONEY, which share the
// document number and the card number (CreditCardNo in the first, RefNo in the second).
bool CSaleRows::WriteCards()
{
    // HasCard looks at the fields of the last card dialog, not at the list: if they name no card,
    // nothing in m_Cards is written.
    if (!HasCard(m_payment))
        return true;
    const int decimals = m_till.Company.AmountPoint;
    const QString workDate = storedDate(m_record.WorkDate);
    for (const CCardPayment& card : m_payment.m_Cards) {
        // A card needs both a number and a type to be stored.
        if (card.m_CardNo.isEmpty() || card.m_CardType.isEmpty())
            continue;
        const QString dueDate = storedDate(card.m_DueDate);
        CMakeSQLScript cardRow;
        cardRow.AddFieldForSave(QStringLiteral("DocNo"), m_record.DocNo, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("PosDocNo"), m_record.DocNo, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("CreditCardNo"), card.m_CardNo, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("CreditType"), card.m_CardType, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("BankCode"), card.m_BankCode, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("BankBranchCode"), card.m_BankBranch, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("ConfirmNo"), card.m_ApproveNo, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("SaveFrom"), kSaveFromTill);
        cardRow.AddFieldForSave(QStringLiteral("MyDescription"), m_till.TillText, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("DueDate"), dueDate, kFieldDate);
        cardRow.AddFieldForSave(QStringLiteral("ArCode"), m_record.Customer, kFieldText);
        cardRow.AddFieldForSave(QStringLiteral("ExchangeRate"), 1.0, kRateDecimals);
        cardRow.AddFieldForSave(QStringLiteral("ReceiveDate"), workDate, kFieldDate);
        cardRow.AddFieldForSave(QStringLiteral("ChargeAmount"), card.m_ChargeAmount, decimals);
        // This row holds the amount with the charge, while the money row's paid amount is the
        // base. For a base of 1000 and a charge of 30, with 1030 as the amount with charge, Amount
        // and CHQTOTALAMOUNT get 1030, PAYAMOUNT and HOMEAMOUNT get 1000, and ChargeAmount is 30
        // in both rows.
        cardRow.AddFieldForSave(QStringLiteral("Amount"), card.m_AmountWithCharge, decimals);
        if (!insert(QStringLiteral("KXCreditCard"), QStringLiteral("KXCreditCard"), cardRow))
            return false;

        CMakeSQLScript moneyRow;
        addReceivedMoney(moneyRow, m_record, workDate, card.m_BaseAmount, kPaidByCard, decimals);
        moneyRow.AddFieldForSave(QStringLiteral("CreditType"), card.m_CardType, kFieldText);
        moneyRow.AddFieldForSave(QStringLiteral("ChargeAmount"), card.m_ChargeAmount, decimals);
        moneyRow.AddFieldForSave(QStringLiteral("ChargeWord"), card.m_ChargeWord, kFieldText);
        moneyRow.AddFieldForSave(QStringLiteral("RefNo"), card.m_CardNo, kFieldText);
        moneyRow.AddFieldForSave(QStringLiteral("CHQTOTALAMOUNT"), card.m_AmountWithCharge, decimals);
        moneyRow.AddFieldForSave(QStringLiteral("RefDate"), dueDate, kFieldDate);
        moneyRow.AddFieldForSave(QStringLiteral("ConfirmNo"), card.m_ApproveNo, kFieldText);
        moneyRow.AddFieldForSave(QStringLiteral("BankCode"), card.m_BankCode, kFieldText);
        moneyRow.AddFieldForSave(QStringLiteral("BankBranchCode"), card.m_BankBranch, kFieldText);
        moneyRow.AddFieldForSave(QStringLiteral("MyDescription"), m_till.TillText, kFieldText);
        // The name given to the check differs from the table's, so that it can tell a card's money
        // row from the cash row.
        if (!insert(QStringLiteral("KXRECMONEY card"), QStringLiteral("KXRECMONEY"), moneyRow))
            return false;
    }
    return true;
}

bool CSaleRows::WriteCashMoney()
{
    // No cash received means no cash row, whatever the bill's other amounts are.
    if (m_payment.m_CashAmount <= 0)
        return true;
    const int decimals = m_till.Company.AmountPoint;
    // The part of the bill that cash paid, not the notes handed over. A bill of 750 after discount
    // with 100 in coupons and 200 on a card gives 450, even if 500 was received.
    const double cash = CashPaidOfBill(m_payment, decimals);
    // Coupons and cards may cover the whole bill although cash was received; no row is written
    // then.
    if (cash <= 0)
        return true;
    CMakeSQLScript row;
    addReceivedMoney(row, m_record, storedDate(m_record.WorkDate), cash, kPaidInCash, decimals);
    row.AddFieldForSave(QStringLiteral("chqtotalamount"), 0.0, decimals);
    row.AddFieldForSave(QStringLiteral("LineNumber"), 0);
    row.AddFieldForSave(QStringLiteral("MyDescription"), m_till.TillText, kFieldText);
    return insert(QStringLiteral("KXRECMONEY cash"), QStringLiteral("KXRECMONEY"), row);
}

// Writes the sale's row in the output tax table. Only a till that issues tax invoices has one; on
// other tills the step is done at once.
bool CSaleRows::WriteOutputTax()
{
    if (!m_till.Pos.IssuesTaxInvoice())
        return true;
    const CCompanyConfig& company = m_till.Company;
    const CPosBillTotals& totals = m_bill.totals();
    const CSaleAmounts& amounts = m_record.Amounts;
    const int decimals = company.AmountPoint;
    const QString workDate = storedDate(m_record.WorkDate);
    CMakeSQLScript row;
    row.AddFieldForSave(QStringLiteral("BookCode"), GetGLBookOfFormat(m_till.Source, QStringLiteral("POS")),
                        kFieldText);
    row.AddFieldForSave(QStringLiteral("SaveFrom"), kSaveFromTill);
    row.AddFieldForSave(QStringLiteral("DocNo"), m_record.DocNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("Source"), kSourceTill);
    row.AddFieldForSave(QStringLiteral("DocDate"), workDate, kFieldDate);
    // The same number the header stores as TaxNo, and the work date serves as the date of the tax
    // invoice.
    row.AddFieldForSave(QStringLiteral("TaxNo"), m_record.DocNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("TaxDate"), workDate, kFieldDate);
    row.AddFieldForSave(QStringLiteral("ArCode"), m_record.Customer, kFieldText);
    row.AddFieldForSave(QStringLiteral("TaxRate"), company.DefaultTaxRate, kRateDecimals);
    row.AddFieldForSave(QStringLiteral("ShortTaxDesc"), QStringLiteral("%1 %2").arg(m_till.TillText, m_record.DocNo),
                        kFieldText);
    row.AddFieldForSave(QStringLiteral("Process"), 0);
    row.AddFieldForSave(QStringLiteral("IsPos"), 1);
    // The bill keeps its exempt and zero-rated totals before the discount; its VAT row
    // reports them as charged.
    CPosSaleFigures sold;
    // The figures go in at two stages: beforeTax and tax already have the bill discount taken out,
    // while exempt and zeroRated are still before it. The discount is passed along so that their
    // share can be worked out.
    sold.taxableItems = totals.Taxable;
    sold.beforeTax = amounts.BeforeTax;
    sold.tax = amounts.Vat;
    sold.exempt = totals.Exempt;
    sold.zeroRated = totals.ZeroRated;
    sold.discount = m_payment.m_DiscountAmount;
    const CSaleTaxFigures figures = SaleTaxFiguresOf(sold, decimals);
    row.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), figures.beforeTax, decimals);
    row.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), figures.exempt, decimals);
    row.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), figures.zeroRated, decimals);
    row.AddFieldForSave(QStringLiteral("TaxAmount"), figures.tax, decimals);
    row.AddFieldForSave(QStringLiteral("CreatorCode"), m_till.User, kFieldText);
    row.AddFieldForSave(QStringLiteral("CreateDateTime"), dates::toIsoDateTime(m_record.Now), kFieldDateTime);
    return insert(QStringLiteral("KXOutputTax"), QStringLiteral("KXOutputTax"), row);
}

bool CSaleRows::WriteUserLog()
{
    // Asked before the logging setting is looked at, so a refusal ends the step even where logging
    // is off.
    if (!allowed(QStringLiteral("KXUserLogBook")))
        return false;
    // The user-log row of a sale is the front-store sale command's.
    const int logBookUse = m_till.Company.LogBookUse;
    // The leading :: is needed, since this method has the same name and would hide the free
    // function. The count logged is that of all lines on the bill, voided ones included.
    const int written =
        ::WriteUserLog(m_till.Source, logBookUse, m_till.User, m_till.SaleLogText, 0, 0, kCmdFrontStoreSale,
                       storedDate(m_record.WorkDate), m_record.DocNo, m_bill.count());
    // -1 also means logging is off, which is no failure.
    if (logBookUse != 0 && written != 1)
        return fail(m_till.Source.lastError());
    return true;
}

// Adds the points worked out in the constructor to the customer's counters, the same figures that
// WriteHeader stored.
bool CSaleRows::AddBillPoints()
{
    // A sale that earned nothing leaves the customer's row alone, and the check is not asked.
    if (!m_points.Earned())
        return true;
    if (!allowed(QStringLiteral("KXAr points")))
        return false;
    const CMemberPointCounts earned{m_points.Count[0], m_points.Count[1], m_points.Value[0], m_points.Value[1]};
    return TakeMemberCounters(m_till.Source, m_record.Customer, earned, -1) || fail(m_till.Source.lastError());
}

// Inserts one row after asking the check. The first name is what the check and a refusal message
// see, the second is the table. The error text comes from the row here, whereas execute takes it
// from the data source.
bool CSaleRows::insert(const QString& write, const QString& table, CMakeSQLScript& row)
{
    if (!allowed(write))
        return false;
    return row.InsertDB(m_till.Source, table) || fail(row.lastError());
}

bool CSaleRows::execute(const QString& write, const QString& sql, const QVariantList& values)
{
    if (!allowed(write))
        return false;
    // Only a negative result is a failure, so a statement that touches no row succeeds. The
    // deletes of coupons and held bills rely on this.
    return m_till.Source.Execute(sql, values) >= 0 || fail(m_till.Source.lastError());
}

bool CSaleRows::allowed(const QString& write)
{
    // An empty check lets a write through. A refusal leaves a text such as "KXArInvoice: refused"
    // and, as fail returns false, makes the whole expression false.
    return !m_check || m_check(write) || fail(QStringLiteral("%1: refused").arg(write));
}

bool CSaleRows::fail(const QString& why)
{
    // Returns false in every case, so a step can record the reason and leave in one statement. A
    // later failure replaces the text, and a step that succeeds does not clear it.
    m_error = why;
    return false;
}
