#include "app/sample/sample_coupon_use.h"

#include <algorithm>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_sale.h"
#include "app/sample/sample_shift.h"
#include "app/sample/sample_stock_reports.h"
#include "app/sample/sample_tills.h"
#include "pos/core/open_shift.h"

namespace {

const QDate kRefundDay(2026, 12, 11);
const QDate kUseDay(2026, 12, 14);
const QString kUseCashier = QStringLiteral("K03");
// The till's coupon grid type of a return coupon.
const QString kReturnCouponRow = QStringLiteral("0");

// A coupon a goods return refunded: its code, number and value.
struct RefundedCoupon {
    const char* code;
    const char* number;
    double value;
};

const RefundedCoupon kRefunds[] = {{"CN-9003", "N9003", 120.00}, {"CN-9004", "N9004", 300.00}};

// A bill paying part of its total with a refunded coupon: the coupon and what it pays.
struct CouponSpend {
    size_t coupon;
    double value;
};

// The first coupon whole on one bill; the second on two bills, leaving 59.75 on it.
const CouponSpend kSpends[] = {{0, 120.00}, {1, 180.25}, {1, 60.00}};

// The coupons as the goods return's refund writes them, in one transaction.
bool writeRefunds(CZDataSource& source, QString* error)
{
    CZTransaction tx(source);
    if (!tx.StartTransaction())
        return SampleFailed(error, source.lastError());
    for (const RefundedCoupon& refund : kRefunds) {
        if (!WriteSampleReturnCoupon(source, QLatin1String(refund.code), QLatin1String(refund.number), refund.value, 0,
                                     kRefundDay))
            return SampleFailed(error, QStringLiteral("cannot write the sample return coupon ") +
                                           QLatin1String(refund.code) + ": " + source.lastError());
    }
    return tx.Commit() || SampleFailed(error, source.lastError());
}

// The book the refund gave the coupon, as the till's coupon entry reads it.
QString couponBook(CZDataSource& source, const QString& code)
{
    CZRowset coupon(&source);
    return coupon.Open(QStringLiteral("SELECT StartBook FROM KXCoupon WHERE Code = ?"), {code}) && !coupon.IsEOF()
               ? coupon.GetFieldValue(1)
               : QString();
}

}  // namespace

bool WriteSampleCouponUse(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    SampleTills tills(source);
    if (!tills.load(catalogue, error))
        return false;
    const auto walkIn = std::find_if(catalogue.customers.begin(), catalogue.customers.end(),
                                     [&tills](const SampleCustomer& c) { return c.code == tills.walkInCustomer(); });
    if (walkIn == catalogue.customers.end() || catalogue.items.empty() || catalogue.shifts.empty() ||
        catalogue.tills.empty())
        return SampleFailed(error,
                            "the sample lacks the walk-in customer, items, shifts or tills for its coupon bills");
    if (!writeRefunds(source, error))
        return false;

    // A till other than the one the members' bills of the day are made on.
    const CTillContext till = tills.context(catalogue.tills.size() - 1, kUseCashier);
    const SampleShift& hours = catalogue.shifts.front();
    const CClosingShift row =
        SampleShiftRow(till, NextShiftDocNo(source, kUseDay, tills.company().YearType), kUseDay, hours.code, 500);
    if (!OpenSampleShift(till, row, error))
        return false;
    const CSaleShift shift{hours.code, hours.code, row.DocNo};
    size_t nextItem = 0;
    int minutes = 0;
    for (const CouponSpend& spend : kSpends) {
        const RefundedCoupon& refund = kRefunds[spend.coupon];
        const QString code = QLatin1String(refund.code);
        SampleSale sale;
        sale.time = QDateTime(kUseDay, hours.start.addSecs(60 * (minutes += 17)));
        sale.customer = &*walkIn;
        sale.bill.BillMember = walkIn->code;
        sale.bill.BillSales = till.Cashier;
        const CCouponPayment coupon(kReturnCouponRow, code, QLatin1String(refund.number), QString(),
                                    couponBook(source, code), 1, 0, spend.value, 0);
        CZTransaction tx(source);
        if (!tx.StartTransaction())
            return SampleFailed(error, source.lastError());
        CSaleRecord record;
        if (!SaveSampleCouponSale(till, shift, catalogue, nextItem, sale, coupon, record, error))
            return false;
        if (!tx.Commit())
            return SampleFailed(error, source.lastError());
    }
    return CloseSampleShift(till, row, error);
}
