#pragma once
// Days of mixed work on the sample company, driven through the program's own cores and
// drawn from a seed, so that a failing run can be made again: each day a cashier opens a
// shift on till T9 and sells (walk-in customers and members, cash, coupons and cards, a
// bill discount, a voided line, a bill held in the morning and recalled and paid in the
// afternoon); a lot-costed item (added the first day with goods bought before the first
// accounting period) is bought, sold, partly returned and moved to the back warehouse;
// the stock job runs now and then, or not at all for a while, and a purchase of the day
// before is keyed in after it ran; goods returns are saved
// (whole, partial, a second note on the same bill, one saved again, a bill a line a note
// with the offered discounts), some posted, one deleted and one cancelled; a note's return
// coupon is spent at the till, and the note then stands; full tax
// invoices are made (of a member's bill, one naming a customer who is no member) and some
// cancelled; a bill is cancelled; the day is shown for its
// posting, a bill sold after, money handed in and the shift closed; the day is posted to
// the ledger (first refused as changed since Show),
// returns re-posted over a range, a member redeems premiums with amounts in satang, and
// the members' points are cleared and reprocessed.
// A bill paid by a coupon worth more than it is posted by day, and one of a full-tax till
// by bill, first with a format that cannot balance it (refused on Yes); a member's bills
// are cancelled both ways; an invoice with a return standing cannot be cancelled; and a
// bill whose day is posted is made a full tax invoice. The full-tax till's bills are posted
// by bill on a connection of its own while that till sells another and a listed bill is
// cancelled, the run stopped between its passes; a second run posts the bills it left.
// A bill is paid through the tender before its promotions, which "07" then runs on Yes,
// and one is sold in quantities with decimals. After every step the caller checks the books.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

#include "backoffice/core/goods_return_note.h"

class CAppContext;
class CDocumentDetail;
class CPostPosDayGL;
class CZDataSource;
class SavingTill;

namespace books {

class BooksScenario {
public:
    // Called after every step with its name; answers false to stop the run.
    using StepDone = std::function<bool(const QString& step)>;

    BooksScenario(CAppContext& app, std::uint32_t seed);
    ~BooksScenario();

    // Reads the sample's customers, items, coupons and settings; false, with why, when the
    // company lacks them.
    bool Prepare(QString* why);
    // One day of work; false, with why, when one of the program's cores failed where it
    // should not (a refusal the program gives for a known fault is noted instead).
    bool RunDay(const QDate& day, const StepDone& done, QString* why);
    // What the program refused or got wrong for faults known to be being mended: one line
    // each, the first word the fault's id.
    const QStringList& KnownFaultsMet() const { return m_knownFaults; }

private:
    int below(int n) { return int(m_dice() % std::uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // How a bill on the till ends.
    enum class Ending { Paid, Held };

    bool openShift(const QDate& day, QString* why);
    bool sellBills(const QDate& day, int count, bool holdFirst, QString* why);
    std::unique_ptr<SavingTill> newTill(const QDateTime& at, const QString& customer);
    // A bill of one to four random items, or of firstItem alone when it is given.
    bool sellOneBill(const QDateTime& at, const QString& firstItem, Ending ending, QString* why);
    void pay(SavingTill& till);
    bool payAndSave(SavingTill& till, QString* why);
    bool recallHeldBills(const QDate& day, QString* why);
    bool startLotItem(QString* why);
    bool buyLotItem(const QDate& day, double qty, double unitCost, QString* why);
    bool buyItem(const QString& item, const char* shelf, const QDate& day, double qty, double unitCost, QString* why);
    bool sellLotItem(const QDate& day, QString* why);
    bool returnLotItem(const QDate& day, QString* why);
    bool transferLotItem(const QDate& day, QString* why);
    bool enterLine(SavingTill& till, const QString& qty);
    bool sellPaidBeforeItsPromotions(const QDate& day, QString* why);
    bool sellDecimalQuantities(const QDate& day, QString* why);
    bool drainStock(QString* why);
    bool returnGoods(const QDate& day, QString* why);
    int newReturnOf(const QString& bill, const QDate& day, CGoodsReturnNote& note);
    bool saveReturn(CGoodsReturnNote& note, bool post, QString* why);
    bool changeSavedReturn(const QString& docNo, QString* why);
    bool deleteOrCancelReturn(const QString& docNo, bool cancel, QString* why);
    // The roads one sale is reached by (books_scenario_returns.cpp), each walked on a bill
    // of an earlier day with nothing returned yet; a walk the program refuses where it
    // should not, or lets through where it should refuse, stops the day.
    bool returnByEveryRoad(const QDate& day, QString* why);
    bool walkThreeReturns(const QString& bill, const QDate& day, QString* why);
    bool walkRefusedNotes(const QString& bill, const QDate& day, QString* why);
    bool walkMovedNote(const QString& from, const QString& to, const QDate& day, QString* why);
    bool walkReturnTakenAway(const QString& bill, bool cancel, const QDate& day, QString* why);
    bool walkTwoNumbers(const QString& bill, const QDate& day, QString* why);
    bool walkStaleCancels(const QString& bill, const QDate& day, QString* why);
    bool walkOffersLineByLine(const QString& bill, const QDate& day, QString* why);
    bool walkReturnedThenInvoiced(const QDate& day, QString* why);
    // A note's return coupon spent at the till (books_scenario_coupons.cpp).
    bool spendReturnCoupon(const QDate& day, QString* why);
    // The note stored under its number cancelled as the form does: the header marked, then
    // its rows, in one transaction.
    bool cancelAsTheForm(const CGoodsReturnNote& shown, QString* why);
    // The note's voucher format, which the form reads with the note.
    void takeFormFormat(CDocumentDetail& detail, const QString& docNo);
    // Leaves the first line of the note taking one unit (or what it has left, if less) and
    // every other line nothing.
    void takeOneUnit(CGoodsReturnNote& note);
    void typeDiscount(CGoodsReturnNote& note, double discount);
    bool makeTaxInvoices(const QDate& day, QString* why);
    bool cancelBill(const QDate& day, QString* why);
    bool handInAndClose(const QDate& day, QString* why);
    bool showDay(const QDate& day, QString* why);
    bool postDay(const QDate& day, QString* why);
    bool repostReturns(const QDate& day, QString* why);
    bool redeemPremiums(const QDate& day, QString* why);
    // The members' points cleared and reprocessed over every member and day: every
    // customer's counters come back to where the documents left them.
    bool reprocessPoints(QString* why);
    QStringList customerCounters();
    // A sale reached by two roads: its day's posting and a full tax invoice; a member's
    // bill cancelled; a coupon worth more than its bill.
    bool sellCouponOverBill(const QDate& day, bool fullTaxTill, QString* why);
    bool cancelMemberBills(const QDate& day, QString* why);
    bool refuseCancelOfReturnedInvoice(const QDate& day, QString* why);
    bool invoicePostedBill(const QDate& day, QString* why);
    bool postCouponBillByBill(const QDate& day, QString* why);
    // The full-tax till's bills posted by bill while it still sells (books_scenario_bill_posting.cpp):
    // a run stopped between its passes, then one that posts what it left.
    bool sellFullTaxBill(const QDateTime& at, QString* billNo, QString* why);
    bool drainUntilFullTaxBillsCosted(const QDate& day, QString* why);
    bool postBillsWhileTheTillSells(const QDate& day, QString* why);
    bool postBillsLeft(const QDate& day, QString* why);
    bool makeTaxInvoice(const QString& docNo, const QDate& day, QString* taxNo, QString* why);

    QStringList billsOf(const QString& sql, const QVariantList& values);
    QString nextNumber(const QString& prefix);
    void knownFault(const QString& id, const QString& what) { m_knownFaults << id + QLatin1Char(' ') + what; }

    CAppContext& m_app;
    std::mt19937 m_dice;
    CGoodsReturnSettings m_returnSettings;
    QStringList m_items, m_members;
    QList<QPair<QString, double>> m_coupons;
    QString m_walkIn, m_shiftNo, m_shiftCode;
    QString m_outsider;           // a customer who is no member
    QString m_lastBill;           // the last bill the till saved
    QString m_lotBill;            // the last bill of the lot item
    QString m_lotUnit;            // the lot item's unit, once it is added
    QDate m_dayWorked;  // the last day RunDay worked, none before the first
    QStringList m_heldBills;      // held, to be recalled
    QString m_fullTaxCouponBill;  // the full-tax till's bill over-paid by coupon, to post by bill
    int m_numbers = 0;
    int m_thirdNotes = 0;  // the notes deleted or cancelled, in turn
    QStringList m_knownFaults;
    std::unique_ptr<CPostPosDayGL> m_dayPosting;  // the day as shown, to be posted
    QStringList m_billsShown;                     // the day's bills when it was shown
};

// Shared by the scenario's files: sets *why (when given) and answers false; runs work in
// one transaction, committed only when it answers true.
bool failed(QString* why, const QString& what);
bool inTransaction(CZDataSource& db, const std::function<bool(QString*)>& work, QString* why);

}  // namespace books
