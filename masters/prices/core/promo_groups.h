#pragma once
// The promotion groups (TRMPromoGroup): a promotion price or discount for every item whose
// group, and optionally type, colour, category and brand, lie in ranges, for dates,
// quantities and customer groups in ranges. The form keeps the whole table as lines of
// one grid: loaded in the order the rows were stored, saved whole.

#include <QList>
#include <QString>
#include <array>

#include "masters/prices/core/applicable_range.h"
#include "platform/core/discount_word.h"
#include "platform/db/make_sql_script.h"

class CCompanyConfig;
class CZDataSource;

// One group as the grid holds it: every value a text as the rowset reads it and the user
// types it.
struct CPromoGroupLine {
    QString Code;
    QString Name;
    QString StartItemGroup;
    QString StopItemGroup;
    QString FromDate;
    QString ToDate;
    QString SalePrice;
    QString DiscountWord;
    QString FromARGroup;
    QString ToARGroup;
    QString FromQty;
    QString ToQty;
    QString FromItemType;
    QString ToItemType;
    QString FromColor;
    QString ToColor;
    QString FromCategory;
    QString ToCategory;
    QString FromBrand;
    QString ToBrand;
};

struct CPromoGroupColumn {
    const char* name;
    SqlFieldKind kind;
    QString CPromoGroupLine::*value;
};
// The stored columns, in the order a save writes them.
extern const std::array<CPromoGroupColumn, 20> kPromoGroupColumns;

// Every group in the order stored. False when the table could not be read.
bool LoadPromoGroups(CZDataSource& source, QList<CPromoGroupLine>& lines);

// A line is stored only with its code and both item-group bounds.
bool IsCompletePromoGroup(const CPromoGroupLine& line);

// The later line of the first pair with the same code (letter case aside, empty codes
// apart); -1 when the grid may be saved.
int FindRepeatedPromoGroup(const QList<CPromoGroupLine>& lines);

// The first complete line the till would never apply: its dates, or its quantities,
// missing or the wrong way round. Line -1 when every line may apply.
struct CPromoGroupRangeCheck {
    int Line = -1;
    bool Dates = true;  // else the quantities
    RangeFault Fault = RangeFault::None;
};
CPromoGroupRangeCheck FindPromoGroupNeverApplying(CZDataSource& source, const QList<CPromoGroupLine>& lines);

// The first complete line whose price is below 0 or whose discount word the till could
// not take (CheckPromotionRow, against the group's price, else the least list price of the
// items of its group range): line -1 when every line may be sold.
struct CPromoGroupWordCheck {
    int Line = -1;
    bool NegativePrice = false;  // else Word says why the word was refused
    TypedDiscountWord Word;
    double Amount = 0;  // what the word was read against; 0: its shape alone
};
CPromoGroupWordCheck FindRefusedPromoGroupWord(CZDataSource& source, const QList<CPromoGroupLine>& lines,
                                               const CCompanyConfig& company);

// Stores the complete lines, in grid order, in place of every stored group, with the
// user-log row of the save (logWord, the number of lines given): all of it or, when a
// statement fails, nothing, with the database's error in error.
bool SavePromoGroups(CZDataSource& source, const QList<CPromoGroupLine>& lines, const QString& logWord, QString* error);
