/*
 * Marks one document confirmed with a single update, where KeyColumn names the column matched with
 * DocNo; Mark succeeds only when a row changed.
 */
#include "posting/screens/dlg_confirm_doc.h"

#include "posting/core/document_marks.h"

CDlgConfirmDoc::CDlgConfirmDoc(QWidget* parent)
    : CDlgDocumentMark(10754, {"CONFIRM_DOC_DLG", "CONFIRM_DOC_WARNING", "CONFIRM_DOC_NUMBER", "CONFIRM_DOC_QUESTION"},
                       parent)
{
}

bool CDlgConfirmDoc::Mark(QString& error)
{
    return MarkDocumentConfirmed(*dataSource(), Table, KeyColumn, DocNo, &error) > 0;
}
