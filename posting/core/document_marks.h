#pragma once
// Marking a document's header row cancelled or confirmed, with who did it and when. The
// table and the key column come from the document form's code and must be names of the
// company schema; the number is bound.

#include <QString>

class CZDataSource;

// IsCancel of the document's header row; 0 when there is no such row.
int DocumentCancelMark(CZDataSource& db, const QString& table, const QString& docNo);

// Sets CancelCode (the logged-on user), CancelDateTime (now) and IsCancel 1 on the rows
// whose DocNo is docNo. The rows changed, -1 with the reason in error when it failed.
int MarkDocumentCancelled(CZDataSource& db, const QString& table, const QString& docNo, QString* error);
// The same with ConfirmCode, ConfirmDateTime and IsConfirm 1 on the rows whose keyColumn
// holds docNo.
int MarkDocumentConfirmed(CZDataSource& db, const QString& table, const QString& keyColumn, const QString& docNo,
                          QString* error);
