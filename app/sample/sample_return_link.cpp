#include "app/sample/sample_return_link.h"

#include "app/sample/sample_failed.h"
#include "framework/core/text_or_null.h"
#include "posting/core/sale_returns.h"

bool LinkSampleReturn(CZDataSource& source, const SampleReturnLink& link, int amountPoint, QString* error)
{
    // Refunded in money, in the home currency: the amounts all the credit.
    if (source.Execute(QStringLiteral("INSERT INTO KXInvCreditNote (DocDate, ArCode, CreditNoteNo, ReturnMoney,"
                                      " ReturnStatus, InvoiceNo, InvExchangeRate, NewExchangeRate, OldAmount,"
                                      " DiffAmount, TrueAmount, HomeAmount1, HomeAmount2, ExchangeProfit, BillType,"
                                      " IsCancel) VALUES (?, ?, ?, 1, 1, ?, 1, 1, ?, ?, ?, ?, ?, 0, 0, ?)"),
                       {link.day, TextOrNull(link.arCode), link.noteNo, link.billNo, link.credit, link.credit,
                        link.credit, link.credit, link.credit, link.cancelled ? 1 : 0}) != 1)
        return SampleFailed(error, "cannot link a sample return to its bill: " + source.lastError());
    return RecomputeSaleBalance(source, link.billNo, amountPoint) ||
           SampleFailed(error, "cannot work out a returned sample bill's balance: " + source.lastError());
}
