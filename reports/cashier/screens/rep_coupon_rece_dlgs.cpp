/*
 * One base dialog builds its frame from a CouponReceiptKey, and five thin classes fix that key so
 * that each can be made from a parent alone.
 */
#include "reports/cashier/screens/rep_coupon_rece_dlgs.h"

// The same key picks the frame and is kept for Key(), so the two agree for the dialog's whole
// life.
CRepCouponReceDlg::CRepCouponReceDlg(CouponReceiptKey key, QWidget* parent)
    : CRepRangeDialog(CouponReceiptDialogFrame(key, CompanyEngine()), parent), m_key(key)
{
}

CRepCouponReceByDateDlg::CRepCouponReceByDateDlg(QWidget* parent) : CRepCouponReceDlg(CouponReceiptKey::Date, parent) {}

CRepCouponReceByShiftDlg::CRepCouponReceByShiftDlg(QWidget* parent) : CRepCouponReceDlg(CouponReceiptKey::Shift, parent)
{
}

CRepCouponReceByDeptDlg::CRepCouponReceByDeptDlg(QWidget* parent)
    : CRepCouponReceDlg(CouponReceiptKey::Department, parent)
{
}

CRepCouponReceByCashierDlg::CRepCouponReceByCashierDlg(QWidget* parent)
    : CRepCouponReceDlg(CouponReceiptKey::Cashier, parent)
{
}

CRepCouponReceByTypeDlg::CRepCouponReceByTypeDlg(QWidget* parent)
    : CRepCouponReceDlg(CouponReceiptKey::CouponType, parent)
{
}
