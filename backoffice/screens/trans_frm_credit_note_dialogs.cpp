// The goods-return form's dialogs: a line's details, the note's document details and the
// refund. Each works on a copy that the form takes back only on OK.

#include "backoffice/core/goods_return_credit.h"
#include "backoffice/screens/dlg_refund_payment.h"
#include "backoffice/screens/dlg_return_doc_detail.h"
#include "backoffice/screens/dlg_return_line_detail.h"
#include "backoffice/screens/trans_frm_credit_note.h"
#include "backoffice/screens/trans_frm_credit_note_grid.h"
#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/amount_text.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"

// Edits one line through the dialog's own Values: the line is written only after OK, so Cancel
// leaves both the note and the grid as they were. The row number indexes m_note.Lines and the grid
// alike, so the two have to keep the same order.
void CTransFrmCreditNote::OnGridRowDetail(int row)
{
    // The range test comes first because the row is used unchecked as an index below. A row with a
    // blank item code has no details to open.
    if (row < 0 || row >= int(m_note.Lines.size()) || m_grid->GetData(kRetColItemCode, row).trimmed().isEmpty())
        return;
    // This reference stays in use while the dialog runs, so nothing may add or remove lines until
    // the values are written back.
    CGoodsReturnLine& line = m_note.Lines[size_t(row)];
    const CPosConfig& till = App().posConfig;
    CDlgReturnLineDetail dialog(this);
    CReturnLineDetail& values = dialog.Values;
    values.AllocateCode = line.AllocateCode;
    // BillQty travels under another name here: what the dialog holds as ReturnableQty goes back
    // into BillQty on OK.
    values.ReturnableQty = line.BillQty;
    values.Description = line.MyDescription;
    values.HomeAmount = line.HomeAmount;
    values.NetAmount = line.NetAmount;
    values.ProjectCode = line.ProjectCode;
    values.OppositeQty = line.OppositeQty;
    values.PosDocNo = line.PosDocNo;
    values.OppositeUnit = line.OppositeUnit;
    // The line goes back to the till's return warehouse and shelf unless the user says otherwise.
    values.ShelfCode = till.DefaultRetSH;
    values.WHCode = till.DefaultRetWH;
    values.ReturnCode = line.ReturnCode;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    line.AllocateCode = values.AllocateCode;
    line.BillQty = values.ReturnableQty;
    line.HomeAmount = values.HomeAmount;
    line.NetAmount = values.NetAmount;
    line.OppositeQty = values.OppositeQty;
    line.MyDescription = values.Description;
    line.ProjectCode = values.ProjectCode;
    line.PosDocNo = values.PosDocNo;
    line.OppositeUnit = values.OppositeUnit;
    line.WHCode = values.WHCode;
    line.ShelfCode = values.ShelfCode;
    line.ReturnCode = values.ReturnCode;
    // The grid still shows the values from before the dialog, so the row is filled again from the
    // changed line.
    showLine(row);
    Modified = true;
}

// Lends the note's header values and sums to the dialog and takes them back on OK. The sums are
// stored just as the dialog returns them; unlike ShowRefundDialog, nothing here calls
// RecalcTotals.
void CTransFrmCreditNote::ShowDocDetailDialog()
{
    // What the user has typed goes into the note first, otherwise the dialog would open on older
    // values.
    takeFields();
    // An empty result stops here, before the dialog opens. A discount of 0 is still a value and
    // goes on.
    const std::optional<double> discount = ReadTypedField(m_discount);
    if (!discount)
        return;
    CDlgReturnDocDetail dialog(this);
    CReturnDocDetail& values = dialog.Values;
    values.MyDescription = m_note.MyDescription;
    values.AllocateCode = m_note.AllocateCode;
    values.CurrencyCode = m_note.CurrencyCode;
    values.ExchangeRate = m_note.ExchangeRate;
    values.ProjectCode = m_note.ProjectCode;
    values.SumofBeforeTax = m_note.SumofBeforeTax;
    values.BillGroup = m_note.BillGroup;
    values.DiscountAmount = *discount;
    // The limit copies the line above, so it has to follow it: with 50 typed in the field, both
    // the discount and its limit start at 50.
    values.DiscountLimit = values.DiscountAmount;
    values.SumOfExceptTax = m_note.SumOfExceptTax;
    values.NetDebtAmount = m_note.NetDebtAmount;
    values.SumOldAmount = m_note.SumOldAmount;
    values.SaleCode = m_note.SaleCode;
    values.SumofDiffAmount = m_note.SumofDiffAmount;
    values.SumOfTaxAmount = m_note.SumOfTaxAmount;
    values.SumTrueAmount = m_note.SumTrueAmount;
    values.SumOfTotalTax = m_note.SumOfTotalTax;
    values.TaxRate = m_note.TaxRate;
    values.SumOfZeroTax = m_note.SumOfZeroTax;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // The dialog has no field for the allocation and project codes: they stay the note's.
    m_note.MyDescription = values.MyDescription;
    m_note.CurrencyCode = values.CurrencyCode;
    m_note.ExchangeRate = values.ExchangeRate;
    m_note.SumofBeforeTax = values.SumofBeforeTax;
    m_note.BillGroup = values.BillGroup;
    m_note.DiscountAmount = values.DiscountAmount;
    m_note.SumOfExceptTax = values.SumOfExceptTax;
    m_note.NetDebtAmount = values.NetDebtAmount;
    m_note.SumOldAmount = values.SumOldAmount;
    m_note.SaleCode = values.SaleCode;
    m_note.SumofDiffAmount = values.SumofDiffAmount;
    m_note.SumOfTaxAmount = values.SumOfTaxAmount;
    m_note.SumTrueAmount = values.SumTrueAmount;
    m_note.SumOfTotalTax = values.SumOfTotalTax;
    m_note.TaxRate = values.TaxRate;
    m_note.SumOfZeroTax = values.SumOfZeroTax;
    Modified = true;
}

// The typed discount and the new totals enter the note before the dialog opens, so they stay even
// after Cancel; only the refund and coupon values wait for OK. ConfirmSaveData also opens this
// dialog when the refund is missing or the coupon is taken, and still returns 0, so the user has
// to save again afterwards.
void CTransFrmCreditNote::ShowRefundDialog()
{
    takeFields();
    const std::optional<double> discount = ReadTypedField(m_discount);
    if (!discount)
        return;
    m_note.DiscountAmount = *discount;
    // Has to run before the values are copied, since the dialog's amounts come from the note's
    // totals and would otherwise belong to the earlier discount.
    RecalcTotals(m_note, CurrentGoodsReturnSettings());
    CDlgRefundPayment dialog(this);
    CReturnRefund& values = dialog.Values;
    values.NoteDate = m_docDate->GetDate();
    values.CouponNo = m_note.CouponNo;
    values.RefundType = m_note.RefundType;
    values.CouponType = m_note.CouponType;
    values.CouponCode = m_note.CouponCode;
    // The coupon amount starts from the current difference, not from the note's CouponAmount: with
    // a difference of 80 and an earlier coupon of 100, the dialog opens with 80.
    values.CouponAmount = m_note.SumofDiffAmount;
    values.DiscountLimit = m_note.DiscountAmount;
    values.NetAmount = m_note.SumofDiffAmount;
    values.PosDocNo = m_note.SourceBillNo;
    // This is the number the note is stored under, not the content of the number field;
    // GetUserLogDetail makes the same choice for a stored note.
    values.NoteDocNo = m_note.FormerDocNo;
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    m_note.CouponExpireDate = values.CouponExpireDate;
    m_note.CouponNo = values.CouponNo;
    m_note.CouponAmount = values.CouponAmount;
    m_note.RefundType = values.RefundType;
    m_note.CouponType = values.CouponType;
    m_note.CouponCode = values.CouponCode;
    Modified = true;
}
