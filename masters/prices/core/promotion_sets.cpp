/*
 * Loads, checks, saves and deletes promotion sets: a head row in TRMPromotion, bought items in
 * TRMPromotionSub1 and rewards in TRMPromotionSub2, both tied to the head by PromoCode. The item
 * heading a set carries a mark in KXItem.PromoType, which Save sets and both Save and Delete take
 * back through releaseMainItem. CheckSave has to pass before Save, because Save repeats none of
 * its conditions. An empty storedCode means a new set; otherwise it is the code the set is stored
 * under, which may differ from the code it is to get. Save and Delete begin no transaction and
 * stop at the first failed statement, so all or nothing depends on the caller's transaction.
 */
#include "masters/prices/core/promotion_sets.h"

#include <optional>

#include "framework/core/app_context.h"
#include "framework/core/line_word.h"
#include "framework/core/shown_name.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

// The ISO form (2024-03-05) does not depend on the locale. An invalid date gives an empty text, so
// a set without a start or stop date hands on no day.
QString isoDate(const QDate& date) { return date.isValid() ? date.toString(Qt::ISODate) : QString(); }

}  // namespace

// An item that already heads a set may head another, since one item can have a set for each of its
// units. Other kinds are kept out because Save overwrites PromoType whatever it held.
bool MayHeadPromotionSet(int promoType) { return promoType == kPromoTypeNone || promoType == kPromoTypeMainItem; }

// False covers both a failed query and an unknown code. When the head is not read the set comes
// back blank; when a later query fails it holds the parts read so far, so use it only after true.
bool CPromotionSets::Load(const QString& code, CPromotionSet& set) const
{
    set = {};
    CZRowset head(&m_source);
    if (!head.Open(QStringLiteral("SELECT Code, Name, ItemCode, UnitCode, Qty, StartDate, StopDate FROM TRMPromotion "
                                  "WHERE Code = ?"),
                   {code}) ||
        head.IsEOF())
        return false;
    const int qtyDecimals = App().companyConfig.QtyPoint;
    const int amountDecimals = App().companyConfig.AmountPoint;
    set.Code = head.GetFieldValue(QStringLiteral("Code"));
    set.Name = head.GetFieldValue(QStringLiteral("Name"));
    set.ItemCode = head.GetFieldValue(QStringLiteral("ItemCode"));
    set.UnitCode = head.GetFieldValue(QStringLiteral("UnitCode"));
    set.Qty = head.GetFieldValueDouble(QStringLiteral("Qty"), qtyDecimals);
    set.StartDate = head.dateValue(QStringLiteral("StartDate"));
    set.StopDate = head.dateValue(QStringLiteral("StopDate"));

    // The lines are looked up by the code as read from the head row, not by the argument.
    CZRowset bought(&m_source);
    if (!bought.Open(QStringLiteral("SELECT ItemCode, UnitCode, Qty, LineNumber FROM TRMPromotionSub1 "
                                    "WHERE PromoCode = ? ORDER BY LineNumber"),
                     {set.Code}))
        return false;
    // Open already stands on the first row, so the loop tests IsEOF before it first fetches;
    // fetching at the start would skip that row. The rewards loop below works the same way.
    for (bool more = !bought.IsEOF(); more; more = bought.FetchRow())
        set.Bought.append({bought.GetFieldValue(QStringLiteral("ItemCode")),
                           bought.GetFieldValue(QStringLiteral("UnitCode")),
                           bought.GetFieldValueDouble(QStringLiteral("Qty"), qtyDecimals),
                           bought.GetFieldValueInt(QStringLiteral("LineNumber"))});

    // The order comes from RowOrder, a column writeLines does not fill, whereas bought items are
    // sorted by the LineNumber it stores.
    CZRowset rewards(&m_source);
    if (!rewards.Open(
            QStringLiteral("SELECT ItemCode, UnitCode, PromoStatus, DiscountWord, PromoPrice, PromoQty, "
                           "ExchangeDiscount, Qty FROM TRMPromotionSub2 WHERE PromoCode = ? ORDER BY RowOrder"),
            {set.Code}))
        return false;
    for (bool more = !rewards.IsEOF(); more; more = rewards.FetchRow()) {
        CPromotionReward reward;
        reward.ItemCode = rewards.GetFieldValue(QStringLiteral("ItemCode"));
        reward.UnitCode = rewards.GetFieldValue(QStringLiteral("UnitCode"));
        reward.PromoStatus = rewards.GetFieldValueInt(QStringLiteral("PromoStatus"));
        reward.DiscountWord = rewards.GetFieldValue(QStringLiteral("DiscountWord"));
        reward.PromoPrice = rewards.GetFieldValueDouble(QStringLiteral("PromoPrice"), amountDecimals);
        reward.PromoQty = rewards.GetFieldValueDouble(QStringLiteral("PromoQty"), qtyDecimals);
        reward.ExchangeDiscount = rewards.GetFieldValue(QStringLiteral("ExchangeDiscount"));
        reward.Qty = rewards.GetFieldValueDouble(QStringLiteral("Qty"), qtyDecimals);
        set.Rewards.append(reward);
    }
    return true;
}

// The fields are tested in a fixed order and the first refusal is returned, so one call reports
// one field at most. A negative number is reported with a message key; a refused word with the
// word and amount CheckPromotionRow found, from which the caller can build its text. A default
// result means nothing was refused.
CRewardCheck CheckPromotionReward(const CPromotionReward& reward, double listPrice, const CCompanyConfig& company)
{
    const QString negativePrice = QStringLiteral("MESS_PROMOPRICE_NEGATIVE");
    const QString negativeQty = QStringLiteral("MESS_ERROR_PRICE_LITTLE_ZERO");
    // The words as the till reads them, on a line of the reward's quantity: against the
    // reward's price when it names one, else the list's.
    const auto wordRefused = [&](RewardField field, const QString& word) -> std::optional<CRewardCheck> {
        // The quantity is given as both ends of the range, so the word is tried at exactly that
        // quantity: a reward of 3 with no price of its own and a list price of 100 is checked as
        // the row {0, 100, 3, 3, word}.
        const CPromotionRowFit fit =
            CheckPromotionRow({reward.PromoPrice, listPrice, reward.Qty, reward.Qty, word}, company);
        // Only a fault of the word counts here. Other faults of the row are passed over, as they
        // would otherwise be blamed on the word's field.
        if (fit.fault != CPromotionRowFit::Word)
            return std::nullopt;
        CRewardCheck check{field};
        check.Word = fit.word;
        check.WordAmount = fit.Amount;
        return check;
    };
    // Tested before the words, so that neither is ever read against a negative price.
    if (reward.PromoPrice < 0)
        return {RewardField::PromoPrice, negativePrice};
    if (const std::optional<CRewardCheck> refused = wordRefused(RewardField::DiscountWord, reward.DiscountWord))
        return *refused;
    if (reward.PromoQty < 0)
        return {RewardField::PromoQty, negativeQty};
    if (reward.Qty < 0)
        return {RewardField::Qty, negativeQty};
    if (const std::optional<CRewardCheck> refused = wordRefused(RewardField::ExchangeDiscount, reward.ExchangeDiscount))
        return *refused;
    return {};
}

int CPromotionSets::ItemPromoType(const QString& itemCode) const { return ItemFacts(itemCode).PromoType; }

// A failed query and an unknown item both return the default facts, so the caller cannot tell them
// apart. A NULL PromoType is read as 0.
CSetItemFacts CPromotionSets::ItemFacts(const QString& itemCode) const
{
    CSetItemFacts facts;
    CZRowset item(&m_source);
    if (!item.Open(QStringLiteral("SELECT Code, Name1, Name2, DefSaleUnitCode, COALESCE(PromoType, 0) AS PromoType "
                                  "FROM KXItem WHERE Code = ?"),
                   {itemCode}) ||
        item.IsEOF())
        return facts;
    facts.Code = item.GetFieldValue(QStringLiteral("Code"));
    // The company setting picks the first name given to ShownName: Name2 when it is 1, Name1
    // otherwise. Name2 is the second name in either case.
    facts.Name = ShownName(item.GetFieldValue(App().companyConfig.DefaultItemName == 1 ? QStringLiteral("Name2")
                                                                                       : QStringLiteral("Name1")),
                           item.GetFieldValue(QStringLiteral("Name2")));
    facts.DefSaleUnitCode = item.GetFieldValue(QStringLiteral("DefSaleUnitCode"));
    facts.PromoType = item.GetFieldValueInt(QStringLiteral("PromoType"));
    return facts;
}

// Returns the message key of the first refusal, or an empty text when the set may be saved. Blank
// texts are refused, but the values are not trimmed for saving.
QString CPromotionSets::CheckSave(const CPromotionSet& set, const QString& storedCode) const
{
    if (set.Code.trimmed().isEmpty() || set.ItemCode.trimmed().isEmpty() || set.UnitCode.trimmed().isEmpty())
        return QString::fromLatin1(kMsgSetIncomplete);
    const int promoType = ItemPromoType(set.ItemCode);
    // A negative kind gets the same message as a missing field.
    if (promoType < 0)
        return QString::fromLatin1(kMsgSetIncomplete);
    if (!MayHeadPromotionSet(promoType))
        return QString::fromLatin1(kMsgNotMainItemKind);
    // The till applies the first set of an item and unit: a second one would never run.
    QString sql = QStringLiteral("SELECT Code FROM TRMPromotion WHERE ItemCode = ? AND UnitCode = ?");
    QVariantList values{set.ItemCode, set.UnitCode};
    // A stored set must not clash with itself, so its own row is left out by the code it is stored
    // under, not by the one being typed.
    if (!storedCode.isEmpty()) {
        sql += QStringLiteral(" AND Code <> ?");
        values << storedCode;
    }
    // Dates play no part: two sets of one item and unit clash even if their periods never meet. A
    // failed query also counts as taken, so an unanswered question blocks the save.
    CZRowset clash(&m_source);
    if (!clash.Open(sql, values) || !clash.IsEOF())
        return QString::fromLatin1(kMsgItemUnitTaken);
    return {};
}

bool CPromotionSets::Save(const CPromotionSet& set, const QString& storedCode)
{
    // The old heading item has to be read before the UPDATE below overwrites it.
    QString replacedItem;
    if (!storedCode.isEmpty()) {
        CPromotionSet stored;
        if (!Load(storedCode, stored))
            return false;
        replacedItem = stored.ItemCode;
    }
    CMakeSQLScript head;
    head.AddFieldForSave(QStringLiteral("Code"), set.Code, kFieldText);
    head.AddFieldForSave(QStringLiteral("Name"), set.Name, kFieldText);
    head.AddFieldForSave(QStringLiteral("ItemCode"), set.ItemCode, kFieldText);
    head.AddFieldForSave(QStringLiteral("UnitCode"), set.UnitCode, kFieldText);
    head.AddFieldForSave(QStringLiteral("Qty"), set.Qty, App().companyConfig.QtyPoint);
    head.AddFieldForSave(QStringLiteral("StartDate"), isoDate(set.StartDate), kFieldDate);
    head.AddFieldForSave(QStringLiteral("StopDate"), isoDate(set.StopDate), kFieldDate);
    // An update must hit exactly one row; none means the stored set has gone, and the save fails
    // before its lines are touched.
    const bool written = storedCode.isEmpty() ? head.InsertDB(m_source, QStringLiteral("TRMPromotion"))
                                              : head.UpdateDB(m_source, QStringLiteral("TRMPromotion"),
                                                              QStringLiteral("Code = ?"), {storedCode}) == 1;
    if (!written)
        return false;
    // The old lines lie under the stored code. When P1 is renamed P2, the head becomes P2, the
    // lines of P1 are deleted here and writeLines adds the new ones under P2.
    if (!storedCode.isEmpty() &&
        (m_source.Execute(QStringLiteral("DELETE FROM TRMPromotionSub1 WHERE PromoCode = ?"), {storedCode}) < 0 ||
         m_source.Execute(QStringLiteral("DELETE FROM TRMPromotionSub2 WHERE PromoCode = ?"), {storedCode}) < 0))
        return false;
    if (!writeLines(set))
        return false;
    if (m_source.Execute(QStringLiteral("UPDATE KXItem SET PromoType = ? WHERE Code = ?"),
                         {kPromoTypeMainItem, set.ItemCode}) < 0)
        return false;
    // The replaced item is released only now, since releaseMainItem looks for remaining heads and
    // would still have found this one before the update. Codes differing only in case count as the
    // same item, which keeps the mark just set.
    return replacedItem.isEmpty() || replacedItem.compare(set.ItemCode, Qt::CaseInsensitive) == 0 ||
           releaseMainItem(replacedItem);
}

bool CPromotionSets::writeLines(const CPromotionSet& set)
{
    const int qtyDecimals = App().companyConfig.QtyPoint;
    const int amountDecimals = App().companyConfig.AmountPoint;
    // One builder serves the rows of both tables, so it is cleared before each row; otherwise
    // fields of the previous row would go into the next INSERT.
    CMakeSQLScript line;
    for (const CPromotionSetItem& item : set.Bought) {
        line.ClearFieldDataTemp();
        line.AddFieldForSave(QStringLiteral("PromoCode"), set.Code, kFieldText);
        line.AddFieldForSave(QStringLiteral("ItemCode"), item.ItemCode, kFieldText);
        line.AddFieldForSave(QStringLiteral("UnitCode"), item.UnitCode, kFieldText);
        line.AddFieldForSave(QStringLiteral("Qty"), item.Qty, qtyDecimals);
        line.AddFieldForSave(QStringLiteral("LineNumber"), item.LineNumber);
        if (!line.InsertDB(m_source, QStringLiteral("TRMPromotionSub1")))
            return false;
    }
    for (const CPromotionReward& reward : set.Rewards) {
        line.ClearFieldDataTemp();
        line.AddFieldForSave(QStringLiteral("PromoCode"), set.Code, kFieldText);
        line.AddFieldForSave(QStringLiteral("ItemCode"), reward.ItemCode, kFieldText);
        line.AddFieldForSave(QStringLiteral("UnitCode"), reward.UnitCode, kFieldText);
        line.AddFieldForSave(QStringLiteral("PromoStatus"), reward.PromoStatus);
        line.AddFieldForSave(QStringLiteral("DiscountWord"), reward.DiscountWord, kFieldText);
        line.AddFieldForSave(QStringLiteral("PromoPrice"), reward.PromoPrice, amountDecimals);
        line.AddFieldForSave(QStringLiteral("PromoQty"), reward.PromoQty, qtyDecimals);
        line.AddFieldForSave(QStringLiteral("ExchangeDiscount"), reward.ExchangeDiscount, kFieldText);
        line.AddFieldForSave(QStringLiteral("Qty"), reward.Qty, qtyDecimals);
        if (!line.InsertDB(m_source, QStringLiteral("TRMPromotionSub2")))
            return false;
    }
    return true;
}

// The mark is removed only if no set is headed by the item any more: with sets for two units,
// deleting one leaves it marked. An item of another kind stays as it is. Updating no row is
// therefore a success, and only a failed statement gives false.
bool CPromotionSets::releaseMainItem(const QString& itemCode)
{
    return m_source.Execute(QStringLiteral("UPDATE KXItem SET PromoType = ? WHERE Code = ? AND PromoType = ? AND "
                                           "NOT EXISTS (SELECT 1 FROM TRMPromotion WHERE ItemCode = ?)"),
                            {kPromoTypeNone, itemCode, kPromoTypeMainItem, itemCode}) >= 0;
}

bool CPromotionSets::Delete(const QString& storedCode)
{
    // Loaded for its ItemCode, which is needed after the head row is gone. An unknown code ends
    // here with false.
    CPromotionSet stored;
    if (!Load(storedCode, stored))
        return false;
    for (const char* table : {"TRMPromotionSub1", "TRMPromotionSub2"})
        if (m_source.Execute(QStringLiteral("DELETE FROM %1 WHERE PromoCode = ?").arg(QLatin1String(table)),
                             {storedCode}) < 0)
            return false;
    // The head must be deleted before the release, or the item would still be found heading this
    // set and keep its mark.
    return m_source.Execute(QStringLiteral("DELETE FROM TRMPromotion WHERE Code = ?"), {storedCode}) == 1 &&
           releaseMainItem(stored.ItemCode);
}
