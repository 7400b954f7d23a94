/*
 * Ties one stored goods return to the bill it came from in three steps: a row in KXInvCreditNote,
 * the member's points, then the bill's balance. The balance comes last so that it is worked out
 * with the new link in place. Each step runs only if the one before succeeded, and the caller must
 * have stored the note's own lines first.
 */
#include "app/sample/sample_return_link.h"

#include <vector>

#include "app/sample/sample_failed.h"
#include "backoffice/core/goods_return_points.h"
#include "backoffice/core/goods_return_save.h"
#include "framework/core/pos_config.h"
#include "framework/core/text_or_null.h"
#include "posting/core/sale_returns.h"

namespace {

// The member's points a standing return takes back, by the till's settings, as the goods
// return's save takes them.
bool takeBackPoints(CZDataSource& source, const SampleReturnLink& link, int amountPoint)
{
    CPosConfig till;
    // A cancelled return takes no points back, yet its link row and the balance are still written.
    if (link.cancelled)
        return true;
    if (!till.Load(source))
        return false;
    CGoodsReturnSettings settings;
    settings.MemberMode = till.MemberMode;
    settings.MARKCON = till.MARKCON;
    settings.MarkType = till.MarkType;
    settings.ValuePerMark1 = till.ValuePerMark1;
    settings.ValuePerMark2 = till.ValuePerMark2;
    // The amount decimals come from the caller; the other settings are the till's.
    settings.AmountPoint = amountPoint;
    std::vector<CReturnPointLine> lines;
    // The lines are read back by note number, so they have to be stored before the link is made;
    // if the read fails, no points are taken.
    return StoredPointLines(source, link.noteNo, lines) &&
           TakeNotePoints(source, {link.noteNo, link.billNo, link.arCode, link.day}, lines, settings);
}

}  // namespace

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
    if (!takeBackPoints(source, link, amountPoint))
        return SampleFailed(error, "cannot take a sample return's points back: " + source.lastError());
    return RecomputeSaleBalance(source, link.billNo, amountPoint) ||
           SampleFailed(error, "cannot work out a returned sample bill's balance: " + source.lastError());
}
