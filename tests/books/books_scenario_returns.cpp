// The days of work's walks of one sale reached by several roads: a third note on a bill, a
// note forced past what the sale offers, a note opened again with a larger discount, a
// note moved to another bill, a return taken away and the bill returned again with the
// stock job off, one bill returned by its till number and by its tax number, a note
// cancelled from two forms opened before either cancel, posted notes deleted and
// cancelled as the form does, a bill returned a line a note with the offered discounts,
// and a member's bill returned in part, then made a full tax invoice naming another member.

#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_save.h"
#include "backoffice/core/goods_return_share.h"
#include "backoffice/core/tax_invoice.h"
#include "books_scenario.h"

#include <algorithm>

#include "framework/core/app_context.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/core/document_detail.h"
#include "posting/core/document_marks.h"
#include "posting/stockjob/sale_locks.h"

namespace books {

bool BooksScenario::returnByEveryRoad(const QDate& day, QString* why)
{
    // Bills of earlier days, standing, of more than one unit, with nothing returned yet;
    // those with a bill discount first, as they show how the discount is given back.
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus = 1 AND COALESCE(IsCreditnote, 0) = 0"
        " AND DocDate < ? AND DocNo NOT IN (SELECT InvoiceNo FROM KXCreditNoteSub WHERE InvoiceNo IS NOT NULL)"
        " AND (SELECT SUM(s.Qty) FROM KXARInvoiceSub s WHERE s.DocNo = KXArInvoice.DocNo) >= 2"
        " ORDER BY DiscountAmount DESC, DocNo",
        {day});
    if (bills.size() < 9)
        return true;
    return walkThreeReturns(bills.at(0), day, why) && walkRefusedNotes(bills.at(1), day, why) &&
           walkMovedNote(bills.at(2), bills.at(3), day, why) && walkReturnTakenAway(bills.at(4), false, day, why) &&
           walkReturnTakenAway(bills.at(5), true, day, why) && walkTwoNumbers(bills.at(6), day, why) &&
           walkStaleCancels(bills.at(7), day, why) && walkOffersLineByLine(bills.at(8), day, why) &&
           walkReturnedThenInvoiced(day, why);
}

void BooksScenario::takeOneUnit(CGoodsReturnNote& note)
{
    for (size_t i = 0; i < note.Lines.size(); ++i)
        SetReturnQty(note, i, i == 0 ? std::min(1.0, note.Lines[i].BillQty) : 0.0, m_returnSettings);
}

// A discount typed for the note. One the classes of its goods cannot bear is refused (as
// crediting more than the sale has left, or naming the least and the most it may be): the
// user types the nearest it may be.
void BooksScenario::typeDiscount(CGoodsReturnNote& note, double discount)
{
    SetReturnDiscount(note, discount, m_returnSettings);
    if (CheckReturnCredit(note, m_returnSettings).ok())
        return;
    const CReturnDiscountRoom room = ReturnDiscountRoom(note, m_returnSettings.AmountPoint);
    SetReturnDiscount(note, std::clamp(note.DiscountAmount, room.least.Total(), room.most.Total()), m_returnSettings);
}

// Two notes take a unit each, the first with a third of the discount, the second none; the
// third takes all that is left with all the discount still open, and is posted.
bool BooksScenario::walkThreeReturns(const QString& bill, const QDate& day, QString* why)
{
    for (int n = 0; n < 3; ++n) {
        CGoodsReturnNote note;
        if (newReturnOf(bill, day, note) <= 0)
            return n > 0 || failed(why, bill + QStringLiteral(": nothing offered to return"));
        if (n < 2) {
            takeOneUnit(note);
            typeDiscount(note, n == 0 ? XRound(note.MaxDiscount / 3, 2) : 0.0);
        }
        if (!saveReturn(note, n == 2, why))
            return false;
    }
    return true;
}

// Saved past the sale's own checks, as a second form or a tool could: more than the sale
// offers, then a stored note with more discount than the sale has open. Both are refused.
bool BooksScenario::walkRefusedNotes(const QString& bill, const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    CGoodsReturnNote forced;
    if (newReturnOf(bill, day, forced) <= 0)
        return true;
    forced.Lines.front().Qty = forced.Lines.front().BillQty + 1;
    forced.Lines.front().Amount = ReturnLineAmount(forced.Lines.front(), forced.Lines.front().Qty, m_returnSettings);
    RecalcTotals(forced, m_returnSettings);
    CDocumentDetail detail(&db);
    QString refusal;
    if (SaveGoodsReturn(db, forced, detail, m_returnSettings, &refusal))
        return failed(why, forced.DocNo + QStringLiteral(": saved taking more than ") + bill + " offers");

    CGoodsReturnNote note;
    if (newReturnOf(bill, day, note) <= 0)
        return failed(why, bill + QStringLiteral(": nothing offered to return"));
    takeOneUnit(note);
    typeDiscount(note, 0);
    if (!saveReturn(note, false, why))
        return false;
    CGoodsReturnNote reopened;
    if (!LoadGoodsReturn(db, note.DocNo, reopened, m_returnSettings))
        return failed(why, QStringLiteral("cannot load goods return ") + note.DocNo);
    reopened.DiscountAmount = reopened.MaxDiscount + 1;
    RecalcTotals(reopened, m_returnSettings);
    CDocumentDetail again(&db);
    if (SaveGoodsReturn(db, reopened, again, m_returnSettings, &refusal))
        return failed(why, note.DocNo + QStringLiteral(": saved again with more discount than ") + bill + " has open");
    return true;
}

// A note of one bill saved, opened again and pointed at another bill.
bool BooksScenario::walkMovedNote(const QString& from, const QString& to, const QDate& day, QString* why)
{
    CGoodsReturnNote note;
    if (newReturnOf(from, day, note) <= 0)
        return true;
    takeOneUnit(note);
    if (!saveReturn(note, false, why))
        return false;
    CGoodsReturnNote moved;
    CZDataSource& db = m_app.MainDataSource;
    if (!LoadGoodsReturn(db, note.DocNo, moved, m_returnSettings) ||
        !LoadSourceBill(db, kReturnSourceBill, to, moved, m_returnSettings) ||
        LoadSourceLines(db, moved, m_returnSettings) <= 0)
        return failed(why, QStringLiteral("cannot move goods return %1 to %2").arg(note.DocNo, to));
    takeOneUnit(moved);
    return saveReturn(moved, false, why);
}

// A whole return, posted, then taken away with the stock job off as the form does it:
// deleted, or cancelled. The bill is offered at once and returned again.
bool BooksScenario::walkReturnTakenAway(const QString& bill, bool cancel, const QDate& day, QString* why)
{
    CGoodsReturnNote whole;
    if (newReturnOf(bill, day, whole) <= 0)
        return true;
    if (!saveReturn(whole, true, why))
        return false;
    CZDataSource& db = m_app.MainDataSource;
    CGoodsReturnNote shown;
    if (!LoadGoodsReturn(db, whole.DocNo, shown, m_returnSettings))
        return failed(why, QStringLiteral("cannot load goods return ") + whole.DocNo);
    CDocumentDetail detail(&db);
    takeFormFormat(detail, whole.DocNo);
    const bool removed =
        cancel
            ? ConfirmCancelReturn(db, whole.DocNo).ok() && cancelAsTheForm(shown, why)
            : ConfirmDeleteData(shown).ok() &&
                  inTransaction(
                      db, [&](QString* error) { return DeleteGoodsReturn(db, shown, detail, m_returnSettings, error); },
                      why);
    if (!removed)
        return failed(why, whole.DocNo + QStringLiteral(": the posted goods return was not taken away: ") +
                               (why ? *why : QString()));
    CGoodsReturnNote again;
    if (newReturnOf(bill, day, again) <= 0)
        return failed(why, bill + QStringLiteral(": not offered again once its return was taken away"));
    return saveReturn(again, false, why);
}

// Part of the bill returned by its till number, the bill made a full tax invoice, the rest
// returned by its tax number with the discount still open.
bool BooksScenario::walkTwoNumbers(const QString& bill, const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    CGoodsReturnNote first;
    if (newReturnOf(bill, day, first) <= 0)
        return true;
    takeOneUnit(first);
    if (!saveReturn(first, false, why))
        return false;
    CTaxInvoiceEntry entry;
    entry.DocNo = entry.LoadedDocNo = bill;
    entry.TaxNo = nextNumber(QStringLiteral("TX"));
    entry.TaxDate = day;
    entry.ArCode = m_members.front();
    entry.ArName = QStringLiteral("Member %1").arg(entry.ArCode);
    entry.ArAddress = QStringLiteral("1 Shop Road");
    if (CheckTaxInvoice(db, entry) != TaxInvoiceRefusal::None)
        return true;
    const CTaxInvoiceStamp stamp{QStringLiteral("SA"), m_app.companyConfig.DefaultTaxRate, QStringLiteral("TAX"),
                                 QDateTime(day, QTime(16, 0)), m_returnSettings};
    if (!SaveTaxInvoice(db, entry, stamp, why))
        return false;
    CGoodsReturnNote rest;
    rest.DocNo = rest.TaxNo = nextNumber(QStringLiteral("CN"));
    rest.DocDate = rest.TaxDate = day;
    if (!LoadSourceBill(db, kReturnSourceTaxInvoice, entry.TaxNo, rest, m_returnSettings) ||
        LoadSourceLines(db, rest, m_returnSettings) < 0)
        return failed(why, entry.TaxNo + QStringLiteral(": the full tax invoice is not offered to return"));
    return rest.Lines.empty() || saveReturn(rest, false, why);
}

// The bill returned a line a note, each note keeping the discount the form offers for its
// goods, the last posted: the notes give back the sale's figures class by class.
bool BooksScenario::walkOffersLineByLine(const QString& bill, const QDate& day, QString* why)
{
    for (;;) {
        CGoodsReturnNote note;
        const int lines = newReturnOf(bill, day, note);
        if (lines <= 0)
            return true;
        for (size_t i = 1; i < note.Lines.size(); ++i)
            SetReturnQty(note, i, 0.0, m_returnSettings);
        if (!saveReturn(note, lines == 1, why))
            return false;
    }
}

// A member's bill of more than one line returned a line, then made a full tax invoice
// naming another member: what the bill still holds goes to the buyer, what the return took
// back stays taken.
bool BooksScenario::walkReturnedThenInvoiced(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus = 1 AND COALESCE(IsCreditnote, 0) = 0"
        " AND DocDate < ? AND SumMarkCount1 > 0 AND DocNo NOT IN (SELECT InvoiceNo FROM KXCreditNoteSub"
        " WHERE InvoiceNo IS NOT NULL) AND (SELECT COUNT(*) FROM KXARInvoiceSub s WHERE s.DocNo = KXArInvoice.DocNo) >= 2"
        " ORDER BY DocNo",
        {day});
    CGoodsReturnNote note;
    if (bills.isEmpty() || newReturnOf(bills.front(), day, note) <= 1)
        return true;
    for (size_t i = 1; i < note.Lines.size(); ++i)
        SetReturnQty(note, i, 0.0, m_returnSettings);
    if (!saveReturn(note, false, why))
        return false;
    const QString holder = billsOf("SELECT ArCode FROM KXArInvoice WHERE DocNo = ?", {bills.front()}).value(0);
    const auto buyer = std::find_if(m_members.cbegin(), m_members.cend(),
                                    [&holder](const QString& member) { return member != holder; });
    if (buyer == m_members.cend())
        return true;
    CTaxInvoiceEntry entry;
    entry.isNew = true;
    entry.DocNo = entry.LoadedDocNo = bills.front();
    entry.TaxNo = nextNumber(QStringLiteral("TX"));
    entry.TaxDate = day;
    entry.ArCode = *buyer;
    entry.ArName = QStringLiteral("Customer %1").arg(entry.ArCode);
    entry.ArAddress = QStringLiteral("1 Shop Road");
    if (CheckTaxInvoice(db, entry) != TaxInvoiceRefusal::None)
        return true;
    const CTaxInvoiceStamp stamp{QStringLiteral("SA"), m_app.companyConfig.DefaultTaxRate, QStringLiteral("TAX"),
                                 QDateTime(day, QTime(17, 5)), m_returnSettings};
    return SaveTaxInvoice(db, entry, stamp, why);
}

// Two forms show the same note; the first cancels it, the second's cancel is refused.
bool BooksScenario::walkStaleCancels(const QString& bill, const QDate& day, QString* why)
{
    CGoodsReturnNote note;
    if (newReturnOf(bill, day, note) <= 0)
        return true;
    takeOneUnit(note);
    if (!saveReturn(note, false, why))
        return false;
    CZDataSource& db = m_app.MainDataSource;
    CGoodsReturnNote firstForm, secondForm;
    if (!LoadGoodsReturn(db, note.DocNo, firstForm, m_returnSettings) ||
        !LoadGoodsReturn(db, note.DocNo, secondForm, m_returnSettings))
        return failed(why, QStringLiteral("cannot load goods return ") + note.DocNo);
    if (!cancelAsTheForm(firstForm, why))
        return false;
    if (cancelAsTheForm(secondForm, nullptr))
        return failed(why, note.DocNo + QStringLiteral(": cancelled a second time from a form opened before"));
    return true;
}

void BooksScenario::takeFormFormat(CDocumentDetail& detail, const QString& docNo)
{
    CZRowset row(&m_app.MainDataSource);
    if (row.Open(QStringLiteral("SELECT GLFormat FROM KXCreditNote WHERE DocNo = ?"), {docNo}) && !row.IsEOF())
        detail.GLFormatCode = row.GetFieldValue(1);
}

bool BooksScenario::cancelAsTheForm(const CGoodsReturnNote& shown, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    CDocumentDetail detail(&db);
    const QString docNo = shown.FormerDocNo;
    takeFormFormat(detail, docNo);
    return inTransaction(
        db,
        [&](QString* error) {
            // The sale and the note first, as the form takes them before its mark.
            return LockReturnAndItsSale(db, docNo) &&
                   MarkDocumentCancelled(db, QStringLiteral("KXCreditNote"), docNo, error) > 0 &&
                   CancelReturnRows(db, shown, detail, m_returnSettings, error);
        },
        why);
}

}  // namespace books
