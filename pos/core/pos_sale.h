#pragma once
// One bill at the till, without a window: item entry from the command line, price
// changes, voids, line amounts and totals. The till session owns one and hands it every
// text that is not a command; the sale screen shows its bill. What the logic shows goes
// through CTillOutput, and what it needs of other parts of the till through CTillServices.

#include <QDate>
#include <QString>

#include "pos/core/pos_bill.h"
#include "masters/prices/core/sale_price.h"

class CTillOutput;
class CTillServices;
struct CItemEntryText;
struct CSaleItem;

class CPosSale {
public:
    // Entry modes: how a typed code without the item-code marker is looked up.
    static constexpr int kEntryBarcode = 0;
    static constexpr int kEntryItemCode = 1;

    CPosSale(CTillOutput& output, CTillServices& services);
    CPosSale(const CPosSale&) = delete;
    CPosSale& operator=(const CPosSale&) = delete;

    CPosBill& bill() { return m_bill; }
    const CPosBill& bill() const { return m_bill; }

    int EntryMode() const { return m_entryMode; }
    void SetEntryMode(int mode) { m_entryMode = mode; }
    // The work date the prices are looked up for; today until the session sets it.
    QDate WorkDate() const { return m_workDate; }
    void SetWorkDate(const QDate& date) { m_workDate = date; }

    // A typed or scanned text that is not a command (trimmed and lower-cased): an item
    // with its quantity, a void or a price change. A refused entry leaves the bill as it was.
    void EnterItem(const QString& text);

    // Changes the unit price of line lineNumber (from 1) after a supervisor approved it.
    // When text (the part typed after "/") holds "*", the number before it is the line's
    // new total and the unit price is worked out from it. Answers the approver's code,
    // empty when the change was refused.
    QString ChangeLinePrice(int lineNumber, double price, const QString& text);

    // Recomputes the amount of the line at row, then the totals.
    void LineAmount(int row);
    // Recomputes the totals from the lines and shows them on the customer display.
    void RecalcTotals();
    // Voids line lineNumber (from 1): it stays on the bill and counts nowhere.
    void VoidLine(int lineNumber);

    // ---- items chosen from lists and lines changed in the grid (list_item_entry.cpp) ----

    // An item chosen by its code (the item list of a typed quantity, the item search):
    // entered as the command line enters an item code with the quantity text (empty: the
    // default quantity). The code is taken as it stands, whatever marks it holds.
    void EnterItemCode(const QString& itemCode, const QString& quantityText);
    // The choice of the item list (by item code) or of the barcode list (a barcode with
    // the shelf it was listed with): BeginQty of the item, priced by item and unit, joined
    // to the line of the same code and unit. The stock is checked first: a shortage, or
    // a negative BeginQty, leaves the bill as it was. True when the bill changed.
    bool EnterFromItemList(const QString& itemCode);
    bool EnterFromBarcodeList(const QString& barcode, const QString& shelf);
    // The cashier typed a new quantity into the grid's cell of the line at row: the stock
    // is checked for it and the line priced again, keeping its discount word. A shortage
    // empties the line's quantity, price and total, and the totals follow. True when the
    // bill changed.
    bool OnLineEdited(int row, const QString& quantityText);

private:
    void enterCode(const CItemEntryText& entry);
    // Voids the lines first..last that the bill has; lastText is the last number as typed,
    // named when it lies past the bill.
    void voidLines(int first, int last, const QString& lastText);
    CSalePrice priceFor(const CSaleItem& item, double quantity);
    CSalePrice listPriceFor(const CSaleItem& item, double quantity);
    int placeItem(const CSaleItem& item, const QString& code, const QString& joinCode, const CBillNumber& quantity,
                  const CSalePrice& price, bool fromList);
    bool enterListItem(const CSaleItem& item, const QString& code);
    bool stockSuffices(const CSaleItem& item, double quantity);
    // Whether the price found for quantity of the item may go on the bill: its price tiers
    // price the quantity and its discount word reads (ReadLineDiscountWord); otherwise a
    // message names the item and the quantity.
    bool priceTakes(const CSaleItem& item, double quantity, const CSalePrice& price);
    void showStatus(const char* key);

    CTillOutput& m_output;
    CTillServices& m_services;
    CPosBill m_bill;
    int m_entryMode = kEntryBarcode;
    QDate m_workDate;
};
