#include "backoffice/core/return_dialog_values.h"

#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"

void RecomputeReturnDocDetail(CReturnDocDetail& detail, double totalTax, double discount, double taxRate,
                              int amountDecimals)
{
    detail.SumOfTotalTax = totalTax;
    detail.DiscountAmount = discount;
    detail.SumofBeforeTax = (totalTax - discount) * 100.0 / (detail.TaxRate + 100.0);
    detail.TaxRate = taxRate;
    detail.SumOfTaxAmount = XRound(totalTax - discount - detail.SumofBeforeTax, amountDecimals);
    detail.SumTrueAmount =
        XRound(detail.SumOldAmount - (detail.SumofBeforeTax + detail.SumOfTaxAmount), amountDecimals);
}

QDate ReturnCouponExpiry(const QDate& noteDate, int validDays)
{
    return noteDate.isValid() ? noteDate.addDays(validDays) : QDate();
}

double ReturnSaleOpenAmount(CZDataSource& source, const QString& saleNo)
{
    CZRowset sums(&source);
    if (!sums.Open(QStringLiteral("SELECT (SELECT COALESCE(SUM(NetDebtAmount), 0) FROM KXArInvoice WHERE DocNo = ?)"
                                  " - (SELECT COALESCE(SUM(NetDebtAmount - COALESCE(DiscountAmount, 0)), 0)"
                                  " FROM KXCreditNote WHERE PosDocNo = ?)"),
                   {saleNo, saleNo}) ||
        sums.IsEOF())
        return 0;
    return sums.GetFieldValueDouble(1, 5);
}

double ReturnRefundAmount(double netAmount, double discount, double limit, double openAmount, int amountDecimals)
{
    const double amount = XRound(netAmount - discount, amountDecimals);
    if (openAmount > 0 && amount > openAmount)
        return XRound(netAmount - limit, amountDecimals);
    return amount;
}
