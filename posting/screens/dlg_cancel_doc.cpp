/*
 * Writes the cancelled mark for one document, either through a caller's RunMark or in a
 * transaction of its own. The base dialog supplies the data source, table and number, and Mark
 * answers whether the mark was kept.
 */
#include "posting/screens/dlg_cancel_doc.h"

#include "platform/db/zoledb.h"
#include "posting/core/document_marks.h"

CDlgCancelDoc::CDlgCancelDoc(QWidget* parent)
    : CDlgDocumentMark(10753, {"CANCEL_DOC_DLG", "CANCEL_DOC_WARNING", "CANCEL_DOC_NUMBER", "CANCEL_DOC_QUESTION"},
                       parent)
{
}

bool CDlgCancelDoc::Mark(QString& error)
{
    CZDataSource& db = *dataSource();
    // Matching no row counts as failure too, so the transaction below is aborted.
    const auto markHeader = [&] { return MarkDocumentCancelled(db, Table, DocNo, &error) > 0; };
    if (RunMark)
        return RunMark(markHeader, error);
    CZTransaction transaction(db);
    if (!transaction.StartTransaction()) {
        error = db.lastError();
        return false;
    }
    if (!markHeader()) {
        transaction.Abort();
        return false;
    }
    if (!transaction.Commit()) {
        error = transaction.lastError();
        return false;
    }
    return true;
}
