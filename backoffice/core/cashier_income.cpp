/*
 * Reads, checks, saves and deletes cash-in documents, keeping the cash booked on their shifts in
 * step. A correction first takes the stored cash back from the stored shift, then writes the row,
 * then books the new cash; a delete removes the row and takes its cash back. The database row, not
 * the form, says what to take back. Saving and deleting run several statements and open no
 * transaction here, so the caller must hold one around them and roll back when they return false.
 */
#include "backoffice/core/cashier_income.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/xhelpers.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"
#include "pos/core/shift_cash.h"
#include "pos/core/shift_state.h"

namespace {

const QLatin1String kIncomeTable("TRMCashierInc");

QString tillValue(const char* name)
{
    return XGetRegistryKey(QString::fromLatin1(name), QString::fromLatin1(kRegSettingsKey)).trimmed();
}

// The cash and shift of the stored cash-in, read under the write's lock (the row is locked
// on PostgreSQL; SQLite's writer holds the database): what the correction takes back is
// what the database holds, not what a form loaded earlier.
bool readStored(CZDataSource& db, const QString& docNo, int amountDecimals, double* cash, QString* workNo)
{
    // The fields are read below by position, counted from 1, so the column order here must stay as
    // it is.
    QString sql = QStringLiteral("SELECT CashAmount, WorkNo FROM TRMCashierInc WHERE DocNo = ?");
    if (db.engine() == DbEngine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    CZRowset row(&db);
    // An empty number means a document not yet stored and fails without a query. On failure the
    // outputs keep the caller's values.
    if (docNo.isEmpty() || !row.Open(sql, {docNo}) || row.IsEOF())
        return false;
    *cash = row.GetFieldValueDouble(1, amountDecimals);
    *workNo = row.GetFieldValue(2);
    return true;
}

// An empty storedDocNo inserts. Otherwise the row is found by the number it was stored under, so
// an income with a changed DocNo renumbers that row instead of adding a second one.
bool writeIncome(CZDataSource& db, const CCashierIncome& income, const QString& storedDocNo, int amountDecimals)
{
    CMakeSQLScript script;
    script.ClearFieldDataTemp();
    script.AddFieldForSave(QStringLiteral("DocNo"), income.DocNo, kFieldText);
    script.AddFieldForSave(QStringLiteral("DocDate"), income.DocDate.toString(Qt::ISODate), kFieldDate);
    script.AddFieldForSave(QStringLiteral("ShiftCode"), income.ShiftCode, kFieldText);
    script.AddFieldForSave(QStringLiteral("CashierCode"), income.CashierCode, kFieldText);
    script.AddFieldForSave(QStringLiteral("MyDescription"), income.MyDescription, kFieldText);
    script.AddFieldForSave(QStringLiteral("MachineNo"), income.MachineNo, kFieldText);
    script.AddFieldForSave(QStringLiteral("MachineCode"), income.MachineCode, kFieldText);
    script.AddFieldForSave(QStringLiteral("BeginAmount"), income.BeginAmount, amountDecimals);
    script.AddFieldForSave(QStringLiteral("CashAmount"), income.CashAmount, amountDecimals);
    script.AddFieldForSave(QStringLiteral("CreditAmount"), income.CreditAmount, amountDecimals);
    script.AddFieldForSave(QStringLiteral("CouponAmount"), income.CouponAmount, amountDecimals);
    script.AddFieldForSave(QStringLiteral("WorkNo"), income.WorkNo, kFieldText);
    script.AddFieldForSave(QStringLiteral("DeptCode"), income.DeptCode, kFieldText);
    if (storedDocNo.isEmpty())
        return script.InsertDB(db, kIncomeTable);
    // Exactly one row must change; zero means the stored document is gone, and the save fails.
    return script.UpdateDB(db, kIncomeTable, QStringLiteral("DocNo = ?"), {storedDocNo}) == 1;
}

}  // namespace

CIncomeTill LoadIncomeTill()
{
    CIncomeTill till;
    const CTillShift shift = TillOpenShift(App().MainDataSource);
    till.CashierCode = shift.cashierCode.trimmed();
    till.MachineCode = tillValue("MachineCode");
    till.MachineNo = tillValue("MachineNo");
    till.WorkNo = shift.docNo.trimmed();
    till.Department = tillValue("Department");
    // Without an open shift, ShiftCode and BeginAmount keep their defaults, while the machine and
    // department are filled in either way.
    if (shift.isOpen()) {
        till.ShiftCode = shift.shiftCode;
        till.BeginAmount = GetFieldByKey(QStringLiteral("TRMCashierShift"), QStringLiteral("DocNo"),
                                         QStringLiteral("BeginAmount"), shift.docNo);
    }
    return till;
}

// Reads by column name, so the query may order its columns freely but must supply each name used
// here.
CCashierIncome ReadCashierIncome(const CZRowset& row, int amountDecimals)
{
    CCashierIncome income;
    income.DocNo = row.GetFieldValue(QStringLiteral("DocNo"));
    income.DocDate = row.dateValue(QStringLiteral("DocDate"));
    income.ShiftCode = row.GetFieldValue(QStringLiteral("ShiftCode"));
    income.CashierCode = row.GetFieldValue(QStringLiteral("CashierCode"));
    income.MyDescription = row.GetFieldValue(QStringLiteral("MyDescription"));
    income.MachineNo = row.GetFieldValue(QStringLiteral("MachineNo"));
    income.MachineCode = row.GetFieldValue(QStringLiteral("MachineCode"));
    income.BeginAmount = row.GetFieldValueDouble(QStringLiteral("BeginAmount"), amountDecimals);
    income.CashAmount = row.GetFieldValueDouble(QStringLiteral("CashAmount"), amountDecimals);
    income.CreditAmount = row.GetFieldValueDouble(QStringLiteral("CreditAmount"), amountDecimals);
    income.CouponAmount = row.GetFieldValueDouble(QStringLiteral("CouponAmount"), amountDecimals);
    income.WorkNo = row.GetFieldValue(QStringLiteral("WorkNo"));
    income.DeptCode = row.GetFieldValue(QStringLiteral("DeptCode"));
    return income;
}

// Returns the first refusal found, in the order number, date, shift, cash. Blanks alone count as
// empty, and the cash test is written so that a NaN is refused along with zero and negative
// amounts.
IncomeRefusal CheckCashierIncome(const CCashierIncome& income)
{
    if (income.DocNo.trimmed().isEmpty())
        return IncomeRefusal::DocNo;
    if (!income.DocDate.isValid())
        return IncomeRefusal::DocDate;
    if (income.WorkNo.trimmed().isEmpty())
        return IncomeRefusal::WorkNo;
    // A cash-in always carries cash; card and coupon amounts may be 0.
    if (!(income.CashAmount > 0))
        return IncomeRefusal::CashAmount;
    return IncomeRefusal::None;
}

QString IncomeRefusalKey(IncomeRefusal refusal)
{
    switch (refusal) {
    case IncomeRefusal::DocNo:
        return QStringLiteral("MESS_OPENWORD_03");
    case IncomeRefusal::DocDate:
        return QStringLiteral("MESS_OPENWORD_04");
    case IncomeRefusal::WorkNo:
        return QStringLiteral("MSG_EMPTY_WORKNO");
    case IncomeRefusal::CashAmount:
        return QStringLiteral("MSG_CASHAMOUNT_EMPTY");
    case IncomeRefusal::None:
        break;
    }
    // Reached for None, which has no message; the key is then empty.
    return {};
}

// What the shift still has room for, plus the document's own stored cash when it stays on the same
// shift, since saving takes that back first. With room for 500 and 300 stored, the correction may
// go up to 800; moved to another shift, it gets only that shift's room.
double LargestCashHandIn(CZDataSource& db, const CCashierIncome& income, const QString& storedDocNo, int amountDecimals)
{
    double storedCash = 0;
    QString storedWorkNo;
    const bool sameShift = !storedDocNo.isEmpty() && readStored(db, storedDocNo, amountDecimals, &storedCash, &storedWorkNo) &&
                           storedWorkNo == income.WorkNo;
    return ShiftCashRoom(db, income.WorkNo, amountDecimals) + (sameShift ? storedCash : 0.0);
}

bool AdjustShiftCashInTill(CZDataSource& db, const QString& workNo, double amount)
{
    // Only while the shift is open: its close took off what had been handed in by then. The
    // update waits for a close in progress and then finds the row closed.
    const ShiftCashMove move = MoveShiftCashInTill(db, workNo, amount, true);
    // A document whose shift does not exist has no cash to adjust and still passes; any other
    // outcome than a completed move fails the caller.
    return move == ShiftCashMove::Moved || move == ShiftCashMove::NoShift;
}

// Correcting 300 to 450 on one shift books -300 and then +450, a net 150. If the shift changes
// too, the old one gets the -300 and the new one the +450.
bool SaveCashierIncome(CZDataSource& db, const CCashierIncome& income, const QString& storedDocNo, int amountDecimals)
{
    if (!storedDocNo.isEmpty()) {
        double storedCash = 0;
        QString storedWorkNo;
        // Both steps come before the write, because writeIncome overwrites the cash and shift they
        // depend on.
        if (!readStored(db, storedDocNo, amountDecimals, &storedCash, &storedWorkNo) ||
            !AdjustShiftCashInTill(db, storedWorkNo, -storedCash))
            return false;
    }
    return writeIncome(db, income, storedDocNo, amountDecimals) &&
           AdjustShiftCashInTill(db, income.WorkNo, income.CashAmount);
}

bool DeleteCashierIncome(CZDataSource& db, const QString& storedDocNo, int amountDecimals)
{
    double storedCash = 0;
    QString storedWorkNo;
    // The row is read first, as its amount and shift are lost once it is deleted. Requiring one
    // deleted row keeps the same cash from being taken back twice.
    return readStored(db, storedDocNo, amountDecimals, &storedCash, &storedWorkNo) &&
           db.Execute(QStringLiteral("DELETE FROM TRMCashierInc WHERE DocNo = ?"), {storedDocNo}) == 1 &&
           AdjustShiftCashInTill(db, storedWorkNo, -storedCash);
}
