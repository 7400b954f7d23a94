// Posting a stock document by its type: the lines of the last posting are taken back,
// then the current ones posted (save); the current lines are taken back and deleted
// (delete); or the cancelled lines are taken back (cancel). One description per type,
// one routine for them all.

#include <map>

#include "platform/core/amount_text.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_document_lines.h"
#include "posting/stockjob/stock_job.h"

namespace {

// After a note's lines were taken back: when some quantity of the invoice is returnable
// again it is no longer marked credited, and when all of it is, its whole debt is open.
void clearInvoiceCredited(CZDataSource& db, const QString& invoiceNo)
{
    CZRowset sums(&db);
    if (!sums.Open(QStringLiteral("SELECT SUM(CNQty) AS SumCNQty, SUM(Qty) AS SumQty FROM KXARInvoiceSub "
                                  "WHERE DocNo = ?"),
                   {invoiceNo}) ||
        sums.IsEOF())
        return;
    const double credited = AmountFromText(sums.GetFieldValue(QStringLiteral("SumCNQty")), 5, false);
    const double sold = AmountFromText(sums.GetFieldValue(QStringLiteral("SumQty")), 5, false);
    sums.Close();
    if (credited <= 0)
        return;
    if (AmountsEqual(credited, sold, 5))
        db.Execute(QStringLiteral("UPDATE KXARInvoice SET IsCreditnote = 0, BILLBALANCE = NETDEBTAMOUNT "
                                  "WHERE DocNo = ?"),
                   {invoiceNo});
    else
        db.Execute(QStringLiteral("UPDATE KXARInvoice SET IsCreditnote = 0 WHERE DocNo = ?"), {invoiceNo});
}

}  // namespace

int CStockJob::PostSaleInvoice()
{
    return PostDocumentLines(*this, {QStringLiteral("KXARInvoiceSub"), &CStockJob::LinkSaleOrder});
}

int CStockJob::PostCreditNote()
{
    if (Mode != StockJobModeDelete)
        return PostDocumentLines(*this, {QStringLiteral("KXCreditNoteSub"), &CStockJob::LinkCreditedInvoice});
    // Deleting the note gives the invoice its quantities back; the invoice is then no
    // longer marked credited.
    CZRowset note(&DataSource());
    const QString invoiceNo =
        note.Open(QStringLiteral("SELECT InvoiceNo FROM KXCreditNoteSub WHERE DocNo = ?"), {DocNo}) && !note.IsEOF()
            ? note.GetFieldValue(QStringLiteral("InvoiceNo"))
            : QString();
    note.Close();
    PostDocumentLines(*this, {QStringLiteral("KXCreditNoteSub"), &CStockJob::LinkCreditedInvoice});
    clearInvoiceCredited(DataSource(), invoiceNo);
    return 1;
}

int CStockJob::PostDebitNote1() { return PostDocumentLines(*this, {QStringLiteral("KXDebitNoteSub1")}); }

int CStockJob::PostPurchaseInvoice()
{
    return PostDocumentLines(*this, {QStringLiteral("KXAPInvoiceSub"), &CStockJob::LinkPurchaseOrder});
}

int CStockJob::PostStockRefund()
{
    return PostDocumentLines(*this, {QStringLiteral("KXStkRefundSub"), &CStockJob::LinkRefundedInvoice});
}

int CStockJob::PostDebitNote2() { return PostDocumentLines(*this, {QStringLiteral("KXDebitNoteSub2")}); }
int CStockJob::PostStockBalance() { return PostDocumentLines(*this, {QStringLiteral("KXStkBalanceSub")}); }
int CStockJob::PostFinishGoods() { return PostDocumentLines(*this, {QStringLiteral("KXFinishGoodsSub")}); }
int CStockJob::PostStockIssue() { return PostDocumentLines(*this, {QStringLiteral("KXStkIssueSub")}); }
int CStockJob::PostIssueReturn() { return PostDocumentLines(*this, {QStringLiteral("KXStkIssRetSub")}); }
int CStockJob::PostStockAdjust() { return PostDocumentLines(*this, {QStringLiteral("KXStkAdjustSub")}); }

bool CStockJob::PostDocument()
{
    using Routine = int (CStockJob::*)();
    static const std::map<int, Routine> kRoutines{
        {StockJobSaleInvoice, &CStockJob::PostSaleInvoice},
        {StockJobStockReservation, &CStockJob::PostStockReservation},
        {StockJobSaleOrder, &CStockJob::PostSaleOrder},
        {StockJobCreditNote, &CStockJob::PostCreditNote},
        {StockJobDebitNote1, &CStockJob::PostDebitNote1},
        {StockJobPurchaseInvoice, &CStockJob::PostPurchaseInvoice},
        {StockJobStockRefund, &CStockJob::PostStockRefund},
        {StockJobDebitNote2, &CStockJob::PostDebitNote2},
        {StockJobPurchaseOrder, &CStockJob::PostPurchaseOrder},
        {StockJobStockBalance, &CStockJob::PostStockBalance},
        {StockJobFinishGoods, &CStockJob::PostFinishGoods},
        {StockJobStockIssue, &CStockJob::PostStockIssue},
        {StockJobIssueReturn, &CStockJob::PostIssueReturn},
        {StockJobStockTransfer, &CStockJob::PostStockTransfer},
        {StockJobStockAdjust, &CStockJob::PostStockAdjust},
    };
    const auto routine = kRoutines.find(JobType);
    if (routine == kRoutines.end())
        return true;
    CZDataSource& db = DataSource();
    if (db.inTransaction()) {
        (this->*routine->second)();
        return true;
    }
    // A failed statement or a stop half-way leaves the document as it was posted before.
    CZTransaction transaction(db);
    if (!transaction.StartTransaction())
        return false;
    (this->*routine->second)();
    if (StopFlag() != 0) {
        transaction.Abort();
        return false;
    }
    return transaction.Commit();
}
