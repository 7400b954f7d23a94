#pragma once
// One sale of the sample company at a till, made and saved by the till's own code: each
// item entered as the till's item entry reads it, prices it and makes its line, and the
// sale stored under the till's next bill number by the till's sale rows.

#include <QDateTime>
#include <QString>

#include "platform/admin/sample_company_catalogue.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_bill.h"
#include "pos/core/sale_rows.h"
#include "pos/core/till_context.h"

struct SampleSale {
    QDateTime time;
    const SampleCustomer* customer = nullptr;
    CPosBill bill;
    CPosPaymentState payment;

    QDate day() const { return time.date(); }
    // The member check the till asks when it prices and counts points.
    bool customerIsMember() const { return customer->isMemberOn(day()); }
};

enum class SampleEntry { Entered, NoPrice, UnknownItem };

// Enters quantity of the item in the unit on the sale's bill, scanned by the unit's
// barcode when it has one and typed by the item's code otherwise, at the price the till
// gives the sale's customer on its day; then the bill's totals as the till keeps them.
// A line the till finds no price for is not entered.
SampleEntry EnterSampleItem(const CTillContext& till, SampleSale& sale, const SampleItem& item, const SampleUnit& unit,
                            double quantity);

// Stores the paid sale in the cashier's open shift as the till saves it: its amounts, the
// till's next bill number for the day and every row of the sale but the user log, which
// records the work done at this workstation rather than the sale. The record is left as
// stored; false, with the reason, when a row is refused.
bool SaveSampleSale(const CTillContext& till, const CSaleShift& shift, SampleSale& sale, CSaleRecord& record,
                    QString* error);

// Enters the catalogue's items, one of each from nextItem on, until the sale is worth more
// than the coupon row, pays the row's value with it and the rest in cash, and stores the
// sale as SaveSampleSale does; false, with the reason, when the items never add up to it.
bool SaveSampleCouponSale(const CTillContext& till, const CSaleShift& shift, const SampleCatalogue& catalogue,
                          size_t& nextItem, SampleSale& sale, const CCouponPayment& coupon, CSaleRecord& record,
                          QString* error);
