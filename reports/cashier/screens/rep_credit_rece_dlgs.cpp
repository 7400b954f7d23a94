/*
 * One base dialog builds its frame from a CardReceiptKey, and five thin classes fix that key so
 * that each can be made from a parent alone.
 */
#include "reports/cashier/screens/rep_credit_rece_dlgs.h"

// The key is used for the frame and kept for Key(), so both name the same report.
CRepCreditReceDlg::CRepCreditReceDlg(CardReceiptKey key, QWidget* parent)
    : CRepRangeDialog(CardReceiptDialogFrame(key, CompanyEngine()), parent), m_key(key)
{
}

CRepCreditReceByDateDlg::CRepCreditReceByDateDlg(QWidget* parent) : CRepCreditReceDlg(CardReceiptKey::Date, parent) {}

CRepCreditReceByShiftDlg::CRepCreditReceByShiftDlg(QWidget* parent) : CRepCreditReceDlg(CardReceiptKey::Shift, parent)
{
}

CRepCreditReceByDeptDlg::CRepCreditReceByDeptDlg(QWidget* parent)
    : CRepCreditReceDlg(CardReceiptKey::Department, parent)
{
}

CRepCreditReceByCashierDlg::CRepCreditReceByCashierDlg(QWidget* parent)
    : CRepCreditReceDlg(CardReceiptKey::Cashier, parent)
{
}

CRepCreditReceByTypeDlg::CRepCreditReceByTypeDlg(QWidget* parent) : CRepCreditReceDlg(CardReceiptKey::CardType, parent)
{
}
