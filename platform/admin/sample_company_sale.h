#pragma once
// One sale of the sample company as its generator makes it, before it becomes rows: the
// lines with their prices, the payment, and the sums of a cashier's shift.

#include <QDateTime>
#include <QString>
#include <vector>

#include "platform/admin/sample_company_catalogue.h"
#include "platform/admin/sample_company_pricing.h"

struct SaleLine {
    const SampleItem* item = nullptr;
    const SampleUnit* unit = nullptr;
    double qty = 0;
    SamplePrice price;
    Satang gross = 0;   // price x quantity
    Satang amount = 0;  // after the line's discount word, VAT included
};

struct Tender {
    Satang cash = 0;      // cash received
    Satang change = 0;    // change given, cut down to the quarter baht
    Satang rounding = 0;  // what cutting the change kept
    const SampleCardType* card = nullptr;
    Satang cardBase = 0, charge = 0;  // the card paid cardBase + charge
    QString cardNo, approval, bank, branch;
    QDate dueDate;  // when the card company settles
    const SampleCoupon* coupon = nullptr;
    QString couponNo;

    Satang couponValue() const { return coupon ? toSatang(coupon->value) : 0; }
};

struct Bill {
    QString docNo;
    QDateTime time;
    QString department;
    const SampleTill* till = nullptr;
    const SampleShift* shift = nullptr;
    QString cashier;
    const SampleCustomer* customer = nullptr;
    std::vector<SaleLine> lines;
    Satang taxable = 0, exempt = 0, zeroRated = 0, vat = 0;
    Tender tender;
    int points1 = 0, points2 = 0;

    QDate day() const { return time.date(); }
    Satang total() const { return taxable + exempt + zeroRated; }
    Satang cashKept() const { return tender.cash - tender.change; }
    QString billTime() const { return time.toString(QStringLiteral("HH:mm:ss ")); }
};

// A shift's starting change and the sums its close writes from the shift's bills.
struct ShiftTotals {
    Satang beginAmount = 0;  // the starting change
    QString first, last;
    int saleCount = 0, cashOnly = 0;
    double qty = 0;
    Satang cash = 0, card = 0, change = 0, taxable = 0, vat = 0, exempt = 0, zeroRated = 0, net = 0;

    void add(const Bill& bill)
    {
        if (first.isEmpty())
            first = bill.docNo;
        last = bill.docNo;
        ++saleCount;
        if (bill.cashKept() != 0 && !bill.tender.card && !bill.tender.coupon)
            ++cashOnly;
        for (const SaleLine& line : bill.lines)
            qty += line.qty;
        cash += bill.cashKept();
        card += bill.tender.cardBase;
        change += bill.tender.change;
        taxable += bill.taxable;
        vat += bill.vat;
        exempt += bill.exempt;
        zeroRated += bill.zeroRated;
        net += bill.total();
    }
};
