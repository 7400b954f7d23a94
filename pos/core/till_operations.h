#pragma once
// Everything the till's command line, function keys and buttons can start, one hook per
// operation, and what item entry and saving ask of other parts of the till. The till
// session (till_session.h) fills the hooks of its own operations when it is made; the
// sale screen fills the ones that need its dialogs (payments, the lists, the held bills,
// the POS lock, the printed document, the shift close) on CTillSession::Operations().
// A code whose hook is empty does nothing; a refusing hook (the POS lock) answers no.

#include <QString>
#include <functional>

#include "pos/core/pos_lock.h"

struct CTillOperations {
    using Action = std::function<void()>;
    using TextAction = std::function<void(const QString& text)>;

    // Payments and the end of the sale.
    Action PayCash;     // "04", cash button
    Action PayCard;     // "05", card button
    Action PayCoupon;   // "06", coupon button
    Action OpenTender;  // "09", F9
    Action FinishSale;  // "07", F11: checks the bill is paid and saves it

    // Promotions. ProcessPromotions answers false while a free-goods reward still waits
    // for its goods.
    std::function<bool()> ProcessPromotions;  // F5, and before a payment
    Action ApplyPendingPromotions;            // Ctrl+F5
    TextAction EnterPromotionItem;            // "022+", and every entry while in promotion-item mode
    // The item list of promotion mode ("q*02*" there); the chosen item comes back to
    // EnterPromotionItem at price 0.
    std::function<void(const QString& priceText, const QString& quantityText, const QString& commandText)>
        BrowsePromotionItem;

    // Customers and salespeople.
    Action ShowMemberList;       // "#...", "03", F3, member button
    Action ShowSalespersonList;  // "01", F2, salesperson button
    TextAction SetMember;        // "**code", member card
    TextAction SetSalesperson;   // "...++code"
    Action OpenBillCustomer;     // "030", bill-customer button

    // Items.
    TextAction EnterItem;                        // anything else: barcode or item code with quantity, void, price
    Action EnterItemFromItemList;                // "?...", "02" and F4 with FindItemMode 0, item button
    Action EnterItemFromBarcodeList;             // "02" and F4 otherwise
    Action SearchAndEnterItems;                  // "021", Ctrl+F4
    Action ItemDetail;                           // "08", item-information button
    std::function<void(int mode)> SetEntryMode;  // F6 barcode (0), F7 item code (1)

    // The bill.
    Action NewBill;        // "00"
    Action HoldBill;       // "99", Ctrl+F8, hold button
    Action ShowHeldBills;  // "*99", F8, held-bills button

    // Devices and the shift.
    Action ReprintReceipt;  // F12
    Action CloseShift;      // "191", "EXIT", close-shift button

    // What item entry and saving ask (CTillServices and CSaleSaveHost of the session).
    // Without a hook the stock suffices, no price change is approved, no list opens, no
    // customer counts as a member and nothing is printed, checked or shown.
    std::function<bool(const QString& itemCode, const QString& warehouse, const QString& shelf, const QString& unitCode,
                       double quantity)>
        CheckStockForSale;                                      // the stock check of a sale line
    std::function<bool(TillApproval what, QString* approver)> Approve;  // the POS lock dialog
    std::function<void(const QString& text, const QString& quantityText, const QString& mode)>
        BrowseItem;  // the item list for a typed quantity
    std::function<bool()> CheckMember;  // the bill's customer is a valid member
    Action PrintDocument;               // the sale as a printed document
    Action CheckTillLimit;              // after a sale is stored
    // The change dialog once a sale is stored.
    std::function<void(double received, double change)> ShowChange;
};
