/*
 * Turns the row a rowset stands on into the shift record the back office shows. ReadShiftRecord
 * fills the keys first, then decides from the status whether the shift is closed, and only then
 * lets StoredShiftTotals read the money, quantity and count columns. The caller opens the rowset
 * and has it on a row before either call.
 */
#include "backoffice/core/cashier_shift_record.h"

#include "framework/core/lookup_helpers.h"
#include "platform/db/zoledb.h"

namespace {

// Compared for equality, so a ShiftStatus other than 1 counts as open.
constexpr int kShiftClosed = 1;

}  // namespace

CShiftTotals StoredShiftTotals(const CZRowset& row, int amountDecimals, int qtyDecimals)
{
    // One reader for the money columns, so they share amountDecimals; SumOfQty is read apart
    // because quantities have their own decimals.
    const auto amount = [&row, amountDecimals](const char* column) {
        return row.GetFieldValueDouble(QString::fromLatin1(column), amountDecimals);
    };
    CShiftTotals totals;
    totals.CashAmount = amount("CashAmount");
    totals.CreditAmount = amount("CreditAmount");
    totals.ChangeAmount = amount("ChangeAmount");
    totals.CashInCase = amount("CashInCase");
    totals.ChqAmount = amount("ChqAmount");
    totals.DraftAmount = amount("DraftAmount");
    totals.SumOfQty = row.GetFieldValueDouble(QStringLiteral("SumOfQty"), qtyDecimals);
    totals.DisAmount = amount("DisAmount");
    totals.SumOfItemAmount = amount("SumOfItemAmount");
    totals.SumOfTaxAmount = amount("SumOfTaxAmount");
    totals.ZeroTaxAmount = amount("ZeroTaxAmount");
    totals.ExceptTaxAmount = amount("ExceptTaxAmount");
    totals.NetAmount = amount("NetAmount");
    totals.SaleCount = row.GetFieldValueInt(QStringLiteral("SaleCount"));
    totals.CashPayCount = row.GetFieldValueInt(QStringLiteral("CashPayCount"));
    totals.DisCount = row.GetFieldValueInt(QStringLiteral("DisCount"));
    totals.OtherPayCount = row.GetFieldValueInt(QStringLiteral("OtherPayCount"));
    totals.TaxInvStart = row.GetFieldValue(QStringLiteral("TaxInvStart"));
    totals.TaxInvStop = row.GetFieldValue(QStringLiteral("TaxInvStop"));
    return totals;
}

CShiftRecord ReadShiftRecord(const CZRowset& row, int amountDecimals, int qtyDecimals)
{
    CShiftRecord record;
    record.Shift = ShiftFromRow(row, amountDecimals);
    record.Closed = row.GetFieldValueInt(QStringLiteral("ShiftStatus")) == kShiftClosed;
    // Looks the name up by the code ShiftFromRow has just filled in, so it has to come after that
    // call.
    record.CashierName = GetFieldByKey(QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name"),
                                       record.Shift.CashierCode);
    // An open shift keeps the default totals, whatever its row holds in these columns. Test Closed
    // before showing Totals, as a closed shift may also have zeros.
    if (record.Closed)
        record.Totals = StoredShiftTotals(row, amountDecimals, qtyDecimals);
    return record;
}
