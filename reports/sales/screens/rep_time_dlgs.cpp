/*
 * Each constructor hands the range dialog base the frame that BillTimeDialogFrame builds for one
 * BillTimeKey. No class adds widgets or behaviour of its own, so the key is all that tells these
 * dialogs apart.
 */
#include "reports/sales/screens/rep_time_dlgs.h"

#include "reports/sales/core/bill_time_reports.h"

// The frame is built anew for each dialog, from what CompanyEngine() returns at that moment.
CRepTimeByArDlg::CRepTimeByArDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Ar, CompanyEngine()), parent)
{
}

CRepTimeByBrandDlg::CRepTimeByBrandDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Brand, CompanyEngine()), parent)
{
}

CRepTimeByCashierDlg::CRepTimeByCashierDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Cashier, CompanyEngine()), parent)
{
}

CRepTimeByDepeartDlg::CRepTimeByDepeartDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Depeart, CompanyEngine()), parent)
{
}

CRepTimeByGroupDlg::CRepTimeByGroupDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Group, CompanyEngine()), parent)
{
}

CRepTimeByItemDlg::CRepTimeByItemDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Item, CompanyEngine()), parent)
{
}

CRepTimeBySaleDlg::CRepTimeBySaleDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Sale, CompanyEngine()), parent)
{
}
