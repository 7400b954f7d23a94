// The goods-return form's save, post, delete and cancel: the checks and the writes are the
// goods-return core's; the form runs them in its record transaction and says what happened.

#include <QPlainTextEdit>

#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_save.h"
#include "backoffice/screens/trans_frm_credit_note.h"
#include "framework/core/app_context.h"
#include "framework/core/stock_queue_signal.h"
#include "platform/core/message_service.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/sale_locks.h"

namespace {

// The field a refusal sends the user back to.
bool refusedOnDocNo(GoodsReturnRefusal refusal)
{
    return refusal == kReturnPostedGL || refusal == kReturnConfirmed || refusal == kReturnCancelled ||
           refusal == kReturnNoDocNo;
}

}  // namespace

int CTransFrmCreditNote::ConfirmSaveData()
{
    takeFields();
    // The offered number may have been taken since, here or on another machine.
    if (m_note.isNew() && m_docNo->IsDuplicate()) {
        ShowMessage(AppText("MSG_DOCNO_USED"));
        m_docNo->setFocus();
        return 0;
    }
    const CGoodsReturnCheck check =
        ::ConfirmSaveData(App().MainDataSource, m_note, *this, CurrentGoodsReturnSettings());
    if (check.ok())
        return 1;
    ShowMessage(GoodsReturnRefusalText(check));
    if (refusedOnDocNo(check.Refusal))
        m_docNo->setFocus();
    else if (check.Refusal == kReturnNoDate)
        m_docDate->setFocus();
    else if (QWidget* field = nameOrAddressField(check.Refusal))
        field->setFocus();
    else if (check.Refusal == kReturnNoRefund || check.Refusal == kReturnCouponTaken)
        ShowRefundDialog();
    else if (check.Refusal == kReturnNothingTaken)
        m_grid->setFocus();
    else if (check.Refusal == kReturnDiscountOver || check.Refusal == kReturnCreditOutOfRange ||
             check.Refusal == kReturnCreditOverSale)
        m_discount->setFocus();
    return 0;
}

bool CTransFrmCreditNote::OnSaveData()
{
    // The shown note changes only once the save is committed.
    m_saving = m_note;
    LastError.clear();
    return WriteGoodsReturn(App().MainDataSource, m_saving, *this, CurrentGoodsReturnSettings(), &LastError);
}

std::function<void()> CTransFrmCreditNote::KeepRecordState()
{
    return [this, base = CMyEspeciallyFormView::KeepRecordState(), note = m_note, saving = m_saving] {
        base();
        m_note = note;
        m_saving = saving;
    };
}

void CTransFrmCreditNote::OnSaveCommitted()
{
    m_note = m_saving;
    // The lines that took nothing back were left out of the save.
    showLines();
    m_docNo->SetDuplicate(false);
    SignalStockQueued();
    PostGL();
    ShowDocStatus(m_note.IsConfirm, m_note.IsCancel, 1.0);
}

bool CTransFrmCreditNote::PostGL()
{
    CGLStartSleepWaiter sleeper;
    CGLStartWaiter* waiter = m_waiter ? m_waiter : InstalledGLStartWaiter();
    const GoodsReturnPost result =
        PostReturnGL(App().MainDataSource, m_note, *this, waiter ? *waiter : sleeper, kReturnMarkLooks, &LastError);
    if (result == kReturnPosted)
        return true;
    // A voucher refused by the posting says why, e.g. the sides that differ and by how much.
    const bool withReason = result == kReturnPostFailed && !LastError.isEmpty();
    ShowMessage(GoodsReturnPostText(result) + (withReason ? QLatin1Char('\n') + LastError : QString()));
    return false;
}

int CTransFrmCreditNote::ConfirmDeleteData()
{
    takeFields();
    const CGoodsReturnCheck check = ::ConfirmDeleteData(m_note);
    if (!check.ok()) {
        ShowMessage(GoodsReturnRefusalText(check, true));
        m_docNo->setFocus();
        return 0;
    }
    return CMyEspeciallyFormView::ConfirmDeleteData();
}

bool CTransFrmCreditNote::OnDeleteData()
{
    LastError.clear();
    return DeleteGoodsReturn(App().MainDataSource, m_note, *this, CurrentGoodsReturnSettings(), &LastError);
}

bool CTransFrmCreditNote::CancelReturn(const QString& table, const QString& docNo)
{
    CZDataSource& db = App().MainDataSource;
    const CGoodsReturnCheck check = ConfirmCancelReturn(db, docNo);
    if (!check.ok()) {
        ShowMessage(GoodsReturnRefusalText(check));
        return false;
    }
    // The rows cancelled are those stored under the number, whatever the form shows.
    m_saving = CGoodsReturnNote();
    LoadGoodsReturn(db, docNo, m_saving, CurrentGoodsReturnSettings());
    return CancelDocument(table, docNo);
}

bool CTransFrmCreditNote::BeforeCancelDocument(const QString& docNo)
{
    return LockReturnAndItsSale(App().MainDataSource, docNo);
}

bool CTransFrmCreditNote::AfterCancelDocument(const QString&)
{
    return CancelReturnRows(App().MainDataSource, m_saving, *this, CurrentGoodsReturnSettings(), &LastError);
}

void CTransFrmCreditNote::GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount)
{
    docDate = m_docDate->GetData();
    // A delete records the number it removed.
    docNo = m_note.isNew() ? m_docNo->GetData().trimmed() : m_note.FormerDocNo;
    detailCount = int(m_note.Lines.size());
}
