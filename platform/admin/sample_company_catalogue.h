#pragma once
// What the sample company's sales are made of, read back from the rows just loaded: items
// with the units they sell in and their barcodes, customers, tills, shifts, card types,
// coupons, banks and the till's warehouse. Reading the rows, rather than repeating them in
// code, keeps the sales consistent with whatever the shipped tables say. Prices, names
// and the company's settings are not here: the till reads those itself.

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

#include "platform/db/zoledb.h"

struct SampleUnit {
    QString code;
    QString barcode;  // the barcode in use for the unit; empty when it has none
};

struct SampleItem {
    QString code;
    std::vector<SampleUnit> units;  // the default sale unit first, then its packs

    bool soldByWeight() const { return units.front().code == QLatin1String("KG"); }
};

struct SampleCustomer {
    QString code, memberId, groupCode, typeCode;
    int priceLevel = 1;
    QDate memberFrom, memberTo;

    bool isMemberOn(const QDate& day) const
    {
        return !memberId.isEmpty() && memberFrom.isValid() && memberTo.isValid() && memberFrom <= day &&
               day <= memberTo;
    }
};

struct SampleCardType {
    QString code, chargeWord;
};

struct SampleCoupon {
    QString code, book;
    double value = 0;
};

struct SampleTill {
    QString machineNo, machineCode;
};

struct SampleShift {
    QString code;
    QTime start, stop;
};

struct SampleCatalogue {
    QString warehouse;  // the company's till warehouse (TRmConfig.DefaultWH)

    std::vector<SampleItem> items;
    std::vector<SampleCustomer> customers;
    std::vector<SampleCardType> cardTypes;
    std::vector<QString> banks, bankBranches;
    std::vector<SampleCoupon> coupons;  // general coupons
    std::vector<SampleTill> tills;
    std::vector<SampleShift> shifts;
};

// False, with the reason, when a table cannot be read or one the sales need is empty.
bool ReadSampleCatalogue(CZDataSource& source, SampleCatalogue& catalogue, QString* error);
