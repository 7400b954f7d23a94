#include "pos/core/close_shift.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "pos/core/shift_state.h"
#include "framework/core/till_ports.h"

namespace {

constexpr int kShiftOpen = 0;
constexpr int kShiftClosed = 1;

// A bill stored before bills carried their shift's number: WorkNo NULL or empty. Written
// as two tests rather than COALESCE so that both can use the WorkNo index: where such bills
// are few the engine finds them there, instead of reading every line of the day.
const QLatin1String kWithoutShiftNo("(KXArInvoice.WorkNo IS NULL OR KXArInvoice.WorkNo = '')");

// The bills of a shift: those carrying its number, and those stored without one that
// match its cashier, shift code, machine and date. Each branch has an index of its own,
// so the two read no more than the bills of that till's day.
QString shiftBills(const QString& columns)
{
    return QStringLiteral(
               "SELECT %1 FROM KXArInvoice WHERE WorkNo = ? AND PosStatus IN (1, 2, 3)"
               " UNION ALL SELECT %1 FROM KXArInvoice WHERE %2"
               " AND PosStatus IN (1, 2, 3) AND CashierCode = ? AND ShiftCode = ? AND MachineNo = ?"
               " AND DocDate = ?")
        .arg(columns, kWithoutShiftNo);
}

const QString& totalsSql()
{
    static const QString sql =
        QStringLiteral(
            "SELECT MIN(DocNo) AS StartDocNo, MAX(DocNo) AS StopDocNo,"
            " COUNT(CASE WHEN IsCancel <> 1 THEN DocNo END) AS SaleCount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN SumCashAmount END) AS sCashAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN ChangeAmount END) AS sChangeAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN SumCreditAmount END) AS sCreditAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN SumChqAmount END) AS sChqAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN SumOfItemAmount END) AS sSumOfItemAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN TaxAmount END) AS sSumOfTaxAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN ExceptTaxAmount END) AS sExceptTaxAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN ZeroTaxAmount END) AS sZeroTaxAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN DiscountAmount END) AS sDiscountAmount,"
            " SUM(CASE WHEN IsCancel <> 1 THEN HomeAmount END) AS sTotalAmount,"
            " COUNT(CASE WHEN IsCancel <> 1 AND PosStatus IN (1, 3) AND SumCashAmount <> 0"
            " AND SumChqAmount = 0 AND SumCreditAmount = 0 AND SumBankAmount = 0 AND CoupongAmount = 0"
            " THEN DocNo END) AS CashPayCount,"
            " COUNT(CASE WHEN IsCancel <> 1 AND DiscountAmount <> 0 THEN DocNo END) AS DisCount"
            " FROM (") +
        shiftBills(QStringLiteral("DocNo, IsCancel, PosStatus, SumCashAmount, ChangeAmount, SumCreditAmount,"
                                  " SumChqAmount, SumOfItemAmount, TaxAmount, ExceptTaxAmount, ZeroTaxAmount,"
                                  " DiscountAmount, HomeAmount, SumBankAmount, CoupongAmount")) +
        QStringLiteral(") bills");
    return sql;
}

// The quantity sold: lines of the till's own bills (PosStatus 1 or 3), voided bills left
// out. A bill without a shift number matches by its lines' cashier, shift, machine and
// date. Two statements rather than one UNION ALL: each is small enough that PostgreSQL
// plans it without parallel workers, whose start alone costs more than the reading.
const QString& quantityByShiftNoSql()
{
    static const QString sql = QStringLiteral(
        "SELECT SUM(KXArInvoiceSub.Qty) AS sItemQty FROM KXArInvoice, KXArInvoiceSub"
        " WHERE KXArInvoice.DocNo = KXArInvoiceSub.DocNo AND KXArInvoice.WorkNo = ? AND KXArInvoice.IsCancel <> 1"
        " AND KXArInvoiceSub.PosStatus IN (1, 3)");
    return sql;
}

const QString& quantityWithoutShiftNoSql()
{
    static const QString sql =
        QStringLiteral(
            "SELECT SUM(KXArInvoiceSub.Qty) AS sItemQty FROM KXArInvoice, KXArInvoiceSub"
            " WHERE KXArInvoice.DocNo = KXArInvoiceSub.DocNo AND %1 AND KXArInvoice.IsCancel <> 1"
            " AND KXArInvoiceSub.PosStatus IN (1, 3) AND KXArInvoiceSub.CashierCode = ?"
            " AND KXArInvoiceSub.ShiftCode = ? AND KXArInvoiceSub.MachineNo = ? AND KXArInvoiceSub.DocDate = ?")
            .arg(kWithoutShiftNo);
    return sql;
}

// The cash handed in to the back office out of the shift's drawer. A hand-in is stored only
// while its shift is open, so at the close these are all the shift will ever have.
double handedInCash(CZDataSource& db, const QString& workNo, int amountDecimals)
{
    CZRowset handIns(&db);
    if (!handIns.Open(QStringLiteral("SELECT SUM(CashAmount) AS HandedIn FROM TRMCashierInc WHERE WorkNo = ?"),
                      {workNo}) ||
        handIns.IsEOF())
        return 0;
    return handIns.GetFieldValueDouble(QStringLiteral("HandedIn"), amountDecimals);
}

// The quantity one of the statements above reads; 0 when it failed.
double quantityOf(CZDataSource& db, const QString& sql, const QVariantList& values, int qtyDecimals)
{
    CZRowset lines(&db);
    if (!lines.Open(sql, values) || lines.IsEOF())
        return 0;
    return lines.GetFieldValueDouble(QStringLiteral("sItemQty"), qtyDecimals);
}

QVariantList shiftValues(const CClosingShift& shift)
{
    return {shift.DocNo, shift.CashierCode, shift.ShiftCode, shift.MachineNo, shift.DocDate};
}

// False when the statement failed; shift stays not loaded when no open row was found.
bool loadShift(CZDataSource& db, const QString& cashierCode, const QString& docNo, bool lockRow, int amountDecimals,
               CClosingShift* shift)
{
    QString sql =
        QStringLiteral("SELECT * FROM TRMCashierShift WHERE CashierCode = ? AND DocNo = ? AND ShiftStatus = ?");
    // SQLite's write transaction holds the whole database from its start.
    if (lockRow && db.engine() == DbEngine::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    CZRowset row(&db);
    if (!row.Open(sql, {cashierCode, docNo, kShiftOpen}))
        return false;
    *shift = row.IsEOF() ? CClosingShift{} : ShiftFromRow(row, amountDecimals);
    return true;
}

}  // namespace

CClosingShift LoadShift(CZDataSource& db, const QString& cashierCode, const QString& docNo)
{
    CClosingShift shift;
    loadShift(db, cashierCode, docNo, false, App().companyConfig.AmountPoint, &shift);
    return shift;
}

CClosingShift ShiftFromRow(const CZRowset& row, int amountDecimals)
{
    CClosingShift shift;
    shift.Loaded = true;
    shift.DocNo = row.GetFieldValue(QStringLiteral("DocNo"));
    shift.DocDate = row.dateValue(QStringLiteral("DocDate"));
    shift.CashierCode = row.GetFieldValue(QStringLiteral("CashierCode"));
    shift.ShiftCode = row.GetFieldValue(QStringLiteral("ShiftCode"));
    shift.MachineNo = row.GetFieldValue(QStringLiteral("MachineNo"));
    shift.MachineCode = row.GetFieldValue(QStringLiteral("MachineCode"));
    shift.MyDescription = row.GetFieldValue(QStringLiteral("MyDescription"));
    shift.BeginAmount = row.GetFieldValueDouble(QStringLiteral("BeginAmount"), amountDecimals);
    return shift;
}

CClosingShift LoadTillShift()
{
    const CTillShift shift = TillOpenShift(App().MainDataSource);
    return shift.isOpen() ? LoadShift(App().MainDataSource, shift.cashierCode, shift.docNo) : CClosingShift{};
}

CShiftTotals ComputeTotals(CZDataSource& db, const CClosingShift& shift, int amountDecimals, int qtyDecimals)
{
    CShiftTotals totals;
    const auto amount = [amountDecimals](const CZRowset& row, const char* column) {
        return row.GetFieldValueDouble(QString::fromLatin1(column), amountDecimals);
    };
    CZRowset bills(&db);
    if (bills.Open(totalsSql(), shiftValues(shift)) && !bills.IsEOF()) {
        totals.TaxInvStart = bills.GetFieldValue(QStringLiteral("StartDocNo"));
        totals.TaxInvStop = bills.GetFieldValue(QStringLiteral("StopDocNo"));
        totals.SaleCount = bills.GetFieldValueInt(QStringLiteral("SaleCount"));
        totals.CashAmount = amount(bills, "sCashAmount");
        totals.ChangeAmount = amount(bills, "sChangeAmount");
        totals.CreditAmount = amount(bills, "sCreditAmount");
        totals.ChqAmount = amount(bills, "sChqAmount");
        totals.SumOfItemAmount = amount(bills, "sSumOfItemAmount");
        totals.SumOfTaxAmount = amount(bills, "sSumOfTaxAmount");
        totals.ExceptTaxAmount = amount(bills, "sExceptTaxAmount");
        totals.ZeroTaxAmount = amount(bills, "sZeroTaxAmount");
        totals.DisAmount = amount(bills, "sDiscountAmount");
        totals.NetAmount = amount(bills, "sTotalAmount");
        totals.CashPayCount = bills.GetFieldValueInt(QStringLiteral("CashPayCount"));
        totals.DisCount = bills.GetFieldValueInt(QStringLiteral("DisCount"));
    }
    // A bill stores its cash net of the change it gave back (SumCashAmount): the change is
    // already out of it. What was handed in has left the drawer.
    totals.CashInCase =
        XRound(totals.CashAmount + shift.BeginAmount - handedInCash(db, shift.DocNo, amountDecimals), amountDecimals);
    totals.OtherPayCount = totals.SaleCount - totals.CashPayCount;

    totals.SumOfQty =
        XRound(quantityOf(db, quantityByShiftNoSql(), {shift.DocNo}, qtyDecimals) +
                   quantityOf(db, quantityWithoutShiftNoSql(),
                              {shift.CashierCode, shift.ShiftCode, shift.MachineNo, shift.DocDate}, qtyDecimals),
               qtyDecimals);
    return totals;
}

bool WriteShiftTotals(CZDataSource& db, const CClosingShift& shift, const QString& remark, const CShiftTotals& t)
{
    return db.Execute(QStringLiteral("UPDATE TRMCashierShift SET MyDescription = ?, ShiftStatus = ?, CashAmount = ?,"
                                     " CreditAmount = ?, ChangeAmount = ?, CashInCase = ?, ChqAmount = ?,"
                                     " DraftAmount = ?, SumOfQty = ?, DisAmount = ?, SaleCount = ?, DisCount = ?,"
                                     " CashPayCount = ?, OtherPayCount = ?, TaxInvStart = ?, TaxInvStop = ?,"
                                     " SumOfItemAmount = ?, SumOfTaxAmount = ?, ZeroTaxAmount = ?,"
                                     " ExceptTaxAmount = ?, NetAmount = ?"
                                     " WHERE ShiftStatus = ? AND CashierCode = ? AND DocNo = ?"),
                      {remark,       kShiftClosed,      t.CashAmount,      t.CreditAmount,  t.ChangeAmount,
                       t.CashInCase, t.ChqAmount,       t.DraftAmount,     t.SumOfQty,      t.DisAmount,
                       t.SaleCount,  t.DisCount,        t.CashPayCount,    t.OtherPayCount, t.TaxInvStart,
                       t.TaxInvStop, t.SumOfItemAmount, t.SumOfTaxAmount,  t.ZeroTaxAmount, t.ExceptTaxAmount,
                       t.NetAmount,  kShiftOpen,        shift.CashierCode, shift.DocNo}) == 1;
}

CShiftClose CloseShiftRow(CZDataSource& db, const CClosingShift& shift, const QString& remark, int amountDecimals,
                          int qtyDecimals)
{
    CShiftClose close;
    // The error is shown once, by the caller, rather than also by the layer.
    const bool traceErrors = db.traceErrors();
    db.SetTraceErrors(false);
    CZTransaction tx(db);
    if (tx.StartTransaction()) {
        CClosingShift locked;
        if (!loadShift(db, shift.CashierCode, shift.DocNo, true, amountDecimals, &locked)) {
            close.Error = tx.lastError();
        } else if (!locked.Loaded) {
            // Read under the lock: another close came first.
            close.Result = tx.Commit() ? ShiftCloseResult::NotOpen : ShiftCloseResult::Failed;
            close.Error = tx.lastError();
        } else {
            close.Totals = ComputeTotals(db, locked, amountDecimals, qtyDecimals);
            if (WriteShiftTotals(db, locked, remark, close.Totals) && tx.Commit())
                close.Result = ShiftCloseResult::Closed;
            else
                close.Error = tx.lastError();
        }
    } else {
        close.Error = tx.lastError();
    }
    if (close.Result == ShiftCloseResult::Failed && close.Error.isEmpty())
        close.Error = db.lastError();
    db.SetTraceErrors(traceErrors);
    return close;
}

ShiftCloseResult SaveShiftClose(const CClosingShift& shift, const QString& remark)
{
    const CShiftClose close = CloseShiftRow(App().MainDataSource, shift, remark, App().companyConfig.AmountPoint,
                                            App().companyConfig.QtyPoint);
    switch (close.Result) {
    case ShiftCloseResult::NotOpen:
        ShowMessage(AppText("MSG_SHIFT_ALREADY_CLOSED"));
        break;
    case ShiftCloseResult::Failed:
        ShowMessage(AppText("MSG_SHIFT_NOT_CLOSED") + QLatin1Char('\n') + close.Error);
        break;
    case ShiftCloseResult::Closed:
        if (!RecordClosedShift())
            ShowMessage(AppText("MSG_TILL_STATE_NOT_SAVED"));
        break;
    }
    return close.Result;
}

QString SerialPrinterPort(const QString& prnPort)
{
    const QString port = ReceiptPrinterPortName(prnPort);
    return port.startsWith(QLatin1String("COM")) ? port : QString();
}
