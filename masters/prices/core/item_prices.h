#pragma once
// One item's sale prices as the price form keeps them: the price list by quantity range
// with eight price levels (TRMPriceList), the dated promotion prices (TRMPromoPrice), and
// the item's promotion kind and member-discount flag (PromoType, PromoMember of KXItem).
// The form hands over its grids' texts; this checks them and saves them whole.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/discount_word.h"

#include "masters/prices/core/applicable_range.h"

class CZDataSource;

// Grid columns, in the order the grids show them.
enum PriceListColumn { kPriceBarCode, kPriceUnit, kPriceFromQty, kPriceToQty, kPriceLevel1 };
inline constexpr int kPriceLevelCount = 8;
inline constexpr int kPriceListColumns = kPriceLevel1 + kPriceLevelCount;
enum PromoPriceColumn {
    kPromoBarCode,
    kPromoUnit,
    kPromoFromQty,
    kPromoToQty,
    kPromoFromDate,
    kPromoToDate,
    kPromoFromGroup,
    kPromoToGroup,
    kPromoPrice,
    kPromoWord,
    kPromoPriceColumns
};

// The promotion kind of a set's main item, which only the promotion-set form writes.
inline constexpr int kPromoTypeSetItem = 3;

// The two grids' lines, one text per column.
struct CItemPriceLines {
    QList<QStringList> PriceList;
    QList<QStringList> Promotions;
};

// A grid cell: which grid (0 the price list, 1 the promotions), line and column.
struct CPriceCell {
    int Grid = 0;
    int Row = 0;
    int Column = 0;
};

// A refused check: the text key of its message and what the form does about it.
struct CPriceCheck {
    QString MessageKey;           // empty: the lines may be saved (unless RefusedNumber)
    bool FocusCode = false;       // the item code is missing
    bool DropPromotions = false;  // the item is a set's main item: its promotion lines go
    // A quantity or price that is no typed number ("inf", "1e308") or too large: the
    // form says so, naming its column, and puts the cursor there.
    std::optional<CPriceCell> RefusedNumber;
    // A line the till would never apply: its quantities, or a promotion's dates, the wrong
    // way round. The cell of the pair's From; the To is the column after it.
    RangeFault Range = RangeFault::None;
    CPriceCell RangeCell;
    // A promotion's discount word the strict rule refuses (ReadTypedDiscountWord), read
    // against the amount the till would take it from at the least; the cell of the word.
    std::optional<CPriceCell> RefusedWordCell;
    TypedDiscountWord RefusedWord;
    double WordAmount = 0;
    bool refused() const
    {
        return !MessageKey.isEmpty() || RefusedNumber.has_value() || Range != RangeFault::None ||
               RefusedWordCell.has_value();
    }
};

struct CItemPriceSave {
    QString ItemCode;
    CItemPriceLines Lines;
    int PromotionChoice = 0;  // 0 promotion prices by price (PromoType 1), 1 by steps (2)
    bool PromoMember = false;
};

// A price line is saved when its unit, quantities and first price are given; a promotion
// line when its unit, quantities and dates are given.
bool IsCompletePriceLine(const QStringList& line);
bool IsCompletePromotion(const QStringList& line);

class CItemPrices {
public:
    explicit CItemPrices(CZDataSource& source) : m_source(source) {}

    // The item's stored lines, in the order they were saved.
    CItemPriceLines Load(const QString& itemCode) const;
    // Whether the item has any stored price-list or promotion row.
    bool HasStoredLines(const QString& itemCode) const;
    // The item's stored PromoType; 0 for an unknown item.
    int StoredPromoType(const QString& itemCode) const;

    // The checks before a save, in order: the item code, every quantity and price of the
    // lines checked below reading as a typed number, the price lines (none below 0; lines
    // without a unit are not checked; From not above To), the complete promotion lines (price
    // not below 0, the discount word read strictly against the line's price, From not above
    // To in quantities and dates),
    // and no promotion line for a set's main item (its stored PromoType).
    CPriceCheck Check(const QString& itemCode, const CItemPriceLines& lines) const;

    // Rewrites the item's rows with the complete lines in grid order, sets PromoMember,
    // and PromoType by the choice (0 without a promotion line) unless the stored kind is a
    // set's main item, all with the user-log row (shortWord, menuId) in one transaction.
    // The stored kind is read again inside it: a set's main item with promotion lines
    // writes nothing. False, with the reason in *error, when nothing was written.
    bool Save(const CItemPriceSave& save, const QString& shortWord, int menuId, QString* error);

private:
    CZDataSource& m_source;
};
