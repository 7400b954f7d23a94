#include "backoffice/core/goods_return_cancel.h"

#include "backoffice/core/goods_return_coupon.h"
#include "backoffice/core/goods_return_rows.h"
#include "platform/db/zoledb.h"
#include "posting/core/document_detail.h"
#include "posting/core/sale_returns.h"
#include "posting/stockjob/sale_locks.h"

namespace {

// The stored note of a delete or cancel; its number is the one it was loaded under. Its
// sale and then the note are locked first, in the order every writer of a sale takes them.
bool readRemovedNote(CZDataSource& db, const CGoodsReturnNote& note, CStoredReturn& stored, QString* error)
{
    const QString docNo = note.isNew() ? note.DocNo : note.FormerDocNo;
    if (!LockReturnAndItsSale(db, docNo))
        return ReturnFailed(error, db.lastError());
    bool found = false;
    if (!ReadStoredReturn(db, docNo, stored, &found))
        return ReturnFailed(error, db.lastError());
    return found || ReturnFailed(error, GoodsReturnRefusalText({kReturnNotStored, docNo}));
}

// What a delete and a cancel both undo before the note's rows go: the member's points, and
// the sale's credited lines are handed to the stock job again.
bool undoReturnEffects(CZDataSource& db, const CStoredReturn& stored, const CGoodsReturnSettings& settings,
                       QString* error)
{
    return (GiveBackReturnPoints(db, stored, settings) && ReopenCreditedLines(db, stored.DocNo)) ||
           ReturnFailed(error, db.lastError());
}

// Once the note no longer stands: the sale's balance from its net and the returns left, and
// the sale offered for returns again.
bool rebalanceSale(CZDataSource& db, const CStoredReturn& stored, const CGoodsReturnSettings& settings, QString* error)
{
    return stored.InvoiceNo.isEmpty() ||
           (RecomputeSaleBalance(db, stored.InvoiceNo, settings.AmountPoint) &&
            RefreshSaleReturnedMark(db, stored.InvoiceNo)) ||
           ReturnFailed(error, db.lastError());
}

// The cancel dialog marks the header before the rows follow, so a second cancel finds the
// header marked either way: the rows tell whether they were cancelled already.
bool rowsCancelledAlready(CZDataSource& db, const QString& docNo, bool* cancelled)
{
    CZRowset row(&db);
    if (!row.Open(QStringLiteral("SELECT COUNT(*) FROM KXInvCreditNote WHERE CreditNoteNo = ? AND IsCancel = 1"),
                  {docNo}))
        return false;
    *cancelled = !row.IsEOF() && row.GetFieldValueInt(1) > 0;
    return true;
}

CGoodsReturnNote storedCouponOf(const CStoredReturn& stored)
{
    CGoodsReturnNote note;
    note.FormerCouponCode = stored.CouponCode;
    return note;
}

}  // namespace

CGoodsReturnCheck ConfirmDeleteData(const CGoodsReturnNote& note)
{
    if (note.DocNo.trimmed().isEmpty())
        return {kReturnNoDocNo, {}};
    if (note.IsPostGL == 1)
        return {kReturnPostedGL, {}};
    if (note.IsConfirm == 1)
        return {kReturnConfirmed, {}};
    if (note.IsCancel == 1)
        return {kReturnCancelled, {}};
    return {};
}

bool DeleteGoodsReturn(CZDataSource& db, const CGoodsReturnNote& note, CDocumentDetail& detail,
                       const CGoodsReturnSettings& settings, QString* error)
{
    CStoredReturn stored;
    if (!readRemovedNote(db, note, stored, error))
        return false;
    // What the form showed may be older than what is stored.
    if (const CGoodsReturnCheck state = CheckStoredReturn(stored); !state.ok())
        return ReturnFailed(error, GoodsReturnRefusalText(state, true));
    if (const CGoodsReturnCheck coupon = CheckSpentCoupon(db, storedCouponOf(stored), true); !coupon.ok())
        return ReturnFailed(error, GoodsReturnRefusalText(coupon, true));
    const QString& docNo = stored.DocNo;
    if (!undoReturnEffects(db, stored, settings, error))
        return false;
    if (db.Execute(QStringLiteral("DELETE FROM KXCreditNote WHERE DocNo = ? AND IsPos = 1"), {docNo}) != 1 ||
        db.Execute(QStringLiteral("DELETE FROM KXInvCreditNote WHERE CreditNoteNo = ?"), {docNo}) < 0 ||
        db.Execute(QStringLiteral("DELETE FROM KXCreditNoteSub WHERE DocNo = ?"), {docNo}) < 0 ||
        db.Execute(QStringLiteral("DELETE FROM processdoc WHERE DocNo = ? AND DocType = ?"),
                   {docNo, kReturnProcessDoc}) < 0)
        return ReturnFailed(error, db.lastError());
    if (!rebalanceSale(db, stored, settings, error))
        return false;
    if (!QueueReturnItems(db, stored.ItemCodes, stored.DocDate, kStockCaseRemoved))
        return ReturnFailed(error, db.lastError());
    if (!detail.DeleteTaxLines(kReturnSaveFrom, docNo, kReturnSource) ||
        !detail.DeleteGLVoucher(docNo, kReturnSource) || !detail.DeleteSerialLines(kReturnSaveFrom, docNo) ||
        !detail.DeleteLotLines(kReturnSaveFrom, docNo))
        return ReturnFailed(error, detail.LastError);
    return WriteReturnCoupon(db, storedCouponOf(stored), kCouponDelete) || ReturnFailed(error, db.lastError());
}

CGoodsReturnCheck ConfirmCancelReturn(CZDataSource& db, const QString& docNo)
{
    CStoredReturn stored;
    bool found = false;
    if (!ReadStoredReturn(db, docNo, stored, &found))
        return {kReturnUnreadable, {}};
    if (const CGoodsReturnCheck coupon = CheckSpentCoupon(db, storedCouponOf(stored), true); !coupon.ok())
        return coupon;
    const double confirmed = FirstNumber(
        db,
        QStringLiteral("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ? AND Source = ? AND COALESCE(IsConfirm, 0) <> 0"),
        {docNo, kReturnSource});
    return confirmed > 0 ? CGoodsReturnCheck{kReturnVoucherConfirmed, {}} : CGoodsReturnCheck{};
}

bool CancelReturnRows(CZDataSource& db, const CGoodsReturnNote& note, CDocumentDetail& detail,
                      const CGoodsReturnSettings& settings, QString* error)
{
    CStoredReturn stored;
    if (!readRemovedNote(db, note, stored, error))
        return false;
    const QString& docNo = stored.DocNo;
    // Read inside the cancel's transaction: a second form opened before the first cancel
    // would give the points back and reverse the voucher again.
    bool cancelledAlready = false;
    if (!rowsCancelledAlready(db, docNo, &cancelledAlready))
        return ReturnFailed(error, db.lastError());
    if (cancelledAlready)
        return ReturnFailed(error, GoodsReturnRefusalText({kReturnCancelledAlready, {}}));
    if (const CGoodsReturnCheck coupon = CheckSpentCoupon(db, storedCouponOf(stored), true); !coupon.ok())
        return ReturnFailed(error, GoodsReturnRefusalText(coupon));
    if (!undoReturnEffects(db, stored, settings, error))
        return false;
    if (db.Execute(QStringLiteral("UPDATE KXCreditNote SET BillBalance = 0.0, IsCancel = 1 WHERE DocNo = ?"), {docNo}) <
            0 ||
        db.Execute(QStringLiteral("UPDATE KXCreditNoteSub SET IsCancel = 1 WHERE DocNo = ?"), {docNo}) < 0 ||
        db.Execute(QStringLiteral("UPDATE KXInvCreditNote SET IsCancel = 1 WHERE CreditNoteNo = ?"), {docNo}) < 0)
        return ReturnFailed(error, db.lastError());
    if (!rebalanceSale(db, stored, settings, error))
        return false;
    if (!QueueReturnItems(db, stored.ItemCodes, stored.DocDate, kStockCaseRemoved))
        return ReturnFailed(error, db.lastError());
    if (!detail.CancelTaxLines(kReturnSaveFrom, docNo, kReturnSource) ||
        !detail.CancelGLVoucher(docNo, kReturnSource) || !detail.DeleteSerialLines(kReturnSaveFrom, docNo) ||
        !detail.DeleteLotLines(kReturnSaveFrom, docNo))
        return ReturnFailed(error, detail.LastError);
    return WriteReturnCoupon(db, storedCouponOf(stored), kCouponVoid) || ReturnFailed(error, db.lastError());
}
