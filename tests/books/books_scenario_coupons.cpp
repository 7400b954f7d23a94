// The days of work's walk of a return coupon spent at the till: the note that gave it
// stands while the bill that took it does.

#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_coupon.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_save.h"
#include "books_scenario.h"

#include <cmath>
#include <optional>

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/coupon_checks.h"
#include "posting/core/document_detail.h"

namespace books {

namespace {

// The return coupon of the code as the till's coupon list (F4) offers it on the day: its
// value and number, or nothing when the list leaves it out.
std::optional<CouponEntry> offeredAtTill(CZDataSource& db, const QString& code, const QDate& day, double* value)
{
    CZRowset rows(&db);
    if (!OpenCouponsToPick(rows, day, kReturnCoupon))
        return std::nullopt;
    for (; !rows.IsEOF(); rows.FetchRow())
        if (rows.GetFieldValue(QStringLiteral("Code")).trimmed().compare(code, Qt::CaseInsensitive) == 0) {
            *value = rows.GetFieldValueDouble(QStringLiteral("CouponVal"), 2);
            return CouponEntry{kReturnCoupon, code, rows.GetFieldValue(QStringLiteral("StartNo")).trimmed(), {}, {}};
        }
    return std::nullopt;
}

}  // namespace

// A note of a bill of an earlier day refunded as a return coupon, as the refund dialog
// fills it; a bill at the till picks the coupon from the coupon list and pays with it.
// Then the note is neither cancelled nor deleted, by the checks and by the writes alike,
// each refusal naming that bill; saved again as it stands, its coupon stays spent and
// the till's list leaves it out.
bool BooksScenario::spendReturnCoupon(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus = 1 AND COALESCE(IsCreditnote, 0) = 0"
        " AND DocDate < ? AND DocNo NOT IN (SELECT InvoiceNo FROM KXCreditNoteSub WHERE InvoiceNo IS NOT NULL)"
        " ORDER BY DocNo DESC",
        {day});
    CGoodsReturnNote note;
    if (bills.isEmpty() || newReturnOf(bills.first(), day, note) <= 0)
        return true;
    takeOneUnit(note);
    const int yearType = m_app.companyConfig.YearType;
    note.RefundType = kRefundCoupon;
    note.CouponCode = NextReturnCouponCode(db, day, yearType);
    note.CouponNo = NextReturnCouponNo(db, day, yearType);
    note.CouponType = QStringLiteral("0");
    note.CouponExpireDate = ReturnCouponExpiry(day, m_app.posConfig.CnCouponDate);
    note.CouponAmount = note.SumofDiffAmount;
    if (!saveReturn(note, true, why))
        return false;
    const QString& code = note.CouponCode;

    double value = 0;
    const std::optional<CouponEntry> offered = offeredAtTill(db, code, day, &value);
    if (!offered)
        return failed(why, note.DocNo + QStringLiteral(": the till's coupon list does not offer its coupon ") + code);
    // The coupon dialog's own checks at its Save.
    if (!IsValidInMaster(&db, *offered, day) || IsAlreadyReceived(&db, *offered))
        return failed(why, code + QStringLiteral(": the till refuses the unused return coupon"));
    const std::unique_ptr<SavingTill> till = newTill(QDateTime(day, QTime(16, 40)), m_walkIn);
    for (int tries = 0; till->sale.bill().count() < 2 && tries < 20; ++tries)
        enterLine(*till, QStringLiteral("1"));
    if (till->sale.bill().totals().Grand <= 0)
        return failed(why, QStringLiteral("the till took no goods to pay with return coupon ") + code);
    till->payment.m_Coupons = {CCouponPayment(QString::number(kReturnCoupon), code, offered->number, QString(),
                                              QString(), 1, 0, value, 0)};
    till->payment.m_CouponAmount = value;
    // A coupon worth more than the bill takes it whole, with no change.
    const double due = till->sale.bill().totals().Grand - value;
    till->PayCash(due > 0 ? std::ceil(due / 100.0) * 100.0 : 0.0);
    if (!till->saver.FinishSale() || till->billNo.isEmpty())
        return failed(why, QStringLiteral("the till did not save the bill paid by return coupon: ") + till->status);
    const QString spender = till->billNo;
    if (offeredAtTill(db, code, day, &value))
        return failed(why, code + QStringLiteral(": still offered at the till once bill ") + spender + " took it");

    const QString refusal = GoodsReturnRefusalText({kReturnCouponSpent, spender});
    const CGoodsReturnCheck cancelCheck = ConfirmCancelReturn(db, note.DocNo);
    if (GoodsReturnRefusalText(cancelCheck) != refusal)
        return failed(why, note.DocNo + QStringLiteral(": its cancel is not refused for bill ") + spender);
    CGoodsReturnNote shown;
    if (!LoadGoodsReturn(db, note.DocNo, shown, m_returnSettings))
        return failed(why, QStringLiteral("cannot load goods return ") + note.DocNo);
    QString error;
    if (cancelAsTheForm(shown, &error) || error != refusal)
        return failed(why, note.DocNo + QStringLiteral(": cancelled, or refused otherwise, while bill ") + spender +
                               " holds its coupon: " + error);
    CDocumentDetail detail(&db);
    takeFormFormat(detail, note.DocNo);
    error.clear();
    const bool deleted =
        ConfirmDeleteData(shown).ok() &&
        inTransaction(
            db, [&](QString* failure) { return DeleteGoodsReturn(db, shown, detail, m_returnSettings, failure); },
            &error);
    if (deleted || error != refusal)
        return failed(why, note.DocNo + QStringLiteral(": deleted, or refused otherwise, while bill ") + spender +
                               " holds its coupon: " + error);

    CGoodsReturnNote again;
    if (!LoadGoodsReturn(db, note.DocNo, again, m_returnSettings))
        return failed(why, QStringLiteral("cannot load goods return ") + note.DocNo);
    if (!saveReturn(again, true, why))
        return false;
    if (IsValidInMaster(&db, *offered, day) || offeredAtTill(db, code, day, &value))
        return failed(why, note.DocNo + QStringLiteral(": saved again, its coupon spent by ") + spender +
                               " is unused again");
    return true;
}

}  // namespace books
