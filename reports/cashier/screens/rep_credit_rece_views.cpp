#include "reports/cashier/screens/rep_credit_rece_views.h"

#include "reports/cashier/screens/rep_credit_rece_dlgs.h"

namespace {

template <class Dialog>
CRepGroupedView::DialogMaker dialogOf()
{
    return [] { return std::make_unique<Dialog>(); };
}

}  // namespace

CRepCreditReceByDateView::CRepCreditReceByDateView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Date, dialogOf<CRepCreditReceByDateDlg>(), host, parent)
{
}

CRepCreditReceByShiftView::CRepCreditReceByShiftView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Shift, dialogOf<CRepCreditReceByShiftDlg>(), host, parent)
{
}

CRepCreditReceByDeptView::CRepCreditReceByDeptView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Department, dialogOf<CRepCreditReceByDeptDlg>(), host, parent)
{
}

CRepCreditReceByCashierView::CRepCreditReceByCashierView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::Cashier, dialogOf<CRepCreditReceByCashierDlg>(), host, parent)
{
}

CRepCreditReceByTypeView::CRepCreditReceByTypeView(const ViewHost& host, QWidget* parent)
    : CRepCreditReceView(CardReceiptKey::CardType, dialogOf<CRepCreditReceByTypeDlg>(), host, parent)
{
}
