/*
 * Moves one promotion between its database row and a CItemGroupPromotion. A single column table
 * drives both reading and writing, so a text, number or date column is added in one place; the two
 * integer choices are handled by hand beside it. Saving inserts or updates depending on whether a
 * stored code is given, and opens no transaction of its own.
 */
#include "masters/prices/core/item_group_promotions.h"

#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

const QString kItemPromotionTable = QStringLiteral("TRMItemPromotion");

// A column with its member: a text (of the builder's kind) or a date.
struct ItemPromotionColumn {
    // Exactly one of the two member pointers is set in each entry. Both loops test the date
    // pointer first and use the text pointer otherwise, so an entry with neither would dereference
    // a null member pointer.
    const char* name;
    int kind;
    QString CItemGroupPromotion::*text;
    QDate CItemGroupPromotion::*date;
};
// In the order the row is written.
const ItemPromotionColumn kItemPromotionColumns[] = {
    {"GroupCode", kFieldText, &CItemGroupPromotion::GroupCode, nullptr},
    {"StartDate", kFieldDate, nullptr, &CItemGroupPromotion::StartDate},
    {"StopDate", kFieldDate, nullptr, &CItemGroupPromotion::StopDate},
    {"PromotionPrice", kFieldNumber, &CItemGroupPromotion::PromotionPrice, nullptr},
    {"PromotionItem", kFieldText, &CItemGroupPromotion::PromotionItem, nullptr},
    {"PromotionItem2", kFieldText, &CItemGroupPromotion::PromotionItem2, nullptr},
    {"PromotionQty", kFieldNumber, &CItemGroupPromotion::PromotionQty, nullptr},
    {"PromotionDiscount", kFieldText, &CItemGroupPromotion::PromotionDiscount, nullptr},
    {"QtyChk", kFieldNumber, &CItemGroupPromotion::QtyChk, nullptr},
    {"AmountChk", kFieldNumber, &CItemGroupPromotion::AmountChk, nullptr},
    {"GroupName", kFieldText, &CItemGroupPromotion::GroupName, nullptr},
    {"ExchangeItem", kFieldText, &CItemGroupPromotion::ExchangeItem, nullptr},
    {"ExchangeItem2", kFieldText, &CItemGroupPromotion::ExchangeItem2, nullptr},
    {"ExchangeDiscount", kFieldText, &CItemGroupPromotion::ExchangeDiscount, nullptr},
    {"StartItemGroup", kFieldText, &CItemGroupPromotion::StartItemGroup, nullptr},
    {"StopItemGroup", kFieldText, &CItemGroupPromotion::StopItemGroup, nullptr},
};

}  // namespace

CItemGroupPromotion ReadItemGroupPromotion(const CZRowset& row, int decimals)
{
    CItemGroupPromotion promotion;
    for (const ItemPromotionColumn& column : kItemPromotionColumns) {
        const QString name = QLatin1String(column.name);
        // For date entries the kind is not looked at; the pointer alone decides.
        if (column.date)
            promotion.*column.date = row.dateValue(name);
        else if (column.kind == kFieldNumber)
            promotion.*column.text = row.GetFieldValueDoubleSTR(name, decimals);
        else
            promotion.*column.text = row.GetFieldValue(name);
    }
    // These two are int members, which the column table cannot point at, so they are read here and
    // written separately in the save.
    promotion.PromotionFor = row.GetFieldValueInt(QStringLiteral("PromotionFor"));
    promotion.PromotionType = row.GetFieldValueInt(QStringLiteral("PromotionType"));
    return promotion;
}

bool SaveItemGroupPromotion(CZDataSource& source, const CItemGroupPromotion& promotion, const QString& storedCode)
{
    CMakeSQLScript script;
    for (const ItemPromotionColumn& column : kItemPromotionColumns) {
        const QString name = QLatin1String(column.name);
        if (column.date)
            script.AddFieldValue(name, promotion.*column.date);  // an invalid date stores NULL
        else
            script.AddFieldForSave(name, (promotion.*column.text).trimmed(), column.kind);
    }
    script.AddFieldForSave(QStringLiteral("PromotionFor"), promotion.PromotionFor);
    script.AddFieldForSave(QStringLiteral("PromotionType"), promotion.PromotionType);
    // The stored code, not the one in the promotion, finds the row. With storedCode "P1" and
    // GroupCode "P2" the row of P1 is updated and its code becomes P2.
    if (storedCode.isEmpty())
        return script.InsertDB(source, kItemPromotionTable);
    // No row changed: removed meanwhile on another till, and nothing was stored.
    return script.UpdateDB(source, kItemPromotionTable, QStringLiteral("GroupCode = ?"), {storedCode}) > 0;
}

bool DeleteItemGroupPromotion(CZDataSource& source, const QString& storedCode)
{
    // Asking for more than zero rows makes a failed statement and a code that matches nothing both
    // come back as false.
    return source.Execute(QStringLiteral("DELETE FROM TRMItemPromotion WHERE GroupCode = ?"), {storedCode}) > 0;
}
