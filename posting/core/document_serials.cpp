// The serial numbers of a document's lines and what they do to the serial master.
#include "framework/core/app_context.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "posting/core/document_detail.h"

namespace {

// With SerialItem 0 the load, save and delete of serials return true without touching the database
// or the list.
bool keepsSerials() { return App().companyConfig.SerialItem != 0; }

// Kinds 1 to 3 own the master row: saving writes it and deleting removes it. The other kinds at
// most change its StockStatus.
bool bringsSerialsIn(int saveFrom) { return saveFrom >= 1 && saveFrom <= 3; }

// The stock status a save (issued: 1 or 2, taken back: 0) or a delete gives a serial;
// -1 when the kind of document leaves the master alone.
int savedSerialStatus(int saveFrom)
{
    switch (saveFrom) {
    case 4:
    case 6:
    case 7:
        return 2;
    case 8:
        return 1;
    case 5:
    case 9:
        return 0;
    default:
        return -1;
    }
}

// Undoes savedSerialStatus for the same kinds: kind 4 saves a serial as 2 and its delete gives
// back 0, while kind 5 saves 0 and its delete gives back 2. A kind added to one switch needs its
// counterpart in the other.
int deletedSerialStatus(int saveFrom)
{
    switch (saveFrom) {
    case 4:
    case 6:
    case 7:
    case 8:
        return 0;
    case 5:
    case 9:
        return 2;
    default:
        return -1;
    }
}

// RowOrder stands last because callers pass SaveFrom and the document number as the key and hand
// over the row's own RowOrder separately.
const QString kSerialStoredRow = QStringLiteral("SaveFrom = ? AND DocNo = ? AND RowOrder = ?");
const QString kSetSerialStatus = QStringLiteral("UPDATE KXSerialMaster SET StockStatus = ? WHERE CtrlNo = ?");

}  // namespace

// Takes back what a save did to one serial. It runs when a document is deleted, when a line's
// number is blanked and when it is replaced by another. A kind without a status counts as success
// and runs no statement.
bool CDocumentDetail::serialDeleteEffect(int saveFrom, const QString& ctrlNo)
{
    if (bringsSerialsIn(saveFrom))
        return execute(QStringLiteral("DELETE FROM KXSerialMaster WHERE CtrlNo = ?"), {ctrlNo});
    const int status = deletedSerialStatus(saveFrom);
    return status < 0 || execute(kSetSerialStatus, {status, ctrlNo});
}

// Applies a saved row to the master. Kinds outside 1 to 3 touch only StockStatus, so the supplier,
// date and document arguments matter to receiving kinds alone.
bool CDocumentDetail::serialSaveEffect(int saveFrom, const _SERIAL_LIST& row, const QString& docNo,
                                       const QDate& docDate, const QString& apCode)
{
    if (!bringsSerialsIn(saveFrom)) {
        const int status = savedSerialStatus(saveFrom);
        return status < 0 || execute(kSetSerialStatus, {status, row.CtrlNo});
    }
    CMakeSQLScript script;
    script.AddFieldForSave("CtrlNo", row.CtrlNo, kFieldText);
    script.AddFieldForSave("ItemCode", row.ItemCode, kFieldText);
    script.AddFieldForSave("CaseNo", row.CaseNo, kFieldText);
    script.AddFieldForSave("ItemRemark", row.ItemRemark, kFieldText);
    script.AddFieldForSave("RegisterNo", row.RegisterNo, kFieldText);
    script.AddFieldForSave("ApCode", apCode, kFieldText);
    script.AddFieldValue("ReceiveDate", docDate);
    script.AddFieldForSave("ReceiveDocNo", docNo, kFieldText);
    script.AddFieldForSave("ShelfCode", row.ShelfCode, kFieldText);
    script.AddFieldForSave("WHCode", row.WHCode, kFieldText);
    // A serial received again already has its master row: it is brought up to date.
    const int updated = script.UpdateDB(detailSource(), "KXSerialMaster", "CtrlNo = ?", {row.CtrlNo});
    if (updated < 0)
        return fail(script.lastError());
    // The insert reuses the fields collected for the update, and runs only when the update found
    // no row; a negative count has already returned above.
    if (updated == 0 && !script.InsertDB(detailSource(), "KXSerialMaster"))
        return fail(script.lastError());
    return true;
}

bool CDocumentDetail::LoadSerialLines(int saveFrom, const QString& docNo)
{
    if (!keepsSerials())
        return true;
    CZRowset rows;
    // The left join keeps a serial whose master row is gone, so the line still loads, only without
    // its register number, case number and remark.
    if (!open(rows,
              QStringLiteral("SELECT t.ItemLineNumber, t.CtrlNo, t.ItemCode, t.WHCode, t.ShelfCode, t.RowOrder,"
                             " m.RegisterNo, m.CaseNo, m.ItemRemark"
                             " FROM KXSerialTrans t LEFT JOIN KXSerialMaster m ON m.CtrlNo = t.CtrlNo"
                             " WHERE t.SaveFrom = ? AND t.DocNo = ? ORDER BY t.LineNumber"),
              {saveFrom, docNo}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString ctrlNo = rows.GetFieldValue("CtrlNo");
        // Rows are added to what SerialLines already holds. The number is given twice, as the
        // current and as the loaded one, which is how the save later detects a change.
        SerialLines.emplace_back(rows.GetFieldValue("ItemCode"), ctrlNo, rows.GetFieldValue("CaseNo"),
                                 rows.GetFieldValue("RegisterNo"), rows.GetFieldValue("ItemRemark"), ctrlNo,
                                 rows.GetFieldValue("WHCode"), rows.GetFieldValue("ShelfCode"), 0,
                                 rows.GetFieldValueInt("ItemLineNumber"), rows.GetFieldValueInt("RowOrder"));
    }
    return true;
}

bool CDocumentDetail::SaveSerialLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QDate& docDate,
                                      const QString& apCode)
{
    LastError.clear();
    if (!keepsSerials())
        return true;
    // Counts only the rows written, so blanked rows leave no gap: with the second of three rows
    // blank, the others get 0 and 1.
    int lineNumber = 0;
    CMakeSQLScript script;
    for (const _SERIAL_LIST& row : SerialLines) {
        const bool stored = row.RowOrder != -1;
        // A blanked number means the line was removed. A row never stored needs nothing; a stored
        // one loses its transaction row, and then the serial it was loaded with is taken back in
        // the master.
        if (row.CtrlNo.isEmpty()) {
            if (!stored)
                continue;
            if (!dropStoredRow(QStringLiteral("KXSerialTrans"), kSerialStoredRow, {saveFrom, keyDocNo}, row.RowOrder))
                return false;
            if (!row.LoadedCtrlNo.isEmpty() && !serialDeleteEffect(saveFrom, row.LoadedCtrlNo))
                return false;
            continue;
        }
        script.ClearFieldDataTemp();
        script.AddFieldForSave("DocNo", docNo, kFieldText);
        script.AddFieldForSave("SaveFrom", saveFrom);
        script.AddFieldForSave("CtrlNo", row.CtrlNo, kFieldText);
        script.AddFieldForSave("ItemCode", row.ItemCode, kFieldText);
        script.AddFieldForSave("ItemLineNumber", row.ItemLineNumber);
        script.AddFieldForSave("ShelfCode", row.ShelfCode, kFieldText);
        script.AddFieldForSave("WHCode", row.WHCode, kFieldText);
        script.AddFieldForSave("LineNumber", lineNumber++);
        // The stored row is looked up under keyDocNo while the fields carry docNo, so a document
        // whose number was changed takes its serial rows along.
        if (!writeLineRow(script, QStringLiteral("KXSerialTrans"), kSerialStoredRow, {saveFrom, keyDocNo},
                          row.RowOrder))
            return false;

        // The master follows a serial that is new or changed (a received serial's row is
        // rewritten on every save). The serial it replaced goes back first.
        const bool changed = row.CtrlNo != row.LoadedCtrlNo;
        if (!changed && !bringsSerialsIn(saveFrom))
            continue;
        // With kind 4, a line loaded as A1 and now B2 first sets A1 to 0 and then B2 to 2. With
        // kind 2, A1's master row is deleted and one for B2 is written.
        if (changed && !row.LoadedCtrlNo.isEmpty() && !serialDeleteEffect(saveFrom, row.LoadedCtrlNo))
            return false;
        if (!serialSaveEffect(saveFrom, row, docNo, docDate, apCode))
            return false;
    }
    return true;
}

bool CDocumentDetail::DeleteSerialLines(int saveFrom, const QString& docNo)
{
    LastError.clear();
    if (!keepsSerials())
        return true;
    CZRowset rows;
    if (!open(rows, QStringLiteral("SELECT CtrlNo FROM KXSerialTrans WHERE SaveFrom = ? AND DocNo = ?"),
              {saveFrom, docNo}))
        return false;
    // The master is put right before the transaction rows go, since those rows are the source of
    // the serial numbers. The stored numbers are used, not SerialLines, so edits not yet saved
    // have no influence.
    for (; !rows.IsEOF(); rows.FetchRow())
        if (!serialDeleteEffect(saveFrom, rows.GetFieldValue("CtrlNo")))
            return false;
    return execute(QStringLiteral("DELETE FROM KXSerialTrans WHERE SaveFrom = ? AND DocNo = ?"), {saveFrom, docNo});
}
