#pragma once
// The promotion price wizard: the price-list rows of a range of items become dated
// promotion prices in bulk. Process lists one candidate per matching price-list row, the
// price taken from one of the eight levels and adjusted, and marks the candidates stored
// already; SavePromoPrices writes the ticked ones and marks their items as priced by
// promotion (PromoType 1).
//
// A candidate keeps the quantity tier of its price-list row: its quantity range is the
// wizard's narrowed to the row's, so an item priced in tiers gets one promotion row per
// tier, each charged for the quantities its list price was. Tiers wholly outside the
// wizard's range are not offered.
//
// A candidate the till could not sell as the run would store it (no price above 0, a word
// it refuses at the least quantity of the candidate's range: CheckPromotionRow against the
// candidate's price) is neither shown nor saved; the run names each.
//
// A candidate's key is item, unit, barcode, its quantity range, date range and the two
// customer groups (an empty text and NULL alike): saving a candidate replaces the stored
// rows of its key, so saving twice leaves one row per key. Of ticked candidates sharing a
// key only the first is saved (CandidatesNotKept names the others).

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "framework/core/company_config.h"
#include "framework/core/line_word.h"

class CZDataSource;

// The item ranges of the two condition pages, in the order they narrow the items.
enum PromoWizardItemRange {
    kWizardItemCode,
    kWizardGroup,
    kWizardType,
    kWizardCategory,
    kWizardFormat,
    kWizardBrand,
    kWizardClass,
    kWizardGrade,
    kWizardColor,
    kWizardSize,
    kWizardItemRanges
};

// How the chosen price level becomes the promotion price (positions of the choice).
enum PromoWizardAdjust { kAdjustPlus = 0, kAdjustMinus = 1, kAdjustEqual = 2, kAdjustCustom = 3 };

inline constexpr int kWizardPriceLevels = 8;

// A From and To pair: both given is a range, From alone one value, no From no condition.
struct CWizardRange {
    QString From;
    QString To;
};

struct CPromoWizardConditions {
    CWizardRange Items[kWizardItemRanges];
    CWizardRange Units;
    QString FromDate;  // as typed, in the company's year type
    QString ToDate;
    CWizardRange ArGroups;  // stored with each row, not a condition on the items
    QString FromQty;        // as typed
    QString ToQty;
    int Adjust = kAdjustPlus;
    int PriceLevel = 0;  // 0 reads SalePrice1, ..., 7 SalePrice8
    QString Ratio;       // a discount word, or the price itself with kAdjustCustom
    QString DiscountWord;
};

// The figures the wizard works by: the company's decimals and year type, the till's
// satang rounding.
struct CPromoWizardSettings {
    int QtyPoint = 2;
    int AmountPoint = 2;
    int YearType = 1;
    int AfterDecimalMode = 2;
    CCompanyConfig Company;  // the decimals and discount method the till reads a word by
};
// The application's company and till settings.
CPromoWizardSettings AppPromoWizardSettings();

// What every candidate of one run shares: the quantities, dates, customer groups and
// discount word of the conditions.
struct CPromoRun {
    double FromQty = 0;
    double ToQty = 0;
    QDate FromDate;
    QDate ToDate;
    QString FromArGroup;
    QString ToArGroup;
    QString DiscountWord;
};

// One price-list row made a promotion row.
struct CPromoCandidate {
    bool Ticked = false;
    bool Stored = false;  // a row of the same key was stored when the list was made
    QString ItemCode;
    QString UnitCode;
    QString BarCode;
    double FromQty = 0;  // the run's quantity range narrowed to the price-list row's
    double ToQty = 0;
    QString Price;  // as shown and stored: the amount decimals, thousands commas
};
// Texts only: a growing list moves its candidates as plain memory.
Q_DECLARE_TYPEINFO(CPromoCandidate, Q_RELOCATABLE_TYPE);

// The promotion price of a level price by the adjustment: "=" the price itself; "-" what
// the ratio (a discount word, 4 decimals) leaves of it; "+" the price plus what the word
// would take; both rounded by the satang mode. The custom adjustment gives the ratio
// itself (commas dropped). Shown at the amount decimals.
QString PromoCandidatePrice(int adjust, double levelPrice, const QString& ratio, const CPromoWizardSettings& settings);

// A candidate the till could not sell, and why, in the user's language.
struct CRefusedCandidate {
    CPromoCandidate Candidate;
    QString Reason;
};

// Whether the till could sell the candidate as the run would store it, and if not why: a
// price that is no number above 0, or the row refused by CheckPromotionRow. The kind
// decides; the text is for showing only.
struct CPromoCandidateFault {
    enum Kind { None, NoPrice, RowRefused };
    Kind kind = None;
    CPromotionRow row;     // RowRefused: the row as the run would store it
    CPromotionRowFit fit;  // RowRefused: what CheckPromotionRow found
    bool refused() const { return kind != None; }
};
CPromoCandidateFault PromoCandidateFault(const CPromoRun& run, const CPromoCandidate& candidate,
                                         const CCompanyConfig& company);
// The fault of the candidate in the user's language; empty when it has none.
QString PromoCandidateFaultText(const CPromoCandidate& candidate, const CPromoCandidateFault& fault,
                                const CCompanyConfig& company);

// The refused candidates, one a line, naming item, unit, barcode, quantities and price.
QString RefusedCandidatesText(const QList<CRefusedCandidate>& refused);

struct CPromoProcessResult {
    QString MessageKey;  // a refused condition: the text key of its message
    QString Error;       // the query failed: the database's error
    bool Cancelled = false;
    CPromoRun Run;
    QList<CPromoCandidate> Candidates;
    QList<CRefusedCandidate> Refused;  // left out of Candidates
};

// The ticked candidates whose key a ticked candidate before them holds (the same item,
// unit, barcode and quantity range): a save would keep only the first, so these are not
// saved. Their positions, in order.
QList<int> CandidatesNotKept(const QList<CPromoCandidate>& candidates);

// Called as the rows are read, with the count so far; false stops the run.
using PromoWizardProgress = std::function<bool(int rowsRead)>;
// How many rows go between two calls of the progress.
inline constexpr int kPromoWizardProgressStep = 500;

class CPromoWizard {
public:
    CPromoWizard(CZDataSource& source, const CPromoWizardSettings& settings) : m_source(source), m_settings(settings) {}

    // The text key of the first refused condition, empty when the run may go: quantities
    // not above 0 or the wrong way round, dates empty, unreadable or the wrong way round, a custom price missing,
    // holding "%" or below 0, a discount word holding "-".
    QString Check(const CPromoWizardConditions& conditions) const;

    // One candidate per price-list row of the items in the ranges whose kind is 0 or 1,
    // in the order the rows were saved, each ticked unless its key is stored already.
    CPromoProcessResult Process(const CPromoWizardConditions& conditions, const PromoWizardProgress& progress = {});

    // In one transaction: each ticked candidate's key cleared and the candidate written
    // (but none of CandidatesNotKept, which stay unticked and unstored),
    // its item marked 1 while still of kind 0, and the user-log row (shortWord, the
    // wizard's command, every candidate counted as a line). The saved candidates count as
    // stored after. False, with nothing written and the reason in *error, when a ticked
    // candidate is one the till could not sell (PromoCandidateFault, the rows named) or a
    // statement failed.
    bool SavePromoPrices(const CPromoRun& run, QList<CPromoCandidate>& candidates, const QString& shortWord,
                         QString* error);

private:
    CZDataSource& m_source;
    CPromoWizardSettings m_settings;
};
