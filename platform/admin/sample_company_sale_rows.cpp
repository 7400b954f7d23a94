/*
 * Turns finished bills and shift totals into rows of six tables, with one row writer for each
 * table. A bill gives a header, one row per line and then the rows of its payment; a shift gives a
 * single row from sums gathered beforehand. Amounts arrive in satang and are converted to baht as
 * a row is built. Writing stops at the first refused row, and error() then tells why. The column
 * lists in the constructor and the value lists in the write methods are tied together by position
 * alone.
 */
#include "sample_company_sale_rows.h"

namespace {

// The description the till gives its money and card rows.
const QString kTillText = QStringLiteral("ขายหน้าร้าน");

// Conversion happens only here, after the sums are done in whole satang: 12345 becomes 123.45.
QVariant money(Satang satang) { return toBaht(satang); }

// Empty text becomes an invalid QVariant, so a missing barcode or card number is passed as no
// value instead of an empty string.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

// The order of each column list is the order in which the matching write call gives its values. To
// add, drop or move a column, change both places together, since a shift between two money columns
// would still compile. Odd spellings such as CofirmNo and CoupongDesc are column names and have to
// match the tables. The tax rate and warehouse are taken from the catalogue here because all lines
// share them.
SaleRowsWriter::SaleRowsWriter(CZDataSource& source, const SampleCatalogue& catalogue)
    : m_taxRate(catalogue.taxRate),
      m_warehouse(catalogue.warehouse),
      m_headers(
          source, "KXArInvoice",
          {"DocNo",           "DocDate",          "CashierCode",    "IsCancel",      "ShiftCode",       "MachineCode",
           "MachineNo",       "BillTime",         "ArCode",         "DepartCode",    "SaleCode",        "TaxRate",
           "SumOfItemAmount", "DiscountAmount",   "AfterDiscount",  "DiffAmount",    "BeforeTaxAmount", "TaxAmount",
           "TotalAmount",     "ExceptTaxAmount",  "ZeroTaxAmount",  "NetDebtAmount", "HomeAmount",      "BILLBALANCE",
           "SumCashAmount",   "CreditType",       "CreditBranch",   "CreditDueDate", "CreditNo",        "CofirmNo",
           "ChargeWord",      "CreditBaseAmount", "ChargeAmount",   "GrandTotal",    "SumCreditAmount", "CoupongAmount",
           "CoupongDesc",     "IsCompleteSave",   "ChangeAmount",   "TaxType",       "PosStatus",       "BillType",
           "CUSTGROUPCODE",   "CreatorCode",      "CreateDateTime", "SumMarkCount1", "SumMarkCount2"}),
      m_lines(source, "KXARInvoiceSub",
              {"DocNo",        "BillTime",     "CUSTTYPECODE", "CustGroupCode", "MachineCode",  "MachineNo",
               "ShiftCode",    "ExchangeRate", "CategoryCode", "GroupCode",     "BrandCode",    "TypeCode",
               "FormatCode",   "DocDate",      "ArCode",       "SaleCode",      "BarCode",      "ItemCode",
               "ItemName",     "DepartCode",   "CashierCode",  "TaxType",       "WHCode",       "ShelfCode",
               "Qty",          "CnQty",        "Price",        "UserModify",    "DiscountWord", "DiscountAmount",
               "Amount",       "NetAmount",    "HomeAmount",   "UnitCode",      "ExceptTax",    "LineNumber",
               "TransState",   "IsCancel",     "PriceStatus",  "PromoStatus",   "PosStatus",    "PackingRate1",
               "PackingRate2", "IsProcess",    "behindindex",  "SumOfCost"}),
      m_money(source, "KXRECMONEY",
              {"DocNo", "DocDate", "ArCode", "EXCHANGERATE", "PAYAMOUNT", "HOMEAMOUNT", "PAYMENTTYPE", "SaveFrom",
               "CreditType", "ChargeAmount", "ChargeWord", "RefNo", "CHQTOTALAMOUNT", "RefDate", "ConfirmNo",
               "BankCode", "BankBranchCode", "MyDescription", "LineNumber"}),
      m_cards(source, "KXCreditCard",
              {"DocNo", "PosDocNo", "CreditCardNo", "CreditType", "BankCode", "BankBranchCode", "ConfirmNo", "SaveFrom",
               "MyDescription", "DueDate", "ArCode", "ExchangeRate", "ReceiveDate", "ChargeAmount", "Amount"}),
      m_coupons(source, "KXCOUPONRECEIVE",
                {"DocNo", "CouponCode", "CouponNo", "CouponType", "Book", "CouponCount", "PERCENTDISC", "CouponVal",
                 "LineNumber"}),
      m_shifts(source, "TRMCashierShift",
               {"DocNo",         "DocDate",         "CashierCode", "MachineNo",  "MachineCode",     "ShiftCode",
                "ShiftStatus",   "BeginAmount",     "CashInTill",  "CashAmount", "CreditAmount",    "ChangeAmount",
                "CashInCase",    "ChqAmount",       "DraftAmount", "SumOfQty",   "DisAmount",       "SaleCount",
                "CashPayCount",  "OtherPayCount",   "TaxInvStart", "TaxInvStop", "SumOfItemAmount", "SumOfTaxAmount",
                "ZeroTaxAmount", "ExceptTaxAmount", "NetAmount"})
{
}

// Looks through the writers in a fixed order and returns the first reason found, or an empty
// string when none of them has failed.
QString SaleRowsWriter::error() const
{
    for (const RowWriter* writer : {&m_headers, &m_lines, &m_money, &m_cards, &m_coupons, &m_shifts})
        if (!writer->error().isEmpty())
            return writer->error();
    return {};
}

// The chain stops at the first failure, so a refused line means no payment rows are tried. Rows
// written before it are not taken back here; undoing them is left to the caller's transaction.
bool SaleRowsWriter::writeBill(const Bill& bill)
{
    return writeHeader(bill) && writeLines(bill) && writePayments(bill);
}

// The date, cashier, till and shift code come from the last bill, so a shift needs at least one
// bill, with its till and shift pointers set. Bills not paid purely in cash are counted by
// subtraction: with 40 sales of which 25 were cash only, 15 go down as paid otherwise. A bill paid
// partly by coupon and partly in cash is among those 15.
bool SaleRowsWriter::writeShift(const QString& docNo, const Bill& lastBill, const ShiftTotals& t)
{
    // Zero-rated sales come before exempt ones in this table, the reverse of the bill header, so
    // the two lists cannot be copied from one another.
    return m_shifts.write({docNo,
                           lastBill.day(),
                           lastBill.cashier,
                           lastBill.till->machineNo,
                           lastBill.till->machineCode,
                           lastBill.shift->code,
                           1,
                           money(t.beginAmount),
                           money(t.cash),
                           money(t.cash),
                           money(t.card),
                           money(t.change),
                           money(t.cash + t.beginAmount - t.change),
                           0.0,
                           0.0,
                           t.qty,
                           0.0,
                           t.saleCount,
                           t.cashOnly,
                           t.saleCount - t.cashOnly,
                           t.first,
                           t.last,
                           money(t.taxable),
                           money(t.vat),
                           money(t.zeroRated),
                           money(t.exempt),
                           money(t.net)});
}

// Customer, till and shift must be set, as they are read without a check; the card may be null.
// The grand total adds the card charge, while the net debt and balance leave it out: a 100.00 bill
// with a 3.00 charge has a grand total of 103.00. Taxable sales include their VAT, so 107.00 with
// 7.00 of VAT gives 100.00 before tax. Exempt and zero-rated sales count in the total but have
// columns of their own.
bool SaleRowsWriter::writeHeader(const Bill& bill)
{
    const Tender& t = bill.tender;
    // Guards the reads through the card pointer below; without a card its type and charge word are
    // passed as no value.
    const bool card = t.card != nullptr;
    const Satang total = bill.total();
    return m_headers.write({bill.docNo,
                            bill.day(),
                            bill.cashier,
                            0,
                            bill.shift->code,
                            bill.till->machineCode,
                            bill.till->machineNo,
                            bill.billTime(),
                            bill.customer->code,
                            bill.department,
                            bill.cashier,
                            m_taxRate,
                            money(bill.taxable),
                            0.0,
                            money(total),
                            money(t.rounding),
                            money(bill.taxable - bill.vat),
                            money(bill.vat),
                            money(bill.taxable),
                            money(bill.exempt),
                            money(bill.zeroRated),
                            money(total),
                            money(total),
                            money(total),
                            money(bill.cashKept()),
                            card ? QVariant(t.card->code) : QVariant(),
                            textOrNull(t.branch),
                            t.dueDate,
                            textOrNull(t.cardNo),
                            textOrNull(t.approval),
                            card ? textOrNull(t.card->chargeWord) : QVariant(),
                            money(t.cardBase),
                            money(t.charge),
                            money(total + t.charge),
                            money(t.cardBase),
                            money(t.couponValue()),
                            QString(),
                            1,
                            money(t.change),
                            1,
                            1,
                            0,
                            bill.customer->groupCode,
                            bill.cashier,
                            bill.time,
                            bill.points1,
                            bill.points2});
}

bool SaleRowsWriter::writeLines(const Bill& bill)
{
    const QTime clock = bill.time.time();
    // Packs the time into a number that rises through the day in steps of ten seconds: 14:35:27
    // gives 14000 + 350 + 2 = 14352. The last digits stay below 600, so 14:59:59 (14595) still
    // sorts before 15:00:00 (15000).
    const int serverTime = clock.hour() * 1000 + clock.minute() * 10 + clock.second() / 10;
    for (size_t n = 0; n < bill.lines.size(); ++n) {
        const SaleLine& line = bill.lines[n];
        const SampleItem& item = *line.item;
        // Only items with exceptTax 0 have VAT inside their amount, so it is taken out for them:
        // 107.00 at 7% leaves 100.00. For other items the net is the full amount.
        const Satang net = item.exceptTax == 0 ? line.amount - VatIncluded(line.amount, m_taxRate) : line.amount;
        // Converts the sold quantity to stock units for costing: 2 boxes at rates 12 and 1 make
        // 24. The quantity is a double and is multiplied first, so the division keeps its
        // fraction. rate2 must not be zero.
        const double stockQty = line.qty * line.unit->rate1 / line.unit->rate2;
        // Line numbers start at 0. The discount is stored as gross less amount, so the two money
        // columns add up to price x quantity. The cost is that of the stock units, rounded to the
        // satang: 24 at an average cost of 3.50 gives 84.00.
        if (!m_lines.write({bill.docNo,
                            bill.billTime(),
                            bill.customer->typeCode,
                            bill.customer->groupCode,
                            bill.till->machineCode,
                            bill.till->machineNo,
                            bill.shift->code,
                            1.0,
                            item.categoryCode,
                            item.groupCode,
                            item.brandCode,
                            item.typeCode,
                            item.formatCode,
                            bill.day(),
                            bill.customer->code,
                            bill.cashier,
                            textOrNull(line.unit->barcode),
                            item.code,
                            item.name,
                            bill.department,
                            bill.cashier,
                            1,
                            m_warehouse,
                            item.shelf,
                            line.qty,
                            line.qty,
                            line.price.price,
                            0,
                            textOrNull(line.price.discountWord),
                            money(line.gross - line.amount),
                            money(line.amount),
                            money(net),
                            money(net),
                            line.unit->code,
                            item.exceptTax,
                            int(n),
                            0,
                            0,
                            line.price.promotion ? 1 : 0,
                            0,
                            1,
                            line.unit->rate1,
                            line.unit->rate2,
                            0,
                            serverTime,
                            money(toSatang(stockQty * item.averageCost))}))
            return false;
    }
    return true;
}

// A bill may be paid by card, coupon and cash together, and each part is recorded by itself. Card
// and cash both reach KXRECMONEY, told apart by PAYMENTTYPE 1 and 0, while a coupon is written to
// its own table only.
bool SaleRowsWriter::writePayments(const Bill& bill)
{
    const Tender& t = bill.tender;
    const QString& customer = bill.customer->code;
    // One card payment makes two rows that must agree. With a base of 200.00 and a charge of 6.00,
    // the card row's amount is 206.00; the money row has 200.00 as the amount paid and 206.00 in
    // CHQTOTALAMOUNT. The charge is no part of the bill total, so the cash share below subtracts
    // the base alone.
    if (t.card) {
        if (!m_cards.write({bill.docNo, bill.docNo, t.cardNo, t.card->code, t.bank, t.branch, t.approval, -1, kTillText,
                            t.dueDate, customer, 1.0, bill.day(), money(t.charge), money(t.cardBase + t.charge)}) ||
            !m_money.write({bill.docNo, bill.day(), customer, 1.0, money(t.cardBase), money(t.cardBase), 1, -1,
                            t.card->code, money(t.charge), textOrNull(t.card->chargeWord), t.cardNo,
                            money(t.cardBase + t.charge), t.dueDate, t.approval, t.bank, t.branch, kTillText,
                            QVariant()}))
            return false;
    }
    // The coupon's value is already in baht, so it goes in without money(), and it is the full
    // face value even when the bill comes to less.
    if (t.coupon &&
        !m_coupons.write({bill.docNo, t.coupon->code, t.couponNo, 1, t.coupon->book, 1, 0.0, t.coupon->value, 0}))
        return false;
    // The cash row holds what the cash paid of the bill, change and rounding aside.
    const Satang cashShare = bill.total() - t.couponValue() - t.cardBase;
    // Having no cash row to write counts as success, as when a card paid the lot. A 250.00 bill
    // with a 50.00 coupon, paid with 500.00 in cash, gets a cash row of 200.00. A 60.00 coupon on
    // a 50.00 bill makes the share -10.00, and no row is written.
    return t.cash <= 0 || cashShare <= 0 ||
           m_money.write({bill.docNo, bill.day(), customer, 1.0, money(cashShare), money(cashShare), 0, -1, QVariant(),
                          0.0, QVariant(), QVariant(), 0.0, QVariant(), QVariant(), QVariant(), QVariant(), kTillText,
                          0});
}
