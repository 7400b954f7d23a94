#pragma once
// Saving a goods return, in two transactions.
//
// T1 (WriteGoodsReturn, inside the caller's transaction: the form's record save) writes
// everything that does not wait for the stock job: the header with GLStartPosting 0 and
// IsCompleteSave 1, the lines, the link to the sale, VAT, withholding-tax, serial and lot
// rows, the coupon, the stock requests and the processdoc row, the hand-keyed voucher, the
// sale's balance and the member's points. A failed statement fails the whole save: a new
// note leaves nothing, a saved note keeps its former version.
//
// After T1 is committed the stock job takes the note up and sets its GLStartPosting mark.
// PostReturnGL waits for the mark without blocking the window (the waiter pauses), then
// T2 posts the voucher and refreshes the sale's IsCreditnote. Without the mark nothing is
// posted: the note waits for the re-post command (32942).

#include <QString>

#include "backoffice/core/goods_return_note.h"
#include "posting/gl/gl_start_waiter.h"

class CDocumentDetail;
class CZDataSource;
struct CStoredReturn;

// Why a note may not be saved (or deleted); kReturnOk when it may.
enum GoodsReturnRefusal {
    kReturnOk = 0,
    kReturnPostedGL,          // the note is posted to the ledger
    kReturnConfirmed,         // the note is confirmed
    kReturnCancelled,         // the note is cancelled
    kReturnNoDocNo,           // no document number
    kReturnNoDate,            // no document date
    kReturnNoCustomer,        // no customer name, or the walk-in customer's
    kReturnNoAddress,         // no customer address
    kReturnNoRefund,          // the refund the till requires is not chosen: open the refund dialog
    kReturnCouponTaken,       // the coupon code belongs to another coupon
    kReturnLineNoUnit,        // a line (ItemCode) without unit
    kReturnLineNoShelf,       // without shelf
    kReturnLineNoWarehouse,   // without warehouse
    kReturnVoucherConfirmed,  // cancel: the note's voucher is confirmed
    kReturnQtyOver,           // a line (ItemCode) takes more than is left to return of its sale line
    kReturnUnreadable,        // the sale's earlier returns could not be read
    kReturnNothingTaken,      // no line takes anything back
    kReturnDiscountOver,      // the discount is above what is open of the sale's (ItemCode: that limit)
    kReturnCreditOutOfRange,  // the credit is below 0 or above the goods taken back (ItemCode: their value)
    kReturnCreditOverSale,    // with the other notes it credits more than the sale came to (ItemCode: what is left)
    kReturnSaleNotLive,       // the returned sale is not stored or is cancelled
    kReturnNotStored,         // the note is no longer stored
    kReturnCancelledAlready,  // cancel: the note's rows are cancelled already
    kReturnCouponSpent,       // the note's return coupon was spent (ItemCode: the bill that took it)
    kReturnFiguresUnsound,  // a figure does not stand on the note's goods, its voucher would not balance (ItemCode: its column)
    kReturnDiscountUnplaced,  // the discount cannot be placed among the goods' classes (ItemCode: the least, Most: the most)
};

struct CGoodsReturnCheck {
    GoodsReturnRefusal Refusal = kReturnOk;
    QString ItemCode;  // the line's item of a line refusal; the code of kReturnCouponTaken
    QString Most;      // the upper end of a range the refusal names
    bool ok() const { return Refusal == kReturnOk; }
};

// The message of a refusal in the user's language (empty for kReturnOk).
QString GoodsReturnRefusalText(const CGoodsReturnCheck& check, bool deleting = false);

// The first of the customer's name and address that the save demands and the note lacks, in
// the save's order (kReturnNoCustomer: none or the walk-in customer's; kReturnNoAddress);
// kReturnOk when both are there. A walk-in bill brings a note neither.
GoodsReturnRefusal MissingNameOrAddress(const CGoodsReturnNote& note);

// The checks before a save, in order (a line that takes something back, then the
// quantities last, CheckReturnableQty). On success the note's VAT row is set in detail
// (SetTaxLine; a stored note's stored row, read first when detail holds none) and its
// lines' item codes join ItemCodes.
CGoodsReturnCheck ConfirmSaveData(CZDataSource& db, CGoodsReturnNote& note, CDocumentDetail& detail,
                                  const CGoodsReturnSettings& settings);

// T1, inside the caller's open transaction (runs none of its own). The returned sale is
// locked first and the quantities are checked again under the lock, so that two notes
// saved at once cannot both take the same goods back; lines that take nothing back are
// left out of the note and not stored (DropUnreturnedLines); the sale's other notes are
// read again under the lock, so that the note's share of the sale's figures and its open
// discount are those of the notes committed (CheckReturnCredit refuses what exceeds them);
// the sale's balance and its returned-in-full mark follow all its live returns, and so do
// those of the sale a stored note is moved away from. docNo changes are followed: rows stored under
// FormerDocNo move to DocNo. On success FormerDocNo and
// FormerCouponCode become the saved ones and detail's VAT, withholding-tax, serial and lot
// lists are read back as stored. False, with error set, when a statement failed: the
// caller rolls back (and reloads the note to try again).
bool WriteGoodsReturn(CZDataSource& db, CGoodsReturnNote& note, CDocumentDetail& detail,
                      const CGoodsReturnSettings& settings, QString* error = nullptr);

// T1 in a transaction of its own with its user-log row, then the stock job is signalled.
// False when nothing was saved: the note and detail's lists are then as before.
bool SaveGoodsReturn(CZDataSource& db, CGoodsReturnNote& note, CDocumentDetail& detail,
                     const CGoodsReturnSettings& settings, QString* error = nullptr);

enum GoodsReturnPost {
    kReturnPosted,         // voucher written (or nothing to write: ManualGL), IsCreditnote refreshed
    kReturnNotMarked,      // the stock job did not mark the note in time: not posted
    kReturnWaitCancelled,  // the user cancelled the wait: not posted
    kReturnPostFailed,     // T2 failed and was rolled back: not posted
};
// How many looks the save's wait takes for the mark.
constexpr int kReturnMarkLooks = 30;

// After T1: waits for the note's GLStartPosting mark through waiter, then T2: the voucher
// (detail.GLEngine with Source 7, GLDocType 7, VoucherDocNo the former number) unless
// ManualGL, and the sale's IsCreditnote, in one transaction.
GoodsReturnPost PostReturnGL(CZDataSource& db, const CGoodsReturnNote& note, CDocumentDetail& detail,
                             CGLStartWaiter& waiter, int maxLooks = kReturnMarkLooks, QString* error = nullptr);

// The message of a post result (empty for kReturnPosted): a note left unposted is
// posted later by the re-post command.
QString GoodsReturnPostText(GoodsReturnPost result);

// Whether a stored note may still be changed, deleted or cancelled: kReturnPostedGL,
// kReturnConfirmed or kReturnCancelled by its stored flags.
CGoodsReturnCheck CheckStoredReturn(const CStoredReturn& stored);

// Whether the customer is a member (a MEMBERID) valid on date.
bool IsValidMember(CZDataSource& db, const QString& customerCode, const QDate& date);
