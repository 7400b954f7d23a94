// Items chosen from the till's lists and quantities changed in the sale grid: the parts
// of CPosSale that the lists, the item search and the grid use.

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/typed_number.h"
#include "platform/core/message_service.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/item_entry_text.h"
#include "pos/core/pos_sale.h"
#include "pos/core/sale_item.h"
#include "pos/core/sale_line.h"
#include "pos/core/till_context.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"

void CPosSale::EnterItemCode(const QString& itemCode, const QString& quantityText)
{
    CItemEntryText entry;
    entry.kind = CItemEntryText::Item;
    entry.code = itemCode;
    entry.itemCode = true;
    // As a typed quantity: a till that sells one at a time takes it as 1.
    entry.quantityText =
        quantityText.isEmpty() || App().posConfig.PromotionType != 1 ? quantityText : QStringLiteral("1");
    enterCode(entry);
}

bool CPosSale::EnterFromItemList(const QString& itemCode)
{
    CSaleItem item;
    item.ItemCode = itemCode;
    return enterListItem(item, itemCode);
}

bool CPosSale::EnterFromBarcodeList(const QString& barcode, const QString& shelf)
{
    CSaleItem item;
    // The barcode's own item, unit and shelf (the list shows active barcodes only).
    ReadSaleBarcode(barcode, &item);
    if (item.ShelfCode.isEmpty())
        item.ShelfCode = shelf;
    return enterListItem(item, barcode);
}

bool CPosSale::enterListItem(const CSaleItem& chosen, const QString& code)
{
    const CCompanyConfig& company = App().companyConfig;
    CSaleItem item = chosen;
    if (item.ItemCode.isEmpty() || !ReadSaleItem(&item)) {
        ShowMessage(AppText("MESS_ERROR_NOT_FIND_ITEMCODE"));
        return false;
    }
    m_output.ShowItemPicture(SaleItemPicturePath(item));
    const double beginQty = company.BeginQty;
    if (beginQty < 0) {
        ShowMessage(AppText("MESS_ERROR_POSFRM1_01"));
        return false;
    }
    const CBillNumber quantity(beginQty, QuantityWriteDecimals());
    if (!stockSuffices(item, quantity.Value() + QuantityOnBill(m_bill, item.ItemCode, item.UnitCode)))
        return false;

    const CSalePrice price = listPriceFor(item, quantity.Value());
    if (!priceTakes(item, quantity.Value(), price))
        return false;
    // The lists add to the sound queue without emptying it.
    m_output.QueueItemWord(item.WaveFile);
    m_output.QueueItemAmountAndWord(quantity.Value(), item.UnitWaveFile);
    m_output.QueueItemAmount(price.Price * quantity.Value());
    placeItem(item, code, code, quantity, price, true);
    showStatus("MESS_KEY_IN");
    return true;
}

bool CPosSale::OnLineEdited(int row, const QString& quantityText)
{
    if (row < 0 || row >= m_bill.count())
        return false;
    CPosBillLine line = m_bill.line(row);
    if (line.Code.isEmpty())
        return false;
    double quantity = 0;
    if (!TakeTypedNumber(quantityText, QuantityWriteDecimals(), &quantity)) {
        m_bill.SetLine(row, line);  // the grid shows the line as it was
        return false;
    }
    CSaleItem item;
    item.ItemCode = line.ItemCode.isEmpty() ? line.Code : line.ItemCode;
    item.UnitCode = line.UnitCode;
    item.ShelfCode = line.ShelfCode;
    // A voided line, a line of no known item and a negative quantity keep the line as it
    // was; the grid shows it again.
    if (line.IsVoided() || !ReadSaleItem(&item) || quantity < 0) {
        if (quantity < 0)
            showStatus("MESS_ERROR_POSFRM1_01");
        m_bill.SetLine(row, line);
        return false;
    }
    if (!stockSuffices(item, quantity + QuantityOnBill(m_bill, item.ItemCode, item.UnitCode, row))) {
        line.Quantity = {};
        line.Price = {};
        m_bill.SetLine(row, line);
        // What payment reads follows the emptied line.
        LineAmount(row);
        return true;
    }
    const CSalePrice price = listPriceFor(item, quantity);
    CSalePrice priced = price;
    priced.DiscountWord = line.DISCOUNTM;
    if (!priceTakes(item, quantity, priced)) {
        m_bill.SetLine(row, line);
        return false;
    }
    if (!LineAmountFits(quantity, price.Price)) {
        ShowMessage(LineAmountMessage(QString(), quantityText));
        m_bill.SetLine(row, line);
        return false;
    }
    line.Quantity = CBillNumber(quantity, QuantityWriteDecimals());
    line.Price = CBillNumber(price.Price, PriceWriteDecimals());
    m_bill.SetLine(row, line);
    LineAmount(row);
    return true;
}

CSalePrice CPosSale::listPriceFor(const CSaleItem& item, double quantity)
{
    const CTillContext till = AppTillContext();
    return LookupSalePrice(TillPriceBook(till), ItemPriceQuery(till, item, quantity, m_workDate, m_bill.BillMember),
                           [this] { return m_services.CheckMember(); });
}
