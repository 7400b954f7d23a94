/*
 * Each class ties a card receipts key to the dialog class of the same report and passes the host
 * on for the clicks. The shared view holds the behaviour.
 */
#include "reports/cashier/screens/rep_credit_rece_views.h"

#include "reports/cashier/screens/rep_credit_rece_dlgs.h"

// The maker takes no key, because the dialog class fixes its own. A new report therefore needs the
// same key in two places, here and in its dialog's constructor.
CRepCreditReceByDateView::CRepCreditReceByDateView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Date, DialogMakerOf<CRepCreditReceByDateDlg>(), host, parent)
{
}

CRepCreditReceByShiftView::CRepCreditReceByShiftView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Shift, DialogMakerOf<CRepCreditReceByShiftDlg>(), host, parent)
{
}

CRepCreditReceByDeptView::CRepCreditReceByDeptView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Department, DialogMakerOf<CRepCreditReceByDeptDlg>(), host, parent)
{
}

CRepCreditReceByCashierView::CRepCreditReceByCashierView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Cashier, DialogMakerOf<CRepCreditReceByCashierDlg>(), host, parent)
{
}

CRepCreditReceByTypeView::CRepCreditReceByTypeView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::CardType, DialogMakerOf<CRepCreditReceByTypeDlg>(), host, parent)
{
}
