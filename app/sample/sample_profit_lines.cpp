/*
 * Stamps a project, a currency and a sale area onto the invoice lines of the latest day with live
 * sales, with one query to find the day and one update to mark it.
 */
#include "app/sample/sample_profit_lines.h"
#include "app/sample/sample_failed.h"

#include <QDate>

namespace {

const QString kProject = QStringLiteral("PJ01");
const QString kInTown = QStringLiteral("A01");
const QString kOutOfTown = QStringLiteral("A02");
const QString kHomeCurrency = QStringLiteral("THB");

}  // namespace

bool WriteSampleProfitLines(CZDataSource& source, QString* error)
{
    CZRowset last(&source);
    // MAX over no rows still returns one row holding null, so the date check, not IsEOF, catches a
    // shop without bills.
    if (!last.Open(QStringLiteral("SELECT MAX(DocDate) FROM KXARInvoiceSub WHERE PosStatus > 0 AND IsCancel = 0")) ||
        last.IsEOF() || !last.value(0).toDate().isValid())
        return SampleFailed(error, QStringLiteral("no sample bills to mark for the profit reports"));
    const QDate day = last.value(0).toDate();
    if (source.Execute(QStringLiteral("UPDATE KXARInvoiceSub SET ProjectCode = ?, CurrencyCode = ?,"
                                      " SaleAreaCode = CASE WHEN LineNumber % 2 = 1 THEN ? ELSE ? END"
                                      " WHERE DocDate = ?"),
                       {kProject, kHomeCurrency, kInTown, kOutOfTown, day}) <= 0)
        return SampleFailed(error, "cannot mark the sample's last day: " + source.lastError());
    return true;
}
