#pragma once
// Deleting and cancelling a saved goods return. Each runs inside the caller's one
// transaction (the form's record delete, the cancel dialog's mark): rows, stock requests,
// VAT, voucher, serials, lots and coupon, the points the note took and the sale's
// balance (its net less the returns still standing) go together or not at all. What is
// returnable of the sale and its IsCreditnote follow at once (sale_returns.h); its CnQty
// follows through the stock job.

#include <QString>

#include "backoffice/core/goods_return_save.h"

class CDocumentDetail;
class CZDataSource;

// The checks before a delete, in order: number, posted, confirmed, cancelled. The form
// asks its question only when they pass.
CGoodsReturnCheck ConfirmDeleteData(const CGoodsReturnNote& note);

// Deletes the note stored under FormerDocNo; refused when its return coupon was spent
// (CheckSpentCoupon). False, with error set, when a statement failed, the note is not there
// or it is refused: the caller rolls back.
bool DeleteGoodsReturn(CZDataSource& db, const CGoodsReturnNote& note, CDocumentDetail& detail,
                       const CGoodsReturnSettings& settings, QString* error = nullptr);

// A cancel is refused when the note's return coupon was spent (naming the bill that took
// it) or its voucher (Source 7) is confirmed.
CGoodsReturnCheck ConfirmCancelReturn(CZDataSource& db, const QString& docNo);

// The note's rows after its header was marked cancelled (AfterCancelDocument), refused when
// they are cancelled already (a second form opened before the first cancel) or the note's
// return coupon was spent: rows and
// link marked cancelled, balance 0, a request for each of ItemCodes, VAT and voucher
// cancelled, serials and lots removed, coupon voided, points given back and the sale's
// balance recomputed. False, with error set, when a statement failed.
bool CancelReturnRows(CZDataSource& db, const CGoodsReturnNote& note, CDocumentDetail& detail,
                      const CGoodsReturnSettings& settings, QString* error = nullptr);
