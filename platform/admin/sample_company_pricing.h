#pragma once
// The till's price rules as the sample bills apply them, and the money arithmetic of a
// line. Amounts are counted in satang (hundredths of a baht) so that sums are exact.

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "platform/admin/sample_company_catalogue.h"

using Satang = qint64;

inline Satang toSatang(double baht) { return qRound64(baht * 100.0); }
inline double toBaht(Satang satang) { return double(satang) / 100.0; }

// A percentage of an amount, rounded half away from zero to the satang.
Satang PercentOf(Satang amount, double percent);
// The VAT inside an amount that includes it: amount x rate / (100 + rate), rounded.
Satang VatIncluded(Satang amount, double rate);
// Unit price times quantity (both with two decimals), rounded to the satang.
Satang LineGross(double price, double qty);
// What is left of the amount after each step of the discount word ("5%", "20", "10%,5"),
// applied one after the other to what remains.
Satang AfterDiscountWord(Satang amount, const QString& word);

struct SamplePrice {
    double price = 0;
    QString discountWord;
    bool promotion = false;  // a promotion price or a promotion group supplied it
};

// The unit price of a line, in the till's order: a dated promotion price, else a
// promotion group over the item's group, else the price list at the customer's level;
// the member discount word rides along for members when the item allows it.
SamplePrice LookupSamplePrice(const SampleCatalogue& catalogue, const SampleItem& item, const QString& unitCode,
                              double qty, const QDate& day, const SampleCustomer& customer);
