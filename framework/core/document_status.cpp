/*
 * Reads a document's state from a list row and turns it into a text colour, a row background and
 * an audit line. ReadDocumentStatus copies the columns as text into a DocumentStatusRow, and the
 * colour and line functions work from that copy without touching the rowset.
 */
#include "framework/core/document_status.h"

#include "platform/core/amount_text.h"
#include "platform/db/zoledb.h"

namespace {

QString textOf(const CZRowset& rowset, const QString& column)
{
    // Looking the column up first lets lists whose query leaves some of these columns out share
    // the same reader.
    return rowset.columnIndex(column) < 0 ? QString() : rowset.GetFieldValue(column);
}

}  // namespace

DocumentStatusRow ReadDocumentStatus(const CZRowset& rowset)
{
    DocumentStatusRow row;
    // Each column name is paired with a pointer to the member that receives it, so a new column
    // needs a field and one more entry here.
    const struct {
        const char* column;
        QString DocumentStatusRow::*field;
    } columns[] = {
        {"IsCancel", &DocumentStatusRow::IsCancel},
        {"IsConfirm", &DocumentStatusRow::IsConfirm},
        {"BillBalance", &DocumentStatusRow::BillBalance},
        {"CreatorCode", &DocumentStatusRow::CreatorCode},
        {"CreateDateTime", &DocumentStatusRow::CreateDateTime},
        {"LastEditorCode", &DocumentStatusRow::LastEditorCode},
        {"LastEditDateT", &DocumentStatusRow::LastEditDateT},
        {"ConfirmCode", &DocumentStatusRow::ConfirmCode},
        {"ConfirmDateTime", &DocumentStatusRow::ConfirmDateTime},
    };
    for (const auto& column : columns)
        row.*column.field = textOf(rowset, QLatin1String(column.column));
    return row;
}

QColor DocumentStatusColour(const DocumentStatusRow& row, const QColor& listColour)
{
    // The tests run in order of precedence, so a cancelled document stays red even if it is also
    // settled or confirmed. Empty or non-numeric text converts to 0 and counts as not set.
    if (row.IsCancel.trimmed().toInt() == 1)
        return QColor(255, 0, 0);
    QString balance = row.BillBalance;
    // Thousands separators go before the conversion, so "1,234.00" is read as 1234.00.
    balance.remove(u',');
    if (AmountsEqual(CLocaleNumber(balance.trimmed().toLatin1()), 0, 2))
        return QColor(128, 128, 128);
    if (row.IsConfirm.trimmed().toInt() == 1)
        return QColor(0, 128, 128);
    return listColour;
}

QColor DocumentRowBackground(int row, const QColor& alternateColour)
{
    return row % 2 == 1 ? alternateColour : QColor(255, 255, 255);
}

QString DocumentStatusLine(const DocumentStatusRow& row)
{
    // The six values go into one arg call, which replaces all markers in a single pass; a code
    // that itself contains "%2" is therefore not expanded.
    return QStringLiteral("Create:%1 DateTime:%2 Editor:%3 DateTime:%4 Confirm:%5 DateTime:%6")
        .arg(row.CreatorCode, row.CreateDateTime, row.LastEditorCode, row.LastEditDateT, row.ConfirmCode,
             row.ConfirmDateTime);
}
