// Printing a goods return: the note through the program's document printing, its lines
// and variables from the note's print rules, and its return coupon from the coupon's own
// layout, offered after the note was printed (not previewed) and on request; a posted
// note also offers its voucher's GL slip, which the base form prints.

#include "backoffice/core/goods_return_print.h"
#include "backoffice/core/goods_return_print_coupon.h"
#include "backoffice/screens/trans_frm_credit_note.h"
#include "framework/core/app_context.h"
#include "framework/core/gl_slip_print.h"
#include "framework/forms/print_runner.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "platform/ui/running_edit.h"

void CTransFrmCreditNote::PrintDocument()
{
    // The voucher's slip is there to print once the note is posted.
    PrintSlipEnabled = !m_note.DocNo.isEmpty() && GlSlipLineCount(m_note.DocNo, PrintSource) > 0;
    PrintChoice = kPrintChoiceClosed;
    CMyEspeciallyFormView::PrintDocument();
    if (PrintChoice == kPrintChoicePrint)
        PrintReturnCoupon();
}

int CTransFrmCreditNote::OpenFormRowset(const QString& keyField, const QString& from, const QString& to)
{
    if (PrintMode != kPrintDocumentForm)
        return CMyEspeciallyFormView::OpenFormRowset(keyField, from, to);
    m_printFrom = from;
    m_printTo = to;
    PrintRowset->Close();
    return OpenReturnPrintRange(*PrintRowset, from, to) ? 1 : 0;
}

int CTransFrmCreditNote::MoveToRowOrder(int rowOrder)
{
    if (PrintMode != kPrintDocumentForm)
        return CMyEspeciallyFormView::MoveToRowOrder(rowOrder);
    PrintRowset->Close();
    return OpenReturnPrintNote(*PrintRowset, rowOrder, m_printFrom, m_printTo) ? 1 : 0;
}

int CTransFrmCreditNote::GetPrintDetailCount(int printMode, CZRowset* rowset)
{
    if (printMode != kPrintDocumentForm)
        return CMyEspeciallyFormView::GetPrintDetailCount(printMode, rowset);
    return rowset ? ReturnPrintDetailCount(rowset->GetFieldValue(QStringLiteral("DocNo"))) : 0;
}

int CTransFrmCreditNote::FillPrintTable(CKXTableItem* table, const QString& tableName)
{
    if (PrintMode != kPrintDocumentForm)
        return CMyEspeciallyFormView::FillPrintTable(table, tableName);
    return table ? FillReturnPrintTable(PrintRowset->GetFieldValue(QStringLiteral("DocNo")), *table, tableName) : 1;
}

bool CTransFrmCreditNote::GetCustomFormVariable(QString& name, bool lastPageOfDocument)
{
    if (PrintMode != kPrintDocumentForm)
        return CMyEspeciallyFormView::GetCustomFormVariable(name, lastPageOfDocument);
    return GetReturnFormVariable(*PrintRowset, printRefs(), name);
}

CReturnPrintRefs CTransFrmCreditNote::printRefs() const
{
    CReturnPrintRefs refs;
    refs.PosRefNo = ReturnPosRefNo(m_docNo->GetData().trimmed(), m_sourceNo->GetData().trimmed());
    refs.RefTaxNo = m_note.SourceNo;
    refs.SaleCode = m_note.SaleCode;
    return refs;
}

void CTransFrmCreditNote::PrintReturnCoupon()
{
    if (m_note.CouponCode.isEmpty() || !AskYesNo(AppText("MSG_CONFIRM_PRINT_COUPON")))
        return;
    CReturnCouponPrint coupon(App().MainDataSource, printRefs());
    QString why;
    if (!coupon.LoadLayout(App().GetFormFolder(), &why)) {
        ShowMessage(AppText(kMsgCannotLoadSlipForm) + QStringLiteral("\n") + why);
        return;
    }
    if (!coupon.OpenCoupon(m_note.CouponCode))
        return;
    CPrintJob job;
    job.pageCount = 1;
    job.title = FormTitle;
    job.printPages = [&coupon](QPagedPaintDevice& device, int fromPage, int toPage) {
        return coupon.PrintPages(device, fromPage, toPage);
    };
    if (PrintRunner().print(this, job, true) == PrintOutcome::Failed)
        ShowMessage(AppText(kMsgPrintFailed));
}
