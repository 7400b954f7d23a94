/*
 * Re-prices lines of the open bill, checks them against promotion sets and gives out what complete
 * sets earn. ProcessPromotions walks the rows from the top and picks a step by PromoType. The
 * steps share state through texts on the lines: P takes a line out of further steps, PromoStatus
 * tells which step touched it. A complete set queues rewards in m_PendingPromotions and applies
 * them at once; what the bill cannot settle stays queued for the announcement and later calls.
 * Rows are edited as copies, so SetLine must come before LineAmount. Promotion entry is a separate
 * path that appends a line at price 0.
 */
#include "pos/core/promotions.h"

#include <iterator>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/settings_values.h"
#include "framework/core/typed_number.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/pos_sale.h"
#include "pos/core/sale_item.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"

namespace {

// A value of P. The four constants after it are values of PromoStatus, so the same text "1" here
// and in kMarkedForBillQuantity belongs to different fields.
const QString kPromotionLine = QStringLiteral("1");
const QString kMarkedForBillQuantity = QStringLiteral("1");
const QString kRepriced = QStringLiteral("0");
const QString kRepricedByRunningQuantity = QStringLiteral("2");
const QString kCountedTowardSet = QStringLiteral("3");
const QString kPromotionMark = QStringLiteral("P");

// Two empty codes count as the same, so with prices kept per barcode the lines without a barcode
// still form one group.
bool sameCode(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Promotion lines and voided lines take no part in any promotion step.
bool takesPart(const CPosBillLine& line)
{
    const QString p = line.P.trimmed().toUpper();
    return p != kPromotionLine && p != QLatin1String("C");
}

bool ofItem(const CPosBillLine& line, const QString& itemCode, const QString& unitCode)
{
    return sameCode(line.ItemCode, itemCode) && sameCode(line.UnitCode, unitCode) && takesPart(line);
}

// Prices are kept per barcode: lines of one item count apart by the barcode they were
// sold with.
bool pricedByBarcode() { return App().posConfig.PromoBarCode == 1; }

// Changes only the caller's copy of the line; the bill sees it once the caller stores it with
// SetLine.
void markPromotionLine(CPosBillLine* line)
{
    line->Mark = kPromotionMark;
    line->P = kPromotionLine;
}

// One more bill reached its first promotion pass; true when it is the BillCount-th, which
// earns the special promotion. The count is read and changed in one statement, so tills
// sharing the database never lose one. A BillCount lowered below the count starts it
// again rather than leaving it to grow past the number forever.
bool countSpecialPromotionBill(CZDataSource& db)
{
    CZRowset counter(&db);
    // With BillCount 5 the stored count runs 1, 2, 3, 4, 0, and the 0 marks the fifth bill.
    // RETURNING gives the value after the change. A BillCount of 0 matches no row, so nothing is
    // counted and the answer is false, as it is when the statement fails.
    return counter.Open(QStringLiteral("UPDATE TRmConfig SET PromoCount = CASE WHEN PromoCount + 1 >= BillCount "
                                       "THEN 0 ELSE PromoCount + 1 END WHERE BillCount > 0 RETURNING PromoCount")) &&
           !counter.IsEOF() && counter.GetFieldValueInt(QStringLiteral("PromoCount")) == 0;
}

}  // namespace

// All four arguments are kept as references and must outlive this object.
CPromotions::CPromotions(CPosSale& sale, CTillOutput& output, CTillServices& services, CZDataSource& db)
    : m_sale(sale), m_output(output), m_services(services), m_db(db)
{
}

bool CPromotions::ProcessPromotions()
{
    CPosBill& bill = m_sale.bill();
    if (bill.isEmpty())
        return true;
    const bool setsInUse = App().posConfig.PromotionType == 1;
    for (int row = 0; row < bill.count(); ++row) {
        // A fresh copy for each row: it shows what earlier rows' steps did to this line, so one
        // already turned into a promotion line is skipped. The steps below also get references
        // into this copy, which stays unchanged while they store rows.
        const CPosBillLine line = bill.line(row);
        if (line.ItemCode.trimmed().isEmpty() || line.Code.trimmed().isEmpty() || !takesPart(line))
            continue;
        // Type 1 runs whatever PromotionType holds; types 2 and 3 run only when it is 1.
        switch (SettingInt(line.PromoType)) {
        case 1:
            repriceByBillQuantity(line);
            break;
        case 2:
            if (setsInUse)
                RepriceItemLines(line.ItemCode, line.BarCode, line.UnitCode, line.GroupCode);
            break;
        case 3:
            if (setsInUse)
                FindPromotionSets(line.ItemCode, line.UnitCode);
            break;
        default:
            break;
        }
    }
    // Merged after the last row, because sets completed on different rows may owe the same goods
    // and the cashier should get one message with the sum.
    mergeFreeGoods();
    const bool freeGoodsDue = announceRewards();
    // Tested before PromotionsApplied is set below; otherwise no bill would be counted. A repeated
    // pass stops at the flag and leaves the shared counter alone.
    if (!bill.PromotionsApplied && countSpecialPromotionBill(m_db))
        ShowMessage(AppText("MESS_PROMO_SPECIAL"));
    // Set even while free goods are due. From here on AskProcessPromotions answers RunPass for
    // this bill without asking.
    bill.PromotionsApplied = true;
    return !freeGoodsDue;
}

// Every line of the item in its unit is priced for the quantity the whole bill holds;
// a price the cashier keyed stays.
void CPromotions::repriceByBillQuantity(const CPosBillLine& first)
{
    CPosBill& bill = m_sale.bill();
    // Two scans are needed because the total must be complete before any line is priced: lines of
    // 3 and 4 are both priced for 7.
    double total = 0;
    for (int row = 0; row < bill.count(); ++row) {
        CPosBillLine line = bill.line(row);
        if (!ofItem(line, first.ItemCode, first.UnitCode) ||
            (pricedByBarcode() && !sameCode(line.BarCode, first.BarCode)))
            continue;
        total += line.Quantity.Value();
        // A line with a keyed price is counted and marked too. The second scan passes over it, so
        // it keeps this mark, and giveFreeGoods then leaves it alone.
        line.PromoStatus = kMarkedForBillQuantity;
        bill.SetLine(row, line);
    }
    const CSalePrice price = priceFor(first, total);
    for (int row = 0; row < bill.count(); ++row) {
        CPosBillLine line = bill.line(row);
        if (line.PromoStatus.trimmed() != kMarkedForBillQuantity || line.ModiPrice.trimmed() == QLatin1String("1"))
            continue;
        line.Price = CBillNumber(price.Price, PriceWriteDecimals());
        line.DISCOUNTM = price.DiscountWord;
        line.PromoStatus = kRepriced;
        // A promotion price closes the line to the later steps. Without one, P goes back to "0"
        // and the line can still count toward a set or take a reward.
        if (price.Promotion == 1) {
            markPromotionLine(&line);
        } else {
            line.Mark.clear();
            line.P = QStringLiteral("0");
        }
        bill.SetLine(row, line);
        // LineAmount gets only the row number, so the new price must already be stored in the
        // bill.
        m_sale.LineAmount(row);
    }
}

void CPromotions::RepriceItemLines(const QString& itemCode, const QString& barCode, const QString& unitCode,
                                   const QString& groupCode)
{
    CPosBill& bill = m_sale.bill();
    // Grows from line to line: quantities 2, 3 and 1 are priced for 2, 5 and 6. Lines priced
    // earlier in this scan keep the price they got.
    double running = 0;
    for (int row = 0; row < bill.count(); ++row) {
        CPosBillLine line = bill.line(row);
        if (!ofItem(line, itemCode, unitCode) || (pricedByBarcode() && !sameCode(line.BarCode, barCode)))
            continue;
        running += line.Quantity.Value();
        CPosBillLine priced = line;
        // Only the copy used for the lookup takes the caller's group, so all matching lines are
        // priced in one group and their own GroupCode stays.
        priced.GroupCode = groupCode;
        const CSalePrice price = priceFor(priced, running);
        line.Price = CBillNumber(price.Price, PriceWriteDecimals());
        line.DISCOUNTM = price.DiscountWord;
        // Clears the type so that ProcessPromotions does not start this step again when it reaches
        // the item's next line; a second run would count without the lines that have become
        // promotion lines.
        line.PromoType = QStringLiteral("0");
        line.PromoStatus = kRepricedByRunningQuantity;
        if (price.Promotion == 1)
            markPromotionLine(&line);
        bill.SetLine(row, line);
        m_sale.LineAmount(row);
    }
}

// The unit price of the line's item for quantity, as item entry looks it up, with the
// item's attributes read again.
CSalePrice CPromotions::priceFor(const CPosBillLine& line, double quantity)
{
    CSalePriceQuery query;
    query.ItemCode = line.ItemCode;
    query.BarCode = line.BarCode;
    query.UnitCode = line.UnitCode;
    query.GroupCode = line.GroupCode;
    query.WorkDate = m_sale.WorkDate();
    query.Quantity = quantity;
    query.CustomerCode = m_sale.bill().BillMember;
    // When the item is not found, the four attributes stay empty and the lookup goes on without
    // them.
    CZRowset item(&m_db);
    if (item.Open(QStringLiteral("SELECT TypeCode, ColorCode, CategoryCode, BrandCode FROM KXItem WHERE Code = ?"),
                  {line.ItemCode}) &&
        !item.IsEOF()) {
        query.TypeCode = item.GetFieldValue(QStringLiteral("TypeCode"));
        query.ColorCode = item.GetFieldValue(QStringLiteral("ColorCode"));
        query.CategoryCode = item.GetFieldValue(QStringLiteral("CategoryCode"));
        query.BrandCode = item.GetFieldValue(QStringLiteral("BrandCode"));
    }
    const MemberCheck checkMember = [this] { return m_services.CheckMember(); };
    const CPriceBook book = AppPriceBook();
    query.PriLev = book.Pos.PriLev;
    // The same setting decides which lines the re-pricing steps add up, so the quantity and the
    // price refer to the same barcode.
    return pricedByBarcode() ? LookupSalePriceByBarcode(book, query, checkMember)
                             : LookupSalePrice(book, query, checkMember);
}

void CPromotions::FindPromotionSets(const QString& itemCode, const QString& unitCode)
{
    const QDate workDate = m_sale.WorkDate();
    CZRowset set(&m_db);
    // Both end dates belong to the running time. When several sets of the item run on the work
    // date, the one with the lowest code is taken.
    if (!set.Open(QStringLiteral("SELECT Code, Qty FROM TRMPromotion WHERE ItemCode = ? AND UnitCode = ? AND "
                                 "? >= StartDate AND ? <= StopDate ORDER BY Code LIMIT 1"),
                  {itemCode, unitCode, workDate, workDate}) ||
        set.IsEOF())
        return;
    const QString setCode = set.GetFieldValue(QStringLiteral("Code"));
    const double required = set.GetFieldValueDouble(QStringLiteral("Qty"), QuantityWriteDecimals());
    // countTowardSet answers less than the required quantity only when the bill runs out of
    // matching lines, so a smaller answer means the set is not complete.
    if (required > countTowardSet(itemCode, unitCode, required))
        return;

    CZRowset others(&m_db);
    if (others.Open(QStringLiteral("SELECT ItemCode, UnitCode, Qty FROM TRMPromotionSub1 WHERE PromoCode = ? "
                                   "ORDER BY LineNumber"),
                    {setCode})) {
        // Each further item of the set must reach its own quantity; the first one that falls short
        // ends the search before any reward is queued. A set without such rows needs only the item
        // above.
        for (bool more = !others.IsEOF(); more; more = others.FetchRow()) {
            const double needed = others.GetFieldValueDouble(QStringLiteral("Qty"), QuantityWriteDecimals());
            if (needed > countTowardSet(others.GetFieldValue(QStringLiteral("ItemCode")),
                                        others.GetFieldValue(QStringLiteral("UnitCode")), needed))
                return;
        }
    }
    addRewards(setCode);
    ApplyPendingPromotions();
}

// Marks the lines of the item in its unit, from the top, until they hold the required
// quantity (the last may carry past it); answers what they hold.
double CPromotions::countTowardSet(const QString& itemCode, const QString& unitCode, double required)
{
    CPosBill& bill = m_sale.bill();
    double counted = 0;
    // Lines are taken whole: for a required 5, lines of 2, 2 and 4 are all marked and the answer
    // is 8, while a fourth line stays unmarked. A required 0 marks nothing and counts as met.
    for (int row = 0; row < bill.count() && required > counted; ++row) {
        CPosBillLine line = bill.line(row);
        if (!ofItem(line, itemCode, unitCode))
            continue;
        counted += line.Quantity.Value();
        line.PromoStatus = kCountedTowardSet;
        bill.SetLine(row, line);
    }
    return counted;
}

void CPromotions::addRewards(const QString& setCode)
{
    CZRowset rewards(&m_db);
    if (!rewards.Open(
            QStringLiteral("SELECT ItemCode, UnitCode, PromoStatus, DiscountWord, PromoPrice, PromoQty, "
                           "ExchangeDiscount, Qty FROM TRMPromotionSub2 WHERE PromoCode = ? ORDER BY RowOrder"),
            {setCode}))
        return;
    const int quantityDecimals = QuantityWriteDecimals();
    for (bool more = !rewards.IsEOF(); more; more = rewards.FetchRow()) {
        // PromoStatus is here the kind of reward, a number, and not the text of the same name on a
        // bill line. Free goods are measured by PromoQty, a discounted purchase by Qty, and an
        // exchange offer is only announced with its ExchangeDiscount.
        CPendingPromotion reward;
        reward.ItemCode = rewards.GetFieldValue(QStringLiteral("ItemCode"));
        reward.UnitCode = rewards.GetFieldValue(QStringLiteral("UnitCode"));
        reward.PromoStatus = rewards.GetFieldValueInt(QStringLiteral("PromoStatus"));
        reward.DiscountWord = rewards.GetFieldValue(QStringLiteral("DiscountWord"));
        reward.PromoPrice = rewards.GetFieldValueDouble(QStringLiteral("PromoPrice"), PriceWriteDecimals());
        reward.PromoQty = rewards.GetFieldValueDouble(QStringLiteral("PromoQty"), quantityDecimals);
        reward.ExchangeDiscount = rewards.GetFieldValue(QStringLiteral("ExchangeDiscount"));
        reward.Qty = rewards.GetFieldValueDouble(QStringLiteral("Qty"), quantityDecimals);
        m_PendingPromotions.push_back(reward);
    }
}

void CPromotions::ApplyPendingPromotions()
{
    // The loop header does not advance, because erase already answers the next reward; each case
    // moves the iterator itself.
    for (auto reward = m_PendingPromotions.begin(); reward != m_PendingPromotions.end();) {
        switch (reward->PromoStatus) {
        case CPendingPromotion::kFreeGoods:
            giveFreeGoods(*reward);
            // giveFreeGoods lowers PromoQty to what is still due, so 0 means settled and the
            // reward leaves the list.
            reward = reward->PromoQty > 0 ? std::next(reward) : m_PendingPromotions.erase(reward);
            break;
        case CPendingPromotion::kDiscountedPurchase:
            sellAtPromotionTerms(*reward);
            // Dropped after one try, whether or not a line took the terms; unlike free goods, it
            // does not wait for later lines.
            reward = m_PendingPromotions.erase(reward);
            break;
        default:
            // Exchange offers change no line here and stay listed for announceRewards.
            ++reward;
            break;
        }
    }
    CPosBill& bill = m_sale.bill();
    for (int row = 0; row < bill.count(); ++row) {
        CPosBillLine line = bill.line(row);
        if (line.PromoStatus.trimmed() != kCountedTowardSet)
            continue;
        // With P set, takesPart refuses the line, so the same goods cannot complete another set.
        // The new PromoStatus keeps this loop from picking it up again.
        line.P = kPromotionLine;
        line.PromoStatus = kRepriced;
        bill.SetLine(row, line);
    }
}

// The reward item's lines from the top become free while they fit in the free quantity;
// a line that would carry past it ends the scan. What the lines took comes off the
// quantity still due; a scan that reached the quantity, or carried past it, settles it
// (PromoQty 0).
void CPromotions::giveFreeGoods(CPendingPromotion& reward)
{
    CPosBill& bill = m_sale.bill();
    double counted = 0;
    for (int row = 0; row < bill.count(); ++row) {
        CPosBillLine line = bill.line(row);
        if (!sameCode(line.ItemCode, reward.ItemCode) || !takesPart(line) ||
            line.PromoStatus.trimmed() == kMarkedForBillQuantity)
            continue;
        counted += line.Quantity.Value();
        // Lines are not split. With 3 due and lines of 2 and 2, the first goes free and the second
        // brings the count to 4, which ends the scan.
        if (counted > reward.PromoQty)
            break;
        markPromotionLine(&line);
        // Stored before setPrice, which reads the row from the bill again; storing this copy
        // afterwards would bring the old price back.
        bill.SetLine(row, line);
        setPrice(row, 0);
    }
    // With 5 due and lines of 2 and 2, the count ends at 4 and 1 stays due. A count of 5 or more
    // leaves 0.
    reward.PromoQty = counted < reward.PromoQty ? reward.PromoQty - counted : 0;
}

// Untouched lines of the reward item, from the top and while they fit in the reward's
// quantity, take its discount word and price.
void CPromotions::sellAtPromotionTerms(const CPendingPromotion& reward)
{
    CPosBill& bill = m_sale.bill();
    double counted = 0;
    for (int row = 0; row < bill.count(); ++row) {
        CPosBillLine line = bill.line(row);
        // Any PromoStatus, even "0", shows that another step has handled the line, so only an
        // empty one qualifies.
        if (!sameCode(line.ItemCode, reward.ItemCode) || !takesPart(line) || !line.PromoStatus.trimmed().isEmpty())
            continue;
        counted += line.Quantity.Value();
        if (counted > reward.Qty)
            break;
        if (!reward.DiscountWord.isEmpty())
            line.DISCOUNTM = reward.DiscountWord;
        markPromotionLine(&line);
        bill.SetLine(row, line);
        // A reward without a price keeps the line's unit price; the amount is still worked out
        // again for the new discount word.
        if (reward.PromoPrice > 0)
            setPrice(row, reward.PromoPrice);
        else
            m_sale.LineAmount(row);
    }
}

void CPromotions::setPrice(int row, double price)
{
    CPosBillLine line = m_sale.bill().line(row);
    line.Price = CBillNumber(price, PriceWriteDecimals());
    m_sale.bill().SetLine(row, line);
    m_sale.LineAmount(row);
}

// Free goods of one item and unit owed by several sets are one reward.
void CPromotions::mergeFreeGoods()
{
    for (auto first = m_PendingPromotions.begin(); first != m_PendingPromotions.end(); ++first) {
        if (first->PromoStatus != CPendingPromotion::kFreeGoods)
            continue;
        // Starts behind first, so each pair is compared once and the earliest reward collects the
        // sums: 2 and 1 due become one reward of 3.
        for (auto later = std::next(first); later != m_PendingPromotions.end();) {
            if (later->PromoStatus == CPendingPromotion::kFreeGoods && sameCode(later->ItemCode, first->ItemCode) &&
                sameCode(later->UnitCode, first->UnitCode)) {
                first->PromoQty += later->PromoQty;
                first->Qty += later->Qty;
                later = m_PendingPromotions.erase(later);
            } else {
                ++later;
            }
        }
    }
}

// Tells the cashier of every exchange offer and of the free goods still due; true when
// free goods are due.
bool CPromotions::announceRewards() const
{
    bool freeGoodsDue = false;
    for (const CPendingPromotion& reward : m_PendingPromotions) {
        if (reward.PromoStatus == CPendingPromotion::kExchangeOffer) {
            // One arg call with all the texts fills the places in a single step, so a "%1" inside
            // an item name is not taken for a place to fill.
            ShowMessage(QStringLiteral("%1 %2 %3   %4 %5")
                            .arg(AppText("BARTER"), GetShownItemName(reward.ItemCode), AppText("MESS_NO_POSFRM_25"),
                                 AppText("MESS_NO_POSFRM_09"), reward.ExchangeDiscount));
        } else if (reward.PromoStatus == CPendingPromotion::kFreeGoods) {
            const QString unitName = reward.UnitCode.isEmpty()
                                         ? QString()
                                         : GetFieldByKey(QStringLiteral("KXItemUnit"), QStringLiteral("Code"),
                                                         QStringLiteral("Name"), reward.UnitCode);
            // PromoQty is what remains after the lines on the bill took their share. Trimming
            // removes the blank left at the end when there is no unit name.
            ShowMessage(QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(AppText("FREE_STATUS"), GetShownItemName(reward.ItemCode), AppText("ITEMQTY"),
                                 FormatAmount(reward.PromoQty, App().companyConfig.QtyPoint), unitName)
                            .trimmed());
            // Only free goods hold back the answer of ProcessPromotions; exchange offers are shown
            // and do not count.
            freeGoodsDue = true;
        }
    }
    return freeGoodsDue;
}

void CPromotions::EnterPromotionItem(const QString& text)
{
    // The text is cut from the left: mode prefix, anything up to the first "/", item-code marker,
    // then quantity. "022+3*a1" gives quantity "3" and code "a1".
    QString rest = text;
    if (const qsizetype mode = rest.indexOf(QLatin1String("022+")); mode >= 0)
        rest = rest.mid(mode + 4);
    if (const qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0)
        rest = rest.mid(slash + 1);
    bool codeMode = m_sale.EntryMode() == CPosSale::kEntryItemCode;
    // Removed before the quantity is split off; otherwise "**a1" would lose only its first star
    // and leave "*a1" as the code.
    if (const qsizetype marker = rest.indexOf(QLatin1String("**")); marker >= 0) {
        codeMode = true;
        rest.remove(marker, 2);
    }
    QString quantityText;
    if (const qsizetype star = rest.indexOf(QLatin1Char('*')); star >= 0) {
        quantityText = rest.left(star);
        rest = rest.mid(star + 1);
    }
    // "022+3*02*" arrives here as "02*" with quantity "3" and opens the item list instead of
    // adding a line. In item-code mode the text is left as a code.
    if (const qsizetype star = rest.indexOf(QLatin1Char('*'));
        star >= 0 && !codeMode && rest.left(star).trimmed() == QLatin1String("02")) {
        if (m_browse)
            m_browse(QStringLiteral("0"), quantityText, QStringLiteral("02"));
        return;
    }

    const QString entered = rest.trimmed();
    CSaleItem item;
    if (!codeMode) {
        CZRowset barcode(&m_db);
        if (barcode.Open(QStringLiteral("SELECT ItemCode FROM KXBarCodeMaster WHERE BarCode = ?"), {entered}) &&
            !barcode.IsEOF() && !barcode.GetFieldValue(QStringLiteral("ItemCode")).isEmpty()) {
            item.ItemCode = barcode.GetFieldValue(QStringLiteral("ItemCode"));
            item.BarCode = entered;
        }
    }
    // A text that is no known barcode is tried as an item code, so both can be typed in barcode
    // mode.
    if (item.ItemCode.isEmpty())
        item.ItemCode = entered;
    enterPromotionLine(item, quantityText);
}

void CPromotions::EnterPromotionItemCode(const QString& itemCode, const QString& quantityText)
{
    // Skips the parsing of EnterPromotionItem, so a code that holds "/" or "*" reaches the item
    // lookup whole.
    CSaleItem item;
    item.ItemCode = itemCode;
    enterPromotionLine(item, quantityText);
}

void CPromotions::enterPromotionLine(CSaleItem item, const QString& quantityText)
{
    // The item's default sale unit, also for a barcode of another unit.
    if (!ReadSaleItem(&item)) {
        ShowMessage(AppText("MESS_ERROR_NOT_FIND_ITEMCODE"));
        Beep();
        Beep();
        return;
    }
    double quantity = App().companyConfig.BeginQty;
    // An empty text keeps BeginQty. A text that is not accepted as a number ends the entry with
    // the bill unchanged.
    if (!quantityText.isEmpty() && !TakeTypedNumber(quantityText, QuantityWriteDecimals(), &quantity))
        return;
    // Also catches a negative BeginQty; a quantity of 0 passes.
    if (quantity < 0) {
        m_output.ShowStatus(AppText("MESS_ERROR_POSFRM1_01"));
        return;
    }

    CPosBillLine line;
    // The whole "or" is the condition: the item code is used when ShowBarCode is 1 or there is no
    // barcode, else the barcode.
    line.Code = App().posConfig.ShowBarCode == 1 || item.BarCode.isEmpty() ? item.ItemCode : item.BarCode;
    line.Name = item.Name;
    line.SecondName = item.SecondName;
    line.Quantity = CBillNumber(quantity, QuantityWriteDecimals());
    line.Unit = item.UnitName;
    line.Price = CBillNumber(0, PriceWriteDecimals());
    // Marked from the start, so the promotion pass neither counts nor re-prices this line and its
    // price stays 0.
    markPromotionLine(&line);
    line.TaxKind = TaxKindOf(item.ExceptTax);
    line.RowOrder = QStringLiteral("0");
    line.ExceptTax = item.ExceptTax;
    line.GroupCode = item.GroupCode;
    line.BarCode = item.BarCode;
    line.UnitCode = item.UnitCode;
    line.ItemCode = item.ItemCode;
    line.ShelfCode = item.ShelfCode;
    line.Status = QStringLiteral("N");
    // AppendLine answers the new row, and LineAmount then works out its amount and brings the
    // totals up to date.
    m_sale.LineAmount(m_sale.bill().AppendLine(line));
}
