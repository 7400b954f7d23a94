#include "app/sample/sample_shift.h"

#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kShiftOpen = 0;

bool shiftRefused(const CTillContext& till, QString* error)
{
    if (error)
        *error = "cannot store a sample shift: " + till.Source.lastError();
    return false;
}

}  // namespace

CClosingShift SampleShiftRow(const CTillContext& till, const QString& docNo, const QDate& day, const QString& shiftCode,
                             double beginAmount)
{
    CClosingShift shift;
    shift.Loaded = true;
    shift.DocNo = docNo;
    shift.DocDate = day;
    shift.CashierCode = till.Cashier;
    shift.ShiftCode = shiftCode;
    shift.MachineNo = till.Pos.MachineNo;
    shift.MachineCode = till.Pos.MachineCode;
    shift.BeginAmount = beginAmount;
    return shift;
}

bool OpenSampleShift(const CTillContext& till, const CClosingShift& shift, QString* error)
{
    return till.Source.Execute(QStringLiteral("INSERT INTO TRMCashierShift (BeginAmount, CashierCode, DocDate, DocNo,"
                                              " MachineNo, MachineCode, ShiftCode, ShiftStatus)"
                                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {shift.BeginAmount, shift.CashierCode, shift.DocDate, shift.DocNo, shift.MachineNo,
                                shift.MachineCode, shift.ShiftCode, kShiftOpen}) == 1 ||
           shiftRefused(till, error);
}

bool CloseSampleShift(const CTillContext& till, const CClosingShift& shift, QString* error)
{
    const CShiftTotals totals = ComputeTotals(till.Source, shift, till.Company.AmountPoint, till.Company.QtyPoint);
    return WriteShiftTotals(till.Source, shift, QString(), totals) || shiftRefused(till, error);
}
