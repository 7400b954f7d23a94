/*
 * Builds a cashier's shift, stores it open and later closes it. The same shift value goes to both
 * calls: its number, cashier and machine are what the takings and totals are reckoned by. Sales
 * are saved between the two calls, because closing reads its figures from the data source. Closing
 * first hands in the takings, then reckons the totals afresh and writes them.
 */
#include "app/sample/sample_shift.h"

#include "backoffice/core/cashier_income.h"
#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "platform/core/running_number.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kShiftOpen = 0;

bool shiftRefused(const CTillContext& till, QString* error)
{
    if (error)
        *error = "cannot store a sample shift: " + till.Source.lastError();
    return false;
}

// The shift's cash and card takings handed in to the back office, as the cash-in form
// saves them; a shift that took no cash hands nothing in.
bool handInTakings(const CTillContext& till, const CClosingShift& shift, QString* error)
{
    const int point = till.Company.AmountPoint;
    const CShiftTotals taken = ComputeTotals(till.Source, shift, point, till.Company.QtyPoint);
    CCashierIncome income;
    income.DocDate = shift.DocDate;
    // The number is drawn for the shift's date, not today's, so it falls in the month of the
    // sales.
    income.DocNo = NextRunningNumber(till.Source, QStringLiteral("TRMCashierInc"), QStringLiteral("DocNo"),
                                     QStringLiteral("CIYYMM-####"), income.DocDate, till.Company.YearType);
    income.ShiftCode = shift.ShiftCode;
    income.CashierCode = shift.CashierCode;
    income.MachineNo = shift.MachineNo;
    income.MachineCode = shift.MachineCode;
    income.BeginAmount = shift.BeginAmount;
    income.CashAmount = taken.CashAmount;
    income.CreditAmount = taken.CreditAmount;
    // Ties the takings to the shift they came from.
    income.WorkNo = shift.DocNo;
    income.DeptCode = till.Pos.Department;
    // When the check refuses the income, nothing is saved and the result is still true, so the
    // shift can close. Only a failed save is an error.
    return CheckCashierIncome(income) != IncomeRefusal::None || SaveCashierIncome(till.Source, income, QString(), point) ||
           shiftRefused(till, error);
}

}  // namespace

CClosingShift SampleShiftRow(const CTillContext& till, const QString& docNo, const QDate& day, const QString& shiftCode,
                             double beginAmount)
{
    CClosingShift shift;
    shift.Loaded = true;
    shift.DocNo = docNo;
    shift.DocDate = day;
    // Cashier and machine come from the till's context, so the shift's sales should be made with
    // the same cashier and machine.
    shift.CashierCode = till.Cashier;
    shift.ShiftCode = shiftCode;
    shift.MachineNo = till.Pos.MachineNo;
    shift.MachineCode = till.Pos.MachineCode;
    shift.BeginAmount = beginAmount;
    return shift;
}

bool OpenSampleShift(const CTillContext& till, const CClosingShift& shift, QString* error)
{
    // Anything but exactly one inserted row counts as a refusal.
    return till.Source.Execute(QStringLiteral("INSERT INTO TRMCashierShift (BeginAmount, CashierCode, DocDate, DocNo,"
                                              " MachineNo, MachineCode, ShiftCode, ShiftStatus)"
                                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {shift.BeginAmount, shift.CashierCode, shift.DocDate, shift.DocNo, shift.MachineNo,
                                shift.MachineCode, shift.ShiftCode, kShiftOpen}) == 1 ||
           shiftRefused(till, error);
}

bool CloseSampleShift(const CTillContext& till, const CClosingShift& shift, QString* error)
{
    // Done first, so a failure here returns before any closing totals are written.
    if (!handInTakings(till, shift, error))
        return false;
    // Reckoned again from the data source now that the takings are stored, not carried over from
    // the hand-in.
    const CShiftTotals totals = ComputeTotals(till.Source, shift, till.Company.AmountPoint, till.Company.QtyPoint);
    return WriteShiftTotals(till.Source, shift, QString(), totals) || shiftRefused(till, error);
}
