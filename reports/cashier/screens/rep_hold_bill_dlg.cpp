#include "reports/cashier/screens/rep_hold_bill_dlg.h"

#include "reports/cashier/core/held_bill_report.h"

namespace {

ReportDialogFrame holdBillDialog()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("41800")};
    frame.baseTable = QStringLiteral("TRMHoldingBill");
    frame.query = HoldBillRangeQuery();
    // In the order of the statement's ranges. A drop-down delivers its first column: the
    // machines list their code first, which the machine range compares.
    frame.edits = {
        RangeEdit{RangeEditKind::Date},
        RangeEdit{RangeEditKind::Date},
        CodeTableRangeEdit("SELECT * FROM KXSale"),
        CodeTableRangeEdit("SELECT * FROM TRmShift"),
        CodeTableRangeEdit("SELECT * FROM KXSale"),
        CodeTableRangeEdit("SELECT * FROM TRmMachine", "MACHINE_CODE$Machine code,MachineCode,200^MACHINE_NO$Machine no.,MachineNo,100"),
    };
    // Shown cashiers first, then dates, expiry, salespeople, shifts and machines.
    frame.rowOrder = {kHoldRangeCashier,     kHoldRangeDate,  kHoldRangeExpiry,
                      kHoldRangeSalesperson, kHoldRangeShift, kHoldRangeMachine};
    frame.pictureFile = QLatin1String(kHoldBillPictureFile);
    return frame;
}

}  // namespace

CRepHoldBillDlg::CRepHoldBillDlg(QWidget* parent) : CRepRangeDialog(holdBillDialog(), parent) {}
