#pragma once
// Copies the accounting product's sale prices (KXPriceList, KXPromoPrice) into the till's
// price tables (TRmPriceList, TRMPromoPrice): one row per barcode of the price row's item
// and unit, prices made VAT-inclusive and their satang rounded as the till rounds.
//
// Two ways of running: the set-based import (the start button) and the item-by-item one
// (F11), which also writes a unit without barcode as one row with no barcode. Either run
// is one transaction, so the till never sees an item's prices half replaced.
//
// A promotion row the till could not sell at every quantity of its range (a negative price
// or quantity, a range the wrong way round, a discount word it refuses: CheckPromotionRow)
// is not stored; the run names each such row, the rest are imported.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "framework/core/company_config.h"
#include "platform/db/bound_condition.h"

class CZDataSource;

enum class PriceImportMode { All, Changed, Custom };

// The tax-type choice of the custom mode, by its position in the list.
constexpr int kImportAllTaxTypes = 0;
constexpr int kImportPricesWithoutVat = 1;
constexpr int kImportPricesWithVat = 2;

struct CPriceImportChoice {
    PriceImportMode Mode = PriceImportMode::Custom;
    QDate ChangedFrom;  // mode Changed: alone that day's changes, with ChangedTo the days between
    QDate ChangedTo;
    QString FromItem, ToItem;
    QString FromGroup, ToGroup;
    QString FromType, ToType;
    QString FromCategory, ToCategory;
    QString FromFormat, ToFormat;
    QString FromBrand, ToBrand;
    int TaxChoice = kImportPricesWithVat;
    double Threshold = 0.0;  // prices from this one up get their satang rounded
};

struct CPriceImportSettings {
    double DefaultTaxRate = 7.0;
    int AfterDecimalMode = 0;
    int PricePoint = 2;
    CCompanyConfig Company;  // the decimals and discount method the till reads a word by
};
CPriceImportSettings CurrentPriceImportSettings();

// The mode's conditions on the price rows (a), their barcodes (b) and items (c): one
// naming the price change log, one the promotion change log. Refused (with the reason's
// text key) when mode Changed has no from-date.
struct CPriceConditions {
    CBoundCondition Price;
    CBoundCondition Promo;
    QString RefusedKey;
};
CPriceConditions BuildConditions(const CPriceImportChoice& choice);

// A price of a row of the given tax type as the till sells it: made VAT-inclusive when
// the row holds it without VAT, its satang rounded when it reaches the threshold.
double ConvertPrice(double price, int taxType, double threshold, const CPriceImportSettings& settings);

// A promotion row of the accounting product's that was not imported: its item and unit,
// its line among the item's rows of that unit (from 1, by From quantity) and why.
struct CRefusedPromotionRow {
    QString ItemCode;
    QString UnitCode;
    int Line = 0;
    QString Reason;  // in the user's language
};

struct CPriceImportResult {
    bool Ok = false;
    bool Cancelled = false;
    int PriceRows = 0;  // rows written into TRmPriceList
    int PromoRows = 0;  // rows written into TRMPromoPrice
    QString RefusedKey;  // the text key of why the run was refused before it began
    QString Error;       // the database's
    QList<CRefusedPromotionRow> Refused;
};

// The refused rows as the run's summary lists them, one a line; empty when there are none.
QString RefusedPromotionRowsText(const QList<CRefusedPromotionRow>& refused);

// Told as rows (or items) are done; answering false cancels the run, which then changes
// nothing.
using PriceImportProgress = std::function<bool(int done, int total)>;

CPriceImportResult ImportPrices(CZDataSource& db, const CPriceImportChoice& choice,
                                const CPriceImportSettings& settings, const PriceImportProgress& progress = {});
CPriceImportResult ImportPricesByItem(CZDataSource& db, const CPriceImportChoice& choice,
                                      const CPriceImportSettings& settings, const PriceImportProgress& progress = {});
