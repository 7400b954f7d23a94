/*
 * Builds the range dialogs of the hand-in reports: a subclass only passes its key, from which the
 * base gets the frame for the company's engine.
 */
#include "reports/cashier/screens/rep_income_dlgs.h"

CRepIncomeDlg::CRepIncomeDlg(IncomeKey key, QWidget* parent)
    : CRepRangeDialog(IncomeDialogFrame(key, CompanyEngine()), parent)
{
}

CRepIncomeByCashierDlg::CRepIncomeByCashierDlg(QWidget* parent) : CRepIncomeDlg(IncomeKey::Cashier, parent) {}

CRepIncomeByShiftDlg::CRepIncomeByShiftDlg(QWidget* parent) : CRepIncomeDlg(IncomeKey::Shift, parent) {}

CRepIncomeByDeptDlg::CRepIncomeByDeptDlg(QWidget* parent) : CRepIncomeDlg(IncomeKey::Department, parent) {}
