/*
 * Three dialogs share one frame builder, and the ShiftCloseKind each passes is their only
 * difference. The class named ForJob goes with the kind Work.
 */
#include "reports/cashier/screens/rep_close_work_dlgs.h"

#include "reports/cashier/core/shift_report.h"

CRepCloseWorkDlg::CRepCloseWorkDlg(QWidget* parent)
    : CRepRangeDialog(ShiftCloseDialogFrame(ShiftCloseKind::Money), parent)
{
}

CRepCloseWorkForSaleDlg::CRepCloseWorkForSaleDlg(QWidget* parent)
    : CRepRangeDialog(ShiftCloseDialogFrame(ShiftCloseKind::Sales), parent)
{
}

CRepCloseWorkForJobDlg::CRepCloseWorkForJobDlg(QWidget* parent)
    : CRepRangeDialog(ShiftCloseDialogFrame(ShiftCloseKind::Work), parent)
{
}
