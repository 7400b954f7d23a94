/*
 * Plays one day at an extra till: it stores the till, opens a shift, saves one bill per row of
 * kCouponUses, closes the shift and turns the last bill into a full tax invoice. The steps depend
 * on each other, since the sales carry the shift's number and the invoice needs the number of a
 * saved bill. The coupons must already be in KXCoupon, as their value and book are read from
 * there. The first refusal ends the run with false.
 */
#include "app/sample/sample_receipts.h"

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_tills.h"
#include "backoffice/core/tax_invoice.h"
#include "platform/core/running_number.h"
#include "pos/core/open_shift.h"

namespace {

const SampleTill kReceiptsTill{QStringLiteral("T6"), QStringLiteral("POS-06")};
const QDate kReceiptsDay(2026, 12, 10);
const QString kReceiptsCashier = QStringLiteral("K04");
const QString kReceiptsDepartment = QStringLiteral("D02");
const QString kReceiptsInvoiceFormat = QStringLiteral("IVYYMM-####");
constexpr double kReceiptsTaxRate = 7.0;

// One coupon row of the payment, as the coupon grid leaves it.
struct CouponUse {
    const char* type;  // the grid's type: "0" return coupon, "1" general, "2" other
    // RC#### is the form of the codes sample_returns.cpp gives its refund coupons, so a code such
    // as RC0001 needs the returns written first.
    const char* code;
    const char* from;
    const char* to;
    // Stated, not worked out from the run, so it has to agree with from and to: 00901 to 00902 is
    // 2. The payment's value is this times the face value.
    int count;
};

// A return coupon, a run of two general coupons, and a voucher of the other type.
const CouponUse kCouponUses[] = {
    {"0", "RC0001", "000001", "", 1},
    {"1", "GC50", "00901", "00902", 2},
    {"2", "GV500", "0001", "", 1},
};

// The face value of the coupon and the book it comes from.
bool readCoupon(CZDataSource& source, const QString& code, double& value, QString& book)
{
    CZRowset coupon(&source);
    if (!coupon.Open(QStringLiteral("SELECT CouponVal, StartBook FROM KXCoupon WHERE Code = ?"), {code}) ||
        coupon.IsEOF())
        return false;
    // value() counts columns from 0 and GetFieldValue() from 1, so 0 is CouponVal and 2 is
    // StartBook.
    value = coupon.value(0).toDouble();
    book = coupon.GetFieldValue(2);
    return true;
}

// A full tax invoice for the bill, to the first customer who comes with an address.
bool invoiceBill(CZDataSource& source, const SampleCatalogue& catalogue, const QString& docNo, QString* error)
{
    CTaxInvoiceEntry entry;
    entry.DocNo = entry.LoadedDocNo = docNo;
    entry.TaxNo = NextRunningNumber(source, QStringLiteral("KXArInvoice"), QStringLiteral("TaxNo"),
                                    kReceiptsInvoiceFormat, kReceiptsDay, YearCommon);
    entry.TaxDate = kReceiptsDay;
    // The second customer, or the only one when the list holds one: 1 % 5 is 1, 1 % 1 is 0. The
    // list must not be empty, which WriteSampleReceipts checks before it gets here.
    entry.ArCode = catalogue.customers[1 % catalogue.customers.size()].code;
    CZRowset customer(&source);
    if (!customer.Open(QStringLiteral("SELECT Name1, BillAddress FROM KXAr WHERE Code = ?"), {entry.ArCode}) ||
        customer.IsEOF())
        return SampleFailed(error, "cannot read the sample customer " + entry.ArCode + ": " + source.lastError());
    entry.ArName = customer.GetFieldValue(1).trimmed();
    entry.ArAddress = customer.GetFieldValue(2).trimmed();
    CTaxInvoiceStamp stamp;
    stamp.userCode = QStringLiteral("SA");
    stamp.taxRate = kReceiptsTaxRate;
    stamp.insteadText = QStringLiteral("ออกแทนใบกำกับภาษีอย่างย่อเลขที่");
    stamp.now = QDateTime(kReceiptsDay, QTime(18, 0));
    QString failedWrite;
    QString why;
    if (CheckTaxInvoice(source, entry) != TaxInvoiceRefusal::None ||
        !WriteTaxInvoice(source, entry, stamp, &failedWrite, &why))
        return SampleFailed(error, "cannot make the sample full tax invoice of " + docNo + ": " + why);
    return true;
}

}  // namespace

bool WriteSampleReceipts(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    if (catalogue.customers.empty() || catalogue.items.empty() || catalogue.shifts.empty())
        return SampleFailed(error, "the sample catalogue has no customers, items or shifts");
    if (source.Execute(QStringLiteral("INSERT INTO TRmMachine (MachineNo, MachineCode, MyDescription, IsUse) "
                                      "VALUES (?, ?, ?, 0)"),
                       {kReceiptsTill.machineNo, kReceiptsTill.machineCode, QStringLiteral("ขายส่ง")}) != 1)
        return SampleFailed(error, "cannot store the wholesale till: " + source.lastError());
    // The copy lists this till alone, so index 0 below is the wholesale till. The sales still get
    // the full catalogue.
    SampleCatalogue oneTill = catalogue;
    oneTill.tills = {kReceiptsTill};
    SampleTills tills(source);
    if (!tills.load(oneTill, error))
        return false;
    const CTillContext sampleTill = tills.context(0, kReceiptsCashier);
    // The department is changed in a copy of the till settings, and a second context is built
    // around it with the source, company and texts of the first.
    CPosConfig pos = sampleTill.Pos;
    pos.Department = kReceiptsDepartment;
    const CTillContext till{sampleTill.Source,   sampleTill.Company,    pos, kReceiptsCashier, kReceiptsCashier,
                            sampleTill.TillText, sampleTill.SaleLogText};
    // The afternoon shift, where the other tills' receipts are mostly the morning's.
    const SampleShift& hours = catalogue.shifts.back();
    // One number goes into both the shift row and the shift the sales are saved under; the same
    // row is used again to close the shift.
    const QString shiftNo = NextShiftDocNo(source, kReceiptsDay, till.Company.YearType);
    const CClosingShift row = SampleShiftRow(till, shiftNo, kReceiptsDay, hours.code, 1000);
    if (!OpenSampleShift(till, row, error))
        return false;
    const CSaleShift shift{hours.code, hours.code, shiftNo};

    // The walk-in customer, who earns no points: the full tax invoice later names another.
    const SampleCustomer* walkIn = &catalogue.customers.front();
    // Without a match the first customer stands in, which is why an empty list is refused above.
    for (const SampleCustomer& customer : catalogue.customers) {
        if (customer.code == tills.walkInCustomer())
            walkIn = &customer;
    }

    // docNos grows by one per saved bill and so also sets the time: 30 minutes after the shift
    // starts, then 60, then 90. Its last entry is the bill to be invoiced, so the order of
    // kCouponUses decides which one that is.
    QStringList docNos;
    size_t nextItem = 0;
    for (const CouponUse& use : kCouponUses) {
        double faceValue = 0;
        QString book;
        if (!readCoupon(source, QLatin1String(use.code), faceValue, book))
            return SampleFailed(error, QStringLiteral("the sample has no coupon ") + QLatin1String(use.code));
        const double value = faceValue * use.count;
        SampleSale sale;
        sale.time = QDateTime(kReceiptsDay, hours.start.addSecs(1800 * (docNos.size() + 1)));
        sale.customer = walkIn;
        sale.bill.BillMember = sale.customer->code;
        sale.bill.BillSales = kReceiptsCashier;
        const CCouponPayment coupon(QLatin1String(use.type), QLatin1String(use.code), QLatin1String(use.from),
                                    QLatin1String(use.to), book, use.count, 0, value, 0);
        CSaleRecord record;
        if (!SaveSampleCouponSale(till, shift, catalogue, nextItem, sale, coupon, record, error))
            return false;
        docNos << record.DocNo;
    }
    if (!CloseSampleShift(till, row, error))
        return false;
    // The voucher's bill is invoiced in full: its receipt leads to the tax invoice too.
    return invoiceBill(source, catalogue, docNos.last(), error);
}
