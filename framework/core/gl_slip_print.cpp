/*
 * Counts and prints the voucher lines behind a GL slip. Both functions query KXTransSub through
 * one shared condition, so the count and the printed rows cover the same lines. The fill lets the
 * table's own columns decide what is read, then adds each account's name from the chart of
 * accounts.
 */
#include "framework/core/gl_slip_print.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/db/zoledb.h"
#include "platform/printform/kx_ob_form.h"

namespace {

// Binds the document number first and the line source second; a NULL IsCancel counts as not
// cancelled.
const QString kLinesCondition =
    QStringLiteral(" FROM KXTransSub WHERE DocNo = ? AND Source = ? AND COALESCE(IsCancel, 0) = 0");

bool isAmountColumn(const QString& variable)
{
    return variable.compare(QLatin1String("DEBIT"), Qt::CaseInsensitive) == 0 ||
           variable.compare(QLatin1String("CREDIT"), Qt::CaseInsensitive) == 0;
}

}  // namespace

int GlSlipLineCount(const QString& docNo, int lineSource)
{
    CZRowset lines(&App().MainDataSource);
    // A failed query gives 0 too, just like a voucher without lines.
    return lines.Open(QStringLiteral("SELECT COUNT(*)") + kLinesCondition, {docNo, lineSource})
               ? lines.GetFieldValueInt(1)
               : 0;
}

int FillGlSlipTable(const QString& docNo, int lineSource, CKXTableItem& table, const QString& tableName)
{
    if (tableName.compare(QLatin1String(kGlSlipDetailTable), Qt::CaseInsensitive) != 0)
        return 0;
    CZRowset lines(&App().MainDataSource);
    // When the lines cannot be read the answer is still 1, because the table was the slip's; it
    // simply gains no rows.
    if (!lines.Open(QStringLiteral("SELECT *") + kLinesCondition + QStringLiteral(" ORDER BY LineNumber, RowOrder"),
                    {docNo, lineSource}))
        return 1;
    const int amountPoint = App().companyConfig.AmountPoint;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        for (int column = 0; column < table.GetColSize(); ++column) {
            const QString variable = table.GetColVariable(column);
            table.InsertData(variable, isAmountColumn(variable) ? lines.GetFieldValueDoubleSTR(variable, amountPoint)
                                                                : lines.GetFieldValue(variable));
        }
        // Declared inside the loop so no name carries over from the line before: GetAccountName
        // leaves it untouched, here empty, for a header or unknown account.
        QString accountName;
        GetAccountName(lines.GetFieldValue(QStringLiteral("AccountCode")), accountName);
        table.InsertData(QStringLiteral("ACCOUNTNAME"), accountName);
        table.AddNewRow();
    }
    return 1;
}
