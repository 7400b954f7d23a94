#pragma once
// Promotion sets as the back office keeps them: a head (TRMPromotion) naming the main item
// in a unit, quantity and dates, the further items bought with it (TRMPromotionSub1) and
// the rewards (TRMPromotionSub2). A set's main item carries PromoType 3 in KXItem while
// any set names it as its main item; the marks of the bought items are never changed.

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/discount_word.h"

class CCompanyConfig;
class CZDataSource;

// A further item of the set; LineNumber is the line's place in the form's grid, lines
// left empty there keeping their numbers.
struct CPromotionSetItem {
    QString ItemCode;
    QString UnitCode;
    double Qty = 0;
    int LineNumber = 0;
};

// What a reward gives, as PromoStatus stores it.
enum PromotionRewardKind { kRewardFree = 0, kRewardExchange = 1, kRewardPromoPrice = 2 };

struct CPromotionReward {
    QString ItemCode;
    QString UnitCode;
    int PromoStatus = kRewardFree;
    QString DiscountWord;
    double PromoPrice = 0;
    double PromoQty = 0;  // the free quantity
    QString ExchangeDiscount;
    double Qty = 0;  // the quantity sold at the promotion price
};

struct CPromotionSet {
    QString Code;
    QString Name;
    QString ItemCode;
    QString UnitCode;
    double Qty = 0;
    QDate StartDate;
    QDate StopDate;
    QList<CPromotionSetItem> Bought;
    QList<CPromotionReward> Rewards;
};

// The kinds of KXItem.PromoType the sets read and write.
inline constexpr int kPromoTypeNone = 0;
inline constexpr int kPromoTypeMainItem = 3;

// An item's kind may head a set: none yet, or the main item of other sets (in other
// units); items with promotion prices (1, 2) may not.
bool MayHeadPromotionSet(int promoType);

// What the checks before a save answer: the text key of the refusal, empty when the set
// may be saved.
inline constexpr char kMsgSetIncomplete[] = "MESS_NOT_SAVE_PROMO3";
inline constexpr char kMsgNotMainItemKind[] = "MESS_NOTSAVE_PROMO3_0";
inline constexpr char kMsgItemUnitTaken[] = "MESS_NOTSAVE_PROMO3_01";

// The reward dialog's checks, in order: the promotion price and the two quantities not
// below 0, and both discount words read as the till reads them on a line of the
// reward's quantity (CheckPromotionRow, against the reward's price or the list's). The refused field
// and its text key or the word's refusal.
enum class RewardField { None, PromoPrice, DiscountWord, PromoQty, Qty, ExchangeDiscount };
struct CRewardCheck {
    RewardField Field = RewardField::None;
    QString MessageKey;  // empty when a discount word was refused: Word says why
    TypedDiscountWord Word;
    double WordAmount = 0;  // what the word was read against; 0: its shape alone
};
// listPrice: the least list price of the reward's unit (LeastListPrice), which the till
// sells at when the reward names no price.
CRewardCheck CheckPromotionReward(const CPromotionReward& reward, double listPrice, const CCompanyConfig& company);

// What the set's grids and main-item field show of an item.
struct CSetItemFacts {
    QString Code;
    QString Name;  // as a screen shows it: the company's name of the item, or ShownName's second name
    QString DefSaleUnitCode;
    int PromoType = -1;  // -1: no such item
};

class CPromotionSets {
public:
    explicit CPromotionSets(CZDataSource& source) : m_source(source) {}

    // The stored set with its lines (bought items by LineNumber, rewards in saved order);
    // false when there is no such set.
    bool Load(const QString& code, CPromotionSet& set) const;
    // The item's PromoType; -1 for an unknown item.
    int ItemPromoType(const QString& itemCode) const;
    // The item as the form shows it; PromoType -1 for an unknown item.
    CSetItemFacts ItemFacts(const QString& itemCode) const;
    // The checks before a save: code, main item and unit given, the item known and of a
    // kind that may head a set, and no other set on the same item and unit (the set's own
    // stored row, storedCode, left out). The refusal's text key, empty when it may be saved.
    QString CheckSave(const CPromotionSet& set, const QString& storedCode) const;

    // The writes of a save, inside the transaction the caller holds open: the head
    // (inserted for an empty storedCode, else updated from storedCode, which may rename
    // it), the lines replaced, the main item marked 3 and a replaced main item set back
    // to 0 when no set names it any more. False when a statement failed.
    bool Save(const CPromotionSet& set, const QString& storedCode);
    // The set's rows go and its main item is set back to 0 when no other set names it;
    // inside the caller's transaction. False when a statement failed.
    bool Delete(const QString& storedCode);

private:
    bool writeLines(const CPromotionSet& set);
    bool releaseMainItem(const QString& itemCode);

    CZDataSource& m_source;
};
