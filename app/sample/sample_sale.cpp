/*
 * Rings up a sample sale in memory, then stores it. Entering an item reads it, looks up its price,
 * appends a line and recomputes the bill's totals; saving turns those totals and the payment into
 * amounts, takes the next bill number and writes the rows. The caller sets the sale's time and
 * customer before the first item, because pricing reads both, and fills in the payment before
 * saving; the coupon variant enters its items and fills in the payment itself. These functions
 * start no transaction, so the caller decides what becomes of rows written before a refusal.
 */
#include "app/sample/sample_sale.h"

#include "app/sample/sample_failed.h"
#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "platform/db/dates.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/bill_numbers.h"
#include "pos/core/sale_amounts.h"
#include "pos/core/sale_item.h"
#include "pos/core/sale_line.h"
#include "pos/core/tax_invoice_customer.h"

namespace {

// The time of day as the till reads the server's clock (GetServerTime): the hour, the
// two-digit minute and the tens of the seconds.
int serverTimeOf(const QTime& clock) { return clock.hour() * 1000 + clock.minute() * 10 + clock.second() / 10; }

// The most items a bill takes to be worth its coupons.
constexpr int kCouponSaleMostItems = 40;

}  // namespace

SampleEntry EnterSampleItem(const CTillContext& till, SampleSale& sale, const SampleItem& item, const SampleUnit& unit,
                            double quantity)
{
    CSaleItem read;
    const QString typed = unit.barcode.isEmpty() ? item.code : unit.barcode;
    // Without a barcode the codes are put into the record directly; with one, the lookup is given
    // the record to fill. ReadSaleItem then works on the same record either way.
    if (unit.barcode.isEmpty()) {
        read.ItemCode = item.code;
        read.UnitCode = unit.code;
    } else if (ReadSaleBarcode(till, unit.barcode, &read) != BarcodeLookup::Found) {
        return SampleEntry::UnknownItem;
    }
    if (!ReadSaleItem(till, &read))
        return SampleEntry::UnknownItem;

    const CCompanyConfig& company = till.Company;
    const CBillNumber entered(quantity, company.QtyPoint);
    // Price and line both start from the quantity at the company's quantity decimals, not from the
    // raw argument, so they cannot disagree on how much was sold.
    const CSalePrice price = LookupItemPrice(till, read, entered.Value(), sale.day(), sale.customer->code,
                                             [&sale] { return sale.customerIsMember(); });
    // Tested before a line is made, so the bill is unchanged and a caller can pass over the item
    // and go on.
    if (price.Price <= 0)
        return SampleEntry::NoPrice;
    CPosBillLine line = NewSaleLine(till, read, typed, entered, price);
    ComputeLineAmount(&line, company);
    sale.bill.AppendLine(line);
    // A rounding difference belongs to one particular total, so a new line clears it. The totals
    // are then worked out again from all lines.
    sale.bill.RoundingDiff = 0;
    sale.bill.SetTotals(ComputeBillTotals(sale.bill.lines(), company));
    return SampleEntry::Entered;
}

bool SaveSampleSale(const CTillContext& till, const CSaleShift& shift, SampleSale& sale, CSaleRecord& record,
                    QString* error)
{
    const CCompanyConfig& company = till.Company;
    const CPosBill& bill = sale.bill;
    record = CSaleRecord{};
    record.Amounts =
        ComputeSaleAmounts(bill.totals(), sale.payment, bill.RoundingDiff, company.DefaultTaxRate, company.AmountPoint);
    // Checked before a number is asked for, so an unpaid sale takes none.
    if (!record.Amounts.IsPaid())
        return SampleFailed(error, "a sample sale is not paid in full");
    const BillNumberResult number =
        NextBillNo(till.Source, TillBillNumbering(till.Pos), dates::toDisplay(sale.day(), company.YearType));
    if (number.number.isEmpty())
        return SampleFailed(error, "no bill number for a sample sale: " + number.message);

    record.DocNo = number.number;
    record.WorkDate = sale.day();
    record.BillTime = sale.time.toString(QStringLiteral("HH:mm:ss "));
    record.Now = sale.time;
    record.Customer = sale.customer->code;
    record.Sales = bill.BillSales;
    record.CustomerType = sale.customer->typeCode;
    record.CustomerGroup = sale.customer->groupCode;
    record.Shift = shift;
    record.CountsPoints = till.Pos.MemberMode == 1 && sale.customerIsMember();
    // A sale at 14:35:27 gives 14 * 1000 + 35 * 10 + 2 = 14352.
    record.ServerTime = serverTimeOf(sale.time.time());
    SetTaxInvoiceCustomer(record, bill, till);

    // The rows keep a reference to the check: it must outlive them.
    const CSaleRows::WriteCheck everyWrite;
    CSaleRows rows(till, record, bill, sale.payment, everyWrite);
    // The first refused step stops the ones after it. The reason comes from the rows when they
    // give one, else from the data source.
    return (rows.WriteHeader() && rows.WriteLines() && rows.AddCashInTill() && rows.WriteCoupons() &&
            rows.WriteCards() && rows.WriteCashMoney() && rows.WriteOutputTax() && rows.AddBillPoints()) ||
           SampleFailed(error, rows.error().isEmpty() ? till.Source.lastError() : rows.error());
}

bool SaveSampleCouponSale(const CTillContext& till, const CSaleShift& shift, const SampleCatalogue& catalogue,
                          size_t& nextItem, SampleSale& sale, const CCouponPayment& coupon, CSaleRecord& record,
                          QString* error)
{
    const double value = coupon.m_Value;
    // The total must pass the coupon's value, not just reach it: at a value of 100 a bill of
    // exactly 100 takes another item. An item that is not entered still counts as one of the forty
    // tries.
    for (int taken = 0; sale.bill.totals().Grand <= value && taken < kCouponSaleMostItems; ++taken) {
        // The caller's counter moves on with each try, so its next coupon sale starts where this
        // one stopped, and wraps round at the end of the catalogue.
        const SampleItem& item = catalogue.items[nextItem++ % catalogue.items.size()];
        EnterSampleItem(till, sale, item, item.units.front(), 1);
    }
    const double total = sale.bill.totals().Grand;
    if (total <= value)
        return SampleFailed(error, "the sample items do not add up to a coupon bill");
    CPosPaymentState& p = sale.payment;
    p.m_ItemsAmount = p.m_AfterDiscount = p.m_AmountDue = total;
    p.m_Coupons = {coupon};
    p.m_CouponAmount = value;
    // A total of 130 with a coupon of 100 leaves 30 in cash and 130 received, so there is no
    // change.
    p.m_CashAmount = total - value;
    p.m_ReceivedAmount = total;
    return SaveSampleSale(till, shift, sale, record, error);
}
