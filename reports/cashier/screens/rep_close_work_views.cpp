/*
 * Three grouped views share one frame builder by ShiftCloseKind. The lambda makes a new dialog at
 * each call. The dialog sets its kind itself, so a view paired with another kind's dialog would
 * still compile.
 */
#include "reports/cashier/screens/rep_close_work_views.h"

#include "reports/cashier/core/shift_report.h"
#include "reports/cashier/screens/rep_close_work_dlgs.h"

CRepCloseWorkView::CRepCloseWorkView(QWidget* parent)
    : CRepGroupedView(
          ShiftCloseViewFrame(ShiftCloseKind::Money), [] { return std::make_unique<CRepCloseWorkDlg>(); }, parent)
{
}

CRepCloseWorkForSaleView::CRepCloseWorkForSaleView(QWidget* parent)
    : CRepGroupedView(
          ShiftCloseViewFrame(ShiftCloseKind::Sales), [] { return std::make_unique<CRepCloseWorkForSaleDlg>(); },
          parent)
{
}

CRepCloseWorkForJobView::CRepCloseWorkForJobView(QWidget* parent)
    : CRepGroupedView(
          ShiftCloseViewFrame(ShiftCloseKind::Work), [] { return std::make_unique<CRepCloseWorkForJobDlg>(); }, parent)
{
}
