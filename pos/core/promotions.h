#pragma once
// The promotions of the open bill beyond the unit price a line gets at entry: the
// promotion pass before payment (re-pricing by the bill's quantity and by the running
// quantity, promotion sets and their rewards, the special promotion of every BillCount-th
// bill), the rewards that wait for their goods, and promotion lines entered at price 0.
// The till session owns one beside its bill; tests drive it through the bill model.

#include <QString>
#include <functional>

#include "pos/core/pending_promotion.h"
#include "masters/prices/core/sale_price.h"
#include "pos/core/sale_item.h"

class CPosSale;
class CTillOutput;
class CTillServices;
class CZDataSource;
struct CPosBillLine;

class CPromotions {
public:
    // Opens the item list of promotion mode: the chosen item comes back to
    // EnterPromotionItem.
    using BrowsePromotionItem =
        std::function<void(const QString& priceText, const QString& quantityText, const QString& commandText)>;

    // db: the company database, read for the promotion sets and the item attributes, and
    // written for the special-promotion counter.
    CPromotions(CPosSale& sale, CTillOutput& output, CTillServices& services, CZDataSource& db);
    CPromotions(const CPromotions&) = delete;
    CPromotions& operator=(const CPromotions&) = delete;

    void SetBrowsePromotionItem(BrowsePromotionItem browse) { m_browse = std::move(browse); }

    // The pass over the whole bill: each line by its item's promotion type, then the
    // rewards merged and announced, and on the bill's first pass the special-promotion
    // count. False while a free-goods reward still waits for its goods. An empty bill is
    // left alone and answers true.
    bool ProcessPromotions();
    // Prices the lines of the item and unit (and barcode, when prices are kept per
    // barcode) each for the quantity of itself and the matching lines above it.
    void RepriceItemLines(const QString& itemCode, const QString& barCode, const QString& unitCode,
                          const QString& groupCode);
    // Counts the bill against the promotion set of the item and unit running on the work
    // date; a complete set adds its rewards and applies them.
    void FindPromotionSets(const QString& itemCode, const QString& unitCode);
    // Gives the waiting rewards to the lines of their items; the lines counted toward a
    // set become promotion lines.
    void ApplyPendingPromotions();
    // A text typed in promotion mode ("022+" and what follows it, or any entry while the
    // mode is on) becomes a promotion line at price 0.
    void EnterPromotionItem(const QString& text);
    // The same for an item chosen from a list: its code and quantity taken as values.
    void EnterPromotionItemCode(const QString& itemCode, const QString& quantityText);
    void ClearPendingPromotions() { m_PendingPromotions.clear(); }

    const CPendingPromotionList& PendingPromotions() const { return m_PendingPromotions; }

private:
    void enterPromotionLine(CSaleItem item, const QString& quantityText);
    void repriceByBillQuantity(const CPosBillLine& first);
    CSalePrice priceFor(const CPosBillLine& line, double quantity);
    double countTowardSet(const QString& itemCode, const QString& unitCode, double required);
    void addRewards(const QString& setCode);
    void giveFreeGoods(CPendingPromotion& reward);
    void sellAtPromotionTerms(const CPendingPromotion& reward);
    void mergeFreeGoods();
    bool announceRewards() const;
    void setPrice(int row, double price);

    CPosSale& m_sale;
    CTillOutput& m_output;
    CTillServices& m_services;
    CZDataSource& m_db;
    BrowsePromotionItem m_browse;
    CPendingPromotionList m_PendingPromotions;
};
