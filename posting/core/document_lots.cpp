// The lots of a document's lines: KXLotMaster for documents that create lots, KXLotOut
// for those that consume them.
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "posting/core/document_detail.h"
#include "posting/core/document_detail_reading.h"

using document_detail::ReadAmount;

namespace {

// The lot table of a transType; empty for a value no document uses.
QString lotTableOf(int transType)
{
    // Load, save and delete all choose their table here, so moving a type from one range to the
    // other changes all three together.
    if (transType >= 0 && transType <= 3)
        return QStringLiteral("KXLotMaster");
    if (transType >= 4 && transType <= 10)
        return QStringLiteral("KXLotOut");
    // Callers must test for the empty name before they build a statement, which would otherwise
    // have no table in it.
    return {};
}

// Serves both the update and the delete of a single line. The values must follow as transType, the
// stored document number, then RowOrder.
const QString kLotStoredRow = QStringLiteral("TransType = ? AND DocNo = ? AND RowOrder = ?");

}  // namespace

// Completes a consumed lot with the details that LoadLotLines does not take from KXLotOut. Several
// master rows may share an item and lot number; the one with the lowest RowOrder is used, so the
// choice does not depend on the order the server returns them in.
bool CDocumentDetail::readLotMasterOf(_LOTITEM_LIST& row)
{
    CZRowset master;
    if (!open(master,
              QStringLiteral("SELECT ExpireDate, BalAmount, MyDescription FROM KXLotMaster"
                             " WHERE ItemCode = ? AND LotNumber = ? ORDER BY RowOrder LIMIT 1"),
              {row.ItemCode, row.LotNumber}))
        return false;
    // A lot without a master row is no error: the fields stay as they were and loading goes on.
    // Only a failed query answers false.
    if (master.IsEOF())
        return true;
    row.ExpireDate = master.GetFieldValue("ExpireDate");
    row.MyDescription = master.GetFieldValue("MyDescription");
    // For a consumed lot, Amount holds the master's BalAmount. SaveLotLines does not write it
    // back, as its KXLotOut branch stores only quantity and cost.
    row.Amount = ReadAmount(master, "BalAmount");
    return true;
}

// Rows are appended to LotLines, so call ClearLotLines first when another document's lots may
// still be there. After a failure midway, the rows read so far remain in the list.
bool CDocumentDetail::LoadLotLines(int transType, const QString& docNo)
{
    const QString table = lotTableOf(transType);
    if (table.isEmpty())
        return true;
    CZRowset rows;
    if (!open(rows, QStringLiteral("SELECT * FROM %1 WHERE TransType = ? AND DocNo = ? ORDER BY RowOrder").arg(table),
              {transType, docNo}))
        return false;
    const bool lotsIn = table == QLatin1String("KXLotMaster");
    for (; !rows.IsEOF(); rows.FetchRow()) {
        _LOTITEM_LIST row;
        row.ItemCode = rows.GetFieldValue("ItemCode");
        row.LotNumber = rows.GetFieldValue("LotNumber");
        row.BillLineNumber = rows.GetFieldValueInt("BillLineNumber");
        // This value is how SaveLotLines later finds the stored row; without it the line would not
        // be tied to the row it came from.
        row.RowOrder = rows.GetFieldValueInt("RowOrder");
        if (lotsIn) {
            row.ExpireDate = rows.GetFieldValue("ExpireDate");
            row.MyDescription = rows.GetFieldValue("MyDescription");
            row.WHCode = rows.GetFieldValue("WHCode");
            row.ShelfCode = rows.GetFieldValue("ShelfCode");
            row.Amount = ReadAmount(rows, "Amount");
            row.Qty = ReadAmount(rows, "Qty");
            row.Cost = ReadAmount(rows, "Cost");
        } else {
            // The consuming table has its own column names, but both kinds of document fill the
            // same Qty and Cost, and saving maps them back.
            row.Qty = ReadAmount(rows, "LotQty");
            row.Cost = ReadAmount(rows, "CostOfLot");
            // Runs one more query for each consumed lot, through a rowset of its own because rows
            // is still being read.
            if (!readLotMasterOf(row))
                return false;
        }
        LotLines.push_back(row);
    }
    return true;
}

bool CDocumentDetail::SaveLotLines(int transType, const QString& keyDocNo, const QString& docNo, const QDate& docDate)
{
    LastError.clear();
    const QString table = lotTableOf(transType);
    if (table.isEmpty())
        return true;
    const bool lotsIn = table == QLatin1String("KXLotMaster");
    CMakeSQLScript script;
    for (const _LOTITEM_LIST& row : LotLines) {
        // Tested before the item code so that clearing a lot number removes what was stored: a
        // line with RowOrder 7 has its row deleted, while one with -1 is just passed over.
        if (row.LotNumber.isEmpty()) {
            if (!dropStoredRow(table, kLotStoredRow, {transType, keyDocNo}, row.RowOrder))
                return false;
            continue;
        }
        if (row.ItemCode.isEmpty())
            continue;
        // One script serves all lines, so the fields gathered for the line before must go before
        // this line's are added.
        script.ClearFieldDataTemp();
        if (lotsIn) {
            script.AddFieldForSave("ItemCode", row.ItemCode, kFieldText);
            script.AddFieldForSave("LotNumber", row.LotNumber, kFieldText);
            script.AddFieldForSave("WHCode", row.WHCode, kFieldText);
            script.AddFieldForSave("ShelfCode", row.ShelfCode, kFieldText);
            script.AddFieldForSave("BillLineNumber", row.BillLineNumber);
            script.AddFieldForSave("TransType", transType);
            script.AddFieldForSave("DocNo", docNo, kFieldText);
            script.AddFieldValue("DocDate", docDate);
            script.AddFieldForSave("ExpireDate", row.ExpireDate, kFieldDate);
            script.AddFieldForSave("MyDescription", row.MyDescription, kFieldText);
            script.AddFieldForSave("Qty", row.Qty, 4);
            script.AddFieldForSave("Cost", row.Cost, 4);
            script.AddFieldForSave("Amount", row.Amount, 4);
            // The balances are written equal to the line's own figures: a lot keyed with Qty 10
            // gets BalQty 10.
            script.AddFieldForSave("BalAmount", row.Amount, 4);
            script.AddFieldForSave("BalQty", row.Qty, 4);
        } else {
            script.AddFieldForSave("DocNo", docNo, kFieldText);
            script.AddFieldValue("DocDate", docDate);
            script.AddFieldForSave("ItemCode", row.ItemCode, kFieldText);
            script.AddFieldForSave("BillLineNumber", row.BillLineNumber);
            script.AddFieldForSave("LotNumber", row.LotNumber, kFieldText);
            script.AddFieldForSave("TransType", transType);
            script.AddFieldForSave("LotQty", row.Qty, 4);
            script.AddFieldForSave("CostOfLot", row.Cost, 4);
        }
        // The row is looked up under keyDocNo while its fields carry docNo. If a document loaded
        // as A1 is saved as A2, the row stored under A1 is updated in place and belongs to A2
        // afterwards.
        if (!writeLineRow(script, table, kLotStoredRow, {transType, keyDocNo}, row.RowOrder))
            return false;
    }
    return true;
}

bool CDocumentDetail::DeleteLotLines(int transType, const QString& docNo)
{
    LastError.clear();
    const QString table = lotTableOf(transType);
    // LotLines keeps its rows and their RowOrder. Saving them again after this needs
    // ForgetStoredRows first, since an update that finds no stored row makes the save fail.
    return table.isEmpty() ||
           execute(QStringLiteral("DELETE FROM %1 WHERE TransType = ? AND DocNo = ?").arg(table), {transType, docNo});
}
