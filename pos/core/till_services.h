#pragma once
// What item entry asks of the rest of the till: the stock check, a supervisor's approval
// of a price change, the item list and the member check. The till session answers them
// through the hooks of its operations (till_operations.h); tests script the answers.

#include <QString>

class CTillServices {
public:
    virtual ~CTillServices() = default;

    // Whether quantity (in the unit of the line; what the bill will hold of the item with
    // the new entry) may be sold from the warehouse and shelf.
    virtual bool CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf,
                                   const QString& unitCode, double quantity) = 0;
    // Asks a supervisor to approve a price change; true with the approver's code.
    virtual bool ApprovePriceChange(QString* approver) = 0;
    // Opens the item list to choose an item entered with the quantity text.
    virtual void BrowseItem(const QString& text, const QString& quantityText, const QString& mode) = 0;
    // Whether the bill's customer is a member valid on the work date.
    virtual bool CheckMember() = 0;
};
