/*
 * Describes the parameter dialog as a ReportDialogFrame and hands it to CRepRangeDialog; the class
 * adds nothing of its own beyond that frame.
 */
#include "reports/cashier/screens/rep_cashier_by_date_dlg.h"

#include "reports/cashier/core/cashier_daily_collection.h"

namespace {

// An empty column list is the default; only the machines pass one, which puts MACHINE_CODE ahead
// of MACHINE_NO.
RangeEdit codeTable(const char* select, const char* columns = "")
{
    RangeEdit edit{RangeEditKind::CodeTable};
    edit.codeTableSql = QLatin1String(select);
    edit.columns = QLatin1String(columns);
    return edit;
}

ReportDialogFrame cashierByDateDialog()
{
    ReportDialogFrame frame;
    frame.title = {ReportTitle::Form::Key, QStringLiteral("REPORT_CASHIER_BYDATE")};
    frame.baseTable = QStringLiteral("KXARInvoice");
    // The edits below pair with this query by position. KXSale therefore appears twice, for the
    // cashiers (second) and the salespeople (fourth).
    frame.query = CashierByDateRangeQuery();
    // In the order of the statement's ranges.
    frame.edits = {
        RangeEdit{RangeEditKind::Date},
        codeTable("SELECT * FROM KXSale"),
        codeTable("SELECT * FROM TRmShift"),
        codeTable("SELECT * FROM KXSale"),
        codeTable("SELECT * FROM TRmMachine", "MACHINE_CODE$Machine code,MachineCode,200^MACHINE_NO$Machine no.,MachineNo,100"),
        codeTable("SELECT * FROM KXDepartment"),
    };
    frame.pictureFile = QLatin1String(kCashierByDatePictureFile);
    return frame;
}

}  // namespace

CRepCashierByDateDlg::CRepCashierByDateDlg(QWidget* parent) : CRepRangeDialog(cashierByDateDialog(), parent) {}
