#include "pos/core/pos_sale.h"

#include <algorithm>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/line_word.h"
#include "framework/core/typed_number.h"
#include "platform/core/message_service.h"
#include "platform/core/number_text.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/entry_hint.h"
#include "pos/core/item_entry_text.h"
#include "pos/core/sale_item.h"
#include "pos/core/sale_line.h"
#include "pos/core/till_context.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"

namespace {

// A quantity typed on the command line, with the decimals a line's quantity keeps; a
// refused one is said in a message and changes nothing. No figures read as 0.
bool readQuantity(const QString& typed, double* value) { return TakeTypedNumber(typed, QuantityWriteDecimals(), value); }

// A new price typed on the command line, with the decimals a price keeps, or the
// "amount*" form's new line total, with the decimals of an amount; neither is below zero.
bool readPrice(const QString& typed, double* value)
{
    const qsizetype star = typed.indexOf(QLatin1Char('*'));
    // Anything after the star makes the whole no number, and is named so.
    if (star >= 0)
        return TakeTypedNumber(typed.mid(star + 1).trimmed().isEmpty() ? typed.left(star) : typed,
                               App().companyConfig.AmountPoint, value, TypedSign::NotNegative);
    return TakeTypedNumber(typed, App().companyConfig.PricePoint, value, TypedSign::NotNegative);
}

}  // namespace

CPosSale::CPosSale(CTillOutput& output, CTillServices& services)
    : m_output(output), m_services(services), m_workDate(CurrentDateTime().date())
{
}

void CPosSale::showStatus(const char* key) { m_output.ShowStatus(AppText(key)); }

void CPosSale::EnterItem(const QString& typed)
{
    const CItemEntryText entry =
        ReadItemEntryText(typed, m_entryMode == kEntryItemCode, TillSellsOneAtATime());
    double price = 0;
    switch (entry.kind) {
    case CItemEntryText::ChangePriceByCode:
        for (int row = 0; row < m_bill.count(); ++row) {
            if (m_bill.line(row).Code.compare(entry.code, Qt::CaseInsensitive) == 0) {
                if (readPrice(entry.priceText, &price))
                    ChangeLinePrice(row + 1, price, entry.priceText);
                return;
            }
        }
        ShowMessage(AppText("MSG_PRICE_NO_LINE_CODE").arg(entry.code.trimmed()));
        Beep();
        return;
    case CItemEntryText::ChangePriceByLine:
        // A number that is no line of a bill that has lines is said before the price is read.
        if (!m_bill.isEmpty() && (entry.lineNumber < 1 || entry.lineNumber > m_bill.count())) {
            ShowMessage(AppText("MSG_PRICE_LINE_NOT_ON_BILL").arg(entry.lineText).arg(m_bill.count()));
            Beep();
            return;
        }
        if (readPrice(entry.priceText, &price))
            ChangeLinePrice(entry.lineNumber, price, entry.priceText);
        return;
    case CItemEntryText::BrowseItemList:
        m_services.BrowseItem(QString(), entry.onlyOne ? QStringLiteral("1") : entry.quantityText,
                              QStringLiteral("02"));
        return;
    case CItemEntryText::VoidLines:
        if (entry.voidRefused) {
            ShowMessage(AppText("MSG_VOID_NOT_A_LINE").arg(entry.voidText));
            Beep();
            return;
        }
        voidLines(entry.firstLine, entry.lastLine, entry.lastLineText);
        return;
    case CItemEntryText::Item:
        enterCode(entry);
        return;
    }
}

void CPosSale::voidLines(int first, int last, const QString& lastText)
{
    if (m_bill.isEmpty()) {
        showStatus("MESS_ERROR_LINE_FIAL");
        Beep();
        return;
    }
    // Only the bill's lines are walked, however far the typed range reaches; what lies
    // beyond them is told once.
    const int firstOnBill = std::max(first, 1);
    const int lastOnBill = std::min(last, m_bill.count());
    for (int n = firstOnBill; n <= lastOnBill; ++n)
        VoidLine(n);
    // Said as it happened: a range of no line of the bill voided nothing.
    if (last > lastOnBill && firstOnBill > lastOnBill)
        m_output.ShowStatus(AppText("MSG_VOID_PAST_LAST").arg(lastText).arg(m_bill.count()));
    else if (last > lastOnBill)
        m_output.ShowStatus(
            AppText("MSG_VOIDED_PAST_LAST").arg(firstOnBill).arg(lastOnBill).arg(lastText).arg(m_bill.count()));
    else if (firstOnBill > lastOnBill)
        showStatus("MSG_NOTHING_VOIDED");
    else
        showStatus("MSG_LINE_VOIDED");
}

void CPosSale::enterCode(const CItemEntryText& entry)
{
    const CCompanyConfig& company = App().companyConfig;
    const CPosConfig& pos = App().posConfig;

    double typedQuantity = company.BeginQty;
    if (!entry.quantityText.trimmed().isEmpty() && !readQuantity(entry.quantityText, &typedQuantity))
        return;
    // The till's promotion setting sells one at a time: a quantity that reads is taken as
    // 1, and one other than 1 is said so rather than dropped.
    const bool soldAsOne = entry.onlyOne && typedQuantity != 1;
    if (entry.onlyOne)
        typedQuantity = 1;
    CSaleItem item;
    if (m_entryMode == kEntryBarcode && !entry.itemCode) {
        switch (ReadSaleBarcode(entry.code, &item)) {
        case BarcodeLookup::Unknown:
            ShowMessage(AppText("NOT_BARCODE"));
            return;
        case BarcodeLookup::Inactive:
            showStatus("MESS_ERROR_BARCODE_NOTVALID");
            Beep();
            return;
        case BarcodeLookup::Found:
            break;
        }
    }
    if (item.ItemCode.isEmpty())
        item.ItemCode = entry.code;
    if (!ReadSaleItem(&item)) {
        ShowMessage(AppText("MESS_ERROR_NOT_FIND_ITEMCODE"));
        Beep();
        Beep();
        return;
    }
    m_output.ShowItemPicture(SaleItemPicturePath(item));

    if (typedQuantity < 0) {
        showStatus("MESS_ERROR_POSFRM1_01");
        return;
    }
    const CBillNumber typed(typedQuantity, company.QtyPoint);
    const double quantity = typed.Value();
    m_output.ClearItemSounds();
    m_output.QueueItemWord(item.WaveFile);

    const double lineQuantity = quantity + QuantityOnBill(m_bill, item.ItemCode, item.UnitCode);
    if (!stockSuffices(item, lineQuantity))
        return;
    m_output.QueueItemAmountAndWord(quantity, item.UnitWaveFile);

    const CSalePrice price = priceFor(item, quantity);
    if (!priceTakes(item, quantity, price)) {
        m_output.ClearItemSounds();
        return;
    }
    // The typed number may fit while the line's quantity or amount does not: refused here,
    // not at the save.
    if (!FitsAmountColumns(lineQuantity) || !LineAmountFits(lineQuantity, price.Price)) {
        m_output.ClearItemSounds();
        ShowMessage(LineAmountMessage(QString(), entry.quantityText));
        Beep();
        return;
    }
    m_output.QueueItemAmount(price.Price * quantity);

    placeItem(item, entry.code, ShownLineCode(AppTillContext(), item, entry.code), typed, price, false);
    showStatus(soldAsOne ? "MESS_QTY_ONE_AT_A_TIME" : "MESS_KEY_IN");
}

bool CPosSale::priceTakes(const CSaleItem& item, double quantity, const CSalePrice& price)
{
    const CCompanyConfig& company = App().companyConfig;
    const QString quantityText = FormatNumber(quantity, kFreeDecimals, true);
    // A quantity the item's price tiers do not price is refused now, while the cashier still
    // has the item in hand (an item with no price list is priced by the cashier).
    if (price.Price == 0 && price.BelowEveryTier) {
        ShowMessage(AppText("MSG_ITEM_QTY_NO_PRICE").arg(item.ItemCode, quantityText));
        Beep();
        return false;
    }
    // A stored word that no longer reads would take nothing, or more than the line.
    if (const TypedDiscountWord word = ReadLineDiscountWord(price.Price, quantity, price.DiscountWord, company);
        !word.ok()) {
        ShowMessage(AppText("MSG_ITEM_DISCOUNT_WORD_REFUSED")
                        .arg(item.ItemCode, quantityText,
                             DiscountWordMessage(QString(), price.Price * quantity, word)));
        Beep();
        return false;
    }
    return true;
}

bool CPosSale::stockSuffices(const CSaleItem& item, double quantity)
{
    const CPosConfig& pos = App().posConfig;
    if (item.StockType == 1 || pos.CHECKSTOCK != 0 ||
        m_services.CheckStockForSale(item.ItemCode, pos.DefaultWH, item.ShelfCode, item.UnitCode, quantity))
        return true;
    ShowMessage(AppText("MESS_ERROR_STOCK_NOT_ENOUGE"));
    return false;
}

int CPosSale::placeItem(const CSaleItem& item, const QString& code, const QString& joinCode,
                        const CBillNumber& quantity, const CSalePrice& price, bool fromList)
{
    const CCompanyConfig& company = App().companyConfig;
    const CPosConfig& pos = App().posConfig;
    // A list's entry is priced by item and unit whatever PromoBarCode says, and its
    // numbers keep every decimal the amounts have.
    const auto priceOf = [&](double amount) { return fromList ? listPriceFor(item, amount) : priceFor(item, amount); };
    const int joinedPriceDecimals = fromList ? PriceWriteDecimals() : company.PricePoint;

    int row = pos.GroupItemStatus == 1 ? -1 : LineToJoin(m_bill, joinCode, item.UnitCode);
    if (row >= 0) {
        CPosBillLine line = m_bill.line(row);
        const double joinedQuantity = line.Quantity.Value() + quantity.Value();
        const CSalePrice again = priceOf(joinedQuantity);
        line.Quantity = CBillNumber(joinedQuantity, QuantityWriteDecimals());
        line.Price = CBillNumber(again.Price, joinedPriceDecimals);
        line.DISCOUNTM = again.DiscountWord;
        m_bill.SetLine(row, line);
    } else {
        CPosBillLine line = NewSaleLine(AppTillContext(), item, code, quantity, price);
        if (fromList) {
            line.Code = code;
            line.Price = CBillNumber(price.Price, PriceWriteDecimals());
            line.BarCode.clear();
            line.ShelfCode.clear();
            line.ModiPrice.clear();
        }
        row = m_bill.AppendLine(line);
    }

    if (pos.DisplayMode == 1) {
        m_output.WriteDisplay(QByteArray(1, '\x0c'));
        m_output.ShowDisplayLabelValue(0, item.ItemCode, FormatAmount(price.Price, company.PricePoint), 1);
    }
    LineAmount(row);
    return row;
}

CSalePrice CPosSale::priceFor(const CSaleItem& item, double quantity)
{
    return LookupItemPrice(AppTillContext(), item, quantity, m_workDate, m_bill.BillMember,
                           [this] { return m_services.CheckMember(); });
}

QString CPosSale::ChangeLinePrice(int lineNumber, double price, const QString& typed)
{
    const CCompanyConfig& company = App().companyConfig;
    if (App().posConfig.ChangePrice == 0) {
        showStatus("MESS_ERROR_NOT_CHANGEPRICE");
        Beep();
        return {};
    }
    if (m_bill.isEmpty()) {
        showStatus("MESS_ERROR_LINE_FIAL");
        Beep();
        return {};
    }
    if (lineNumber < 1 || lineNumber > m_bill.count())
        return {};
    if (price < 0) {
        showStatus("MESS_ERROR_PRICE_LITTLE_ZERO");
        Beep();
        return {};
    }
    const int row = lineNumber - 1;
    CPosBillLine line = m_bill.line(row);
    const qsizetype star = typed.indexOf(QLatin1Char('*'));
    const bool totalForm = star >= 0;
    const double quantity = line.Quantity.Value();
    // A new total spread over no quantity has no unit price: refused before anyone is
    // asked to approve it.
    if (totalForm && quantity == 0) {
        showStatus("MESS_ERROR_PRICE_QTY_ZERO");
        Beep();
        return {};
    }
    const int priceDecimals = PriceWriteDecimals();
    // The typed price as the price decimals show it.
    double unitPrice = AmountAsWritten(price, company.PricePoint);
    double wordTakes = 0;  // what the line's word takes, kept as ComputeLineAmount keeps it
    if (totalForm) {
        // The new total is what the line's discount word leaves of it: the price is worked
        // back through the word, read as strictly as the till takes it off the line.
        const bool perUnit = company.DiscountMethod != 0;
        const TypedDiscountWord before =
            perUnit ? ReadDiscountWordBefore(price / quantity, line.DISCOUNTM, company.PricePoint)
                    : ReadDiscountWordBefore(price, line.DISCOUNTM, company.AmountPoint);
        if (!before.ok()) {
            const QString why = before.status == TypedDiscountWord::AboveAmount
                                    ? AppText("MSG_DISCOUNT_TAKES_ALL").arg(before.step)
                                    : DiscountWordMessage(QString(), price, before);
            ShowMessage(AppText("MSG_PRICE_TOTAL_REFUSED").arg(typed.trimmed(), why));
            Beep();
            return {};
        }
        const double beforeWord = before.result.Left + before.result.Taken;
        wordTakes = before.result.Taken;
        unitPrice = XRound(perUnit ? beforeWord : beforeWord / quantity, priceDecimals);
    }
    // A new total of a line of negative quantity works back to a negative price.
    if (unitPrice < 0) {
        showStatus("MESS_ERROR_PRICE_LITTLE_ZERO");
        Beep();
        return {};
    }
    // A line is never priced at 0: a price of 0, or none, is said before anyone is asked to
    // approve a change that would change nothing.
    if (AmountsEqual(unitPrice, 0, priceDecimals)) {
        ShowMessage(AppText("MSG_PRICE_CHANGE_TO_ZERO").arg(typed.trimmed()));
        Beep();
        return {};
    }
    // A price worked back through a large percentage may pass what a line holds.
    if (!LineAmountFits(quantity, totalForm ? unitPrice : price)) {
        ShowMessage(LineAmountMessage(QString(), typed));
        Beep();
        return {};
    }
    QString approver;
    if (!m_services.ApprovePriceChange(&approver)) {
        showStatus("MESS_ERROR_NOT_CHANGEPRICE");
        Beep();
        return {};
    }

    line.Price = CBillNumber(unitPrice, priceDecimals);
    if (totalForm) {
        line.Total = CBillNumber(price, company.AmountPoint);
        line.DiscountAmount = CBillNumber(wordTakes, company.AmountPoint);
    }
    line.ModiPrice = QStringLiteral("1");
    line.User = approver;
    m_bill.SetLine(row, line);
    if (totalForm)
        RecalcTotals();
    else
        LineAmount(row);
    return approver;
}

void CPosSale::LineAmount(int row)
{
    if (row < 0 || row >= m_bill.count())
        return;
    CPosBillLine line = m_bill.line(row);
    ComputeLineAmount(&line);
    m_bill.SetLine(row, line);
    RecalcTotals();
}

void CPosSale::RecalcTotals()
{
    m_bill.RoundingDiff = 0;
    m_bill.SetTotals(ComputeBillTotals(m_bill.lines()));
    if (App().posConfig.DisplayMode == 1) {
        m_output.WriteDisplay(QByteArray(1, '\r'));
        m_output.ShowDisplayLabelValue(1, QStringLiteral("Total"),
                                       FormatAmount(m_bill.totals().Grand, App().companyConfig.AmountPoint), 1);
    }
}

void CPosSale::VoidLine(int lineNumber)
{
    if (lineNumber < 1)
        return;
    const int row = lineNumber - 1;
    if (row >= m_bill.count()) {
        showStatus("MESS_ERR_NUMBER_LANGHT");
        return;
    }
    CPosBillLine line = m_bill.line(row);
    line.Mark = QStringLiteral("C");
    line.P = QStringLiteral("C");
    m_bill.SetLine(row, line);
    RecalcTotals();
}
