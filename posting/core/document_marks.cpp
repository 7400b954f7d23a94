/*
 * Stamps a document's header row with who, when and a flag of 1, and reads the cancel flag back.
 * Both public markers only choose column names and hand the work to one helper. Table and column
 * names go into the SQL text, so they are checked against the schema first, while the document
 * number is bound as a value.
 */
#include "posting/core/document_marks.h"

#include "platform/db/make_sql_script.h"
#include "platform/db/schema_names.h"
#include "platform/db/zoledb.h"
#include "posting/core/document_detail_reading.h"

namespace {

int markDocument(CZDataSource& db, const QString& table, const QString& keyColumn, const QString& docNo,
                 const char* userColumn, const char* timeColumn, const char* flagColumn, QString* error)
{
    if (!IsSchemaColumn(table, keyColumn)) {
        if (error)
            *error = QStringLiteral("not a document key: %1.%2").arg(table, keyColumn);
        return -1;
    }
    CMakeSQLScript script;
    script.AddFieldForSave(QLatin1String(userColumn), document_detail::StampUser(), kFieldText);
    script.AddFieldValue(QLatin1String(timeColumn), document_detail::StampTime());
    script.AddFieldForSave(QLatin1String(flagColumn), 1);
    const int changed = script.UpdateDB(db, table, keyColumn + QStringLiteral(" = ?"), {docNo});
    // A count of 0 is no failure and leaves error untouched, so a caller that needs the row to
    // exist must test for 0 itself.
    if (changed < 0 && error)
        *error = script.lastError();
    return changed;
}

}  // namespace

int DocumentCancelMark(CZDataSource& db, const QString& table, const QString& docNo)
{
    if (!IsSchemaTable(table))
        return 0;
    CZRowset rows(&db);
    // A failed query also ends as 0, so 0 does not prove that the document exists.
    if (!rows.Open(QStringLiteral("SELECT IsCancel FROM %1 WHERE DocNo = ?").arg(table), {docNo}) || rows.IsEOF())
        return 0;
    return rows.GetFieldValueInt("IsCancel");
}

int MarkDocumentCancelled(CZDataSource& db, const QString& table, const QString& docNo, QString* error)
{
    return markDocument(db, table, QStringLiteral("DocNo"), docNo, "CancelCode", "CancelDateTime", "IsCancel", error);
}

int MarkDocumentConfirmed(CZDataSource& db, const QString& table, const QString& keyColumn, const QString& docNo,
                          QString* error)
{
    return markDocument(db, table, keyColumn, docNo, "ConfirmCode", "ConfirmDateTime", "IsConfirm", error);
}
