/*
 * Swaps a statement's leading star for a select list by editing its text; the bound values stay as
 * they were.
 */
#include "reports/core/read_columns.h"

CReportStatement WithReadColumns(const CReportStatement& statement, const QString& columns)
{
    static const QString whole = QStringLiteral("SELECT * ");
    if (columns.isEmpty() || !statement.sql.startsWith(whole, Qt::CaseInsensitive))
        return statement;
    CReportStatement narrowed = statement;
    // "SELECT * FROM KXSale" with "Code" becomes "SELECT Code FROM KXSale"; the blank stands for
    // the one cut with the prefix.
    narrowed.sql = QStringLiteral("SELECT ") + columns + u' ' + statement.sql.mid(whole.size());
    return narrowed;
}
