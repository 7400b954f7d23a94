// The full-tax till's bills posted bill by bill while that till still sells: the poster
// works on a connection of its own, and between its bills the till sells and the back
// office cancels a bill the pass has listed but not reached yet.

#include <QDeadlineTimer>
#include <QThread>
#include <utility>

#include "backoffice/core/tax_invoice.h"
#include "books_scenario.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/post_pos_gl.h"

namespace books {

bool BooksScenario::sellFullTaxBill(const QDateTime& at, QString* billNo, QString* why)
{
    const int invoiceType = std::exchange(m_app.posConfig.TaxInvType, 1);
    // A full-tax till's bill names its customer.
    const std::unique_ptr<SavingTill> till = newTill(at, m_members.front());
    for (int tries = 0; till->sale.bill().count() < 2 && tries < 20; ++tries)
        enterLine(*till, QStringLiteral("1"));
    const double total = till->sale.bill().totals().Grand;
    if (total > 0)
        till->PayCash(total);
    const bool saved = total <= 0 || (till->saver.FinishSale() && !till->billNo.isEmpty());
    m_app.posConfig.TaxInvType = invoiceType;
    if (!saved)
        return failed(why, QStringLiteral("the full-tax till did not save a bill: ") + till->status);
    *billNo = total > 0 ? till->billNo : QString();
    return true;
}

// The posting by bill stops before any bill while a line of the day's bills has no cost
// yet: the stock job gives the costs, here or, on PostgreSQL, on the worker beside.
bool BooksScenario::drainUntilFullTaxBillsCosted(const QDate& day, QString* why)
{
    // The worker beside may hold the bills' items for as long as a busy machine lets it
    // take: only a worker that hangs keeps them uncosted so long.
    const QDeadlineTimer patience(5 * 60 * 1000);
    while (!patience.hasExpired()) {
        if (!drainStock(why))
            return false;
        if (billsOf("SELECT DocNo FROM KXArInvoice WHERE DocDate = ? AND MachineNo = ? AND DocNo IN (SELECT DocNo"
                    " FROM KXArInvoiceSub WHERE PosStatus = 3 AND TransState = 0 AND IsCancel = 0 AND"
                    " (SumOfCost IS NULL OR SumOfCost <= 0))",
                    {day, m_app.posConfig.MachineNo})
                .isEmpty())
            return true;
        QThread::msleep(50);
    }
    return failed(why, QStringLiteral("the full-tax till's bills were not costed"));
}

// Three bills of the full-tax till, then the posting by bill on a connection of its own.
// After its first bill the till sells one more and the back office cancels the last bill
// the pass listed; the user stops the run as its pass of cancelled bills begins. The run
// posts the two bills that stood as it reached them and neither of the others: the bill
// sold is in no list, and the cancelled one gets no voucher without its reversal (the
// books' audit after the step holds it to that).
bool BooksScenario::postBillsWhileTheTillSells(const QDate& day, QString* why)
{
    QStringList sold;
    for (int n = 0; n < 3; ++n) {
        QString billNo;
        if (!sellFullTaxBill(QDateTime(day, QTime(16, 20 + n)), &billNo, why))
            return false;
        if (!billNo.isEmpty())
            sold << billNo;
    }
    if (sold.size() < 3)
        return true;
    if (!drainUntilFullTaxBillsCosted(day, why))
        return false;
    CZDataSource poster;
    if (!poster.Connect(m_app.MainDataSource.spec()))
        return failed(why, QStringLiteral("the poster's connection: ") + poster.lastError());
    CPostPosGL posting(poster);
    posting.LoadFormatLines();
    posting.Day = day;
    posting.MachineNo = m_app.posConfig.MachineNo;
    posting.Description = QStringLiteral("bill");
    QString soldMeanwhile;
    bool cancelledMeanwhile = false;
    bool inForcePassDone = false;
    QString meanwhileWhy;
    CPosPostHooks hooks;
    hooks.step = [&](int done, int total) {
        if (inForcePassDone)
            return;
        if (done == 1) {
            CZDataSource& db = m_app.MainDataSource;
            cancelledMeanwhile =
                sellFullTaxBill(QDateTime(day, QTime(16, 25)), &soldMeanwhile, &meanwhileWhy) &&
                inTransaction(
                    db,
                    [&](QString* error) { return WriteTaxInvoiceCancel(db, sold.back(), nullptr, nullptr, error); },
                    &meanwhileWhy);
        }
        inForcePassDone = done == total;
    };
    hooks.cancelled = [&inForcePassDone] { return inForcePassDone; };
    const CPosPostCounts counts = posting.PostBills(hooks);
    if (!cancelledMeanwhile)
        return failed(why, QStringLiteral("the till's work beside the posting failed: ") + meanwhileWhy);
    // Stopped in the pass of cancelled bills, which the bill cancelled meanwhile is in.
    if (counts.stopped || !counts.cancelled || counts.failed != 0)
        return failed(why, QStringLiteral("the posting beside the till failed %1 bills (%2) or was not stopped")
                               .arg(counts.failed)
                               .arg(counts.firstError));
    return true;
}

// The posting by bill run again: it posts what the stopped run left, the bill sold since
// and the cancelled one with its reversal.
bool BooksScenario::postBillsLeft(const QDate& day, QString* why)
{
    if (!drainUntilFullTaxBillsCosted(day, why))
        return false;
    CPostPosGL posting(m_app.MainDataSource);
    posting.LoadFormatLines();
    posting.Day = day;
    posting.MachineNo = m_app.posConfig.MachineNo;
    posting.Description = QStringLiteral("bill");
    const CPosPostCounts counts = posting.PostBills({});
    const QStringList unposted =
        billsOf("SELECT DocNo FROM KXArInvoice WHERE DocDate = ? AND MachineNo = ? AND PosStatus = 3"
                " AND COALESCE(IsPostGL, 0) = 0",
                {day, m_app.posConfig.MachineNo});
    return (!counts.stopped && counts.failed == 0 && unposted.isEmpty()) ||
           failed(why, QStringLiteral("bills left unposted by bill: %1 %2").arg(unposted.join(u' '), counts.firstError));
}

}  // namespace books
