#include "reports/sales/screens/rep_time_dlgs.h"

#include "reports/sales/core/bill_time_reports.h"

CRepTimeByArDlg::CRepTimeByArDlg(QWidget* parent) : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Ar), parent) {}

CRepTimeByBrandDlg::CRepTimeByBrandDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Brand), parent)
{
}

CRepTimeByCashierDlg::CRepTimeByCashierDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Cashier), parent)
{
}

CRepTimeByDepeartDlg::CRepTimeByDepeartDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Depeart), parent)
{
}

CRepTimeByGroupDlg::CRepTimeByGroupDlg(QWidget* parent)
    : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Group), parent)
{
}

CRepTimeByItemDlg::CRepTimeByItemDlg(QWidget* parent) : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Item), parent)
{
}

CRepTimeBySaleDlg::CRepTimeBySaleDlg(QWidget* parent) : CRepRangeDialog(BillTimeDialogFrame(BillTimeKey::Sale), parent)
{
}
