/*
 * Supplies the range dialogs of the tax-invoice reports and replaces the document-number look-up
 * for the abbreviated ones. The report value chosen at construction sets the dialog frame and is
 * kept in m_report, which later decides whether the look-up lists cancelled or valid bills and
 * which title it carries.
 */
#include "reports/profit/screens/rep_tax_invoice_dlg.h"

#include "framework/core/app_context.h"
#include "framework/forms/dlg_status_doc_list.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/ui/merge_edit.h"

CRepTaxInvoiceDlg::CRepTaxInvoiceDlg(QWidget* parent)
    : CRepRangeDialog(TaxInvoiceDialogFrame(TaxInvoiceReport::Full), parent)
{
}

CRepTaxSubInvoiceDlg::CRepTaxSubInvoiceDlg(QWidget* parent)
    : CRepTaxSubInvoiceDlg(TaxInvoiceReport::Abbreviated, parent)
{
}

// The abbreviated and the cancelled dialog both end up here, so m_report is set in one place and
// agrees with the frame.
CRepTaxSubInvoiceDlg::CRepTaxSubInvoiceDlg(TaxInvoiceReport report, QWidget* parent)
    : CRepRangeDialog(TaxInvoiceDialogFrame(report), parent), m_report(report)
{
}

// Other ranges go to the base look-up. For document numbers, a picked bill goes into the edit the
// user browsed from: the upper bound when to is true, otherwise the lower one.
void CRepTaxSubInvoiceDlg::OnBrowse(int range, bool to)
{
    if (range != kTaxRangeDocNo) {
        CRepRangeDialog::OnBrowse(range, to);
        return;
    }
    CKMergeEdit* edit = to ? ToEdit(range) : FromEdit(range);
    // The abbreviated bills this report can show: the cancelled ones for the cancelled report.
    const int cancelled = m_report == TaxInvoiceReport::CancelledAbbreviated ? 1 : 0;
    CZRowset rowset(&App().MainDataSource);
    // A failed query and an empty result are answered alike, with a message and the edit left as
    // it was.
    if (!rowset.Open(QStringLiteral("SELECT * FROM KXARInvoice WHERE IsCancel = ? AND PosStatus = 1"
                                    " ORDER BY DocDate, DocNo"),
                     QVariantList{cancelled}) ||
        rowset.IsEOF()) {
        ShowMessage(App().GetText(QStringLiteral("MESS_POSFRM1_03")));
        return;
    }
    // The record count fills the placeholder of the second text only; the report title is put in
    // front unchanged.
    const QString title = App().GetText(TaxInvoiceTitleKey(m_report)) +
                          App().GetText(QStringLiteral("LIST_TOTAL_RECORDS")).arg(rowset.GetRecordCount());
    const QList<ListColumn> columns = {{QStringLiteral("DocNo"), QStringLiteral("DocNo"), 100},
                                       {QStringLiteral("DocDate"), QStringLiteral("DocDate"), 100},
                                       {QStringLiteral("ArCode"), QStringLiteral("ArCode"), 100},
                                       {QStringLiteral("CustTypeCode"), QStringLiteral("CustTypeCode"), 250}};
    CDlgStatusDocList list;
    // Zero means nothing was picked, so the old number stays. Otherwise the number is read from
    // the rowset itself, which relies on the list leaving it on the chosen row.
    if (list.BrowseRowset(&rowset, columns, title) == 0)
        return;
    edit->SetData(rowset.GetFieldValue(QStringLiteral("DocNo")));
    edit->setFocus();
}

CRepTaxSubInvoiceCancelDlg::CRepTaxSubInvoiceCancelDlg(QWidget* parent)
    : CRepTaxSubInvoiceDlg(TaxInvoiceReport::CancelledAbbreviated, parent)
{
}
