#include "books_scenario.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <utility>

#include "backoffice/core/cashier_income.h"
#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_save.h"
#include "backoffice/core/member_points.h"
#include "backoffice/core/tax_invoice.h"
#include "framework/core/user_log.h"
#include "masters/people/core/member_reward.h"
#include "platform/core/xhelpers.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/dates.h"
#include "platform/tool/registry.h"
#include "pos/core/close_shift.h"
#include "pos/core/held_bills.h"
#include "pos/core/open_shift.h"
#include "pos/core/till_clock.h"
#include "pos/core/till_context.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/cancel_abb_tax_invoice.h"
#include "posting/core/document_detail.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/core/post_pos_gl.h"
#include "posting/gl/gl_repost.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_queue.h"

namespace books {

bool failed(QString* why, const QString& what)
{
    if (why)
        *why = what;
    return false;
}

// Runs work in one transaction, committed only when it answers true, and again whole
// when the server aborted it for another writer's sake, as the form's record work does.
bool inTransaction(CZDataSource& db, const std::function<bool(QString*)>& work, QString* why)
{
    const UnitRun run = RunRetryingConflicts(db, [&] {
        CZTransaction tx(db);
        if (!tx.StartTransaction())
            return failed(why, tx.lastError());
        if (!work(why)) {
            tx.Abort();
            return false;
        }
        return tx.Commit() || failed(why, tx.lastError());
    });
    return run == UnitRun::Done;
}

namespace {

const QString kCashier = QStringLiteral("K01");
const QString kShiftCode = QStringLiteral("01");
constexpr double kStartingChange = 1000;
// General coupons, as the coupon grid names their type.
const QString kGeneralCoupon = QStringLiteral("1");
// The lot-costed item the days add, made like a sample item of one unit; the warehouses
// and shelves its goods stand in.
const QString kLotItem = QStringLiteral("L90001");
const QString kLotItemLike = QStringLiteral("P01003");
// An item of the shop with no sale shelf: its till lines stand in the warehouse alone.
const QString kShelflessItem = QStringLiteral("N90001");
const char* const kFrontWarehouse = "WH1";
const char* const kFrontShelf = "S01";
const char* const kBackWarehouse = "WH2";
const char* const kBackShelf = "BK01";

// One row of the documents another part of the back office stores, written inside the
// caller's transaction.
bool insertRow(CZDataSource& db, const char* table, const QVariantMap& row)
{
    const QStringList marks(row.size(), QStringLiteral("?"));
    return db.Execute(
               QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(QLatin1String(table), row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               row.values()) == 1;
}

}  // namespace

BooksScenario::BooksScenario(CAppContext& app, std::uint32_t seed) : m_app(app), m_dice(seed) {}
BooksScenario::~BooksScenario() = default;

bool BooksScenario::Prepare(QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    if (!ConfigureSaleTill(m_app, QStringLiteral("T9")))
        return failed(why, QStringLiteral("cannot read the sample's settings"));
    // The workstation is till T9: the shift it opens is stored for that machine.
    if (!XSetRegistryKey(QStringLiteral("MachineNo"), kRegSettingsKey, m_app.posConfig.MachineNo) ||
        !XSetRegistryKey(QStringLiteral("MachineCode"), kRegSettingsKey, m_app.posConfig.MachineCode))
        return failed(why, QStringLiteral("cannot set the workstation's till"));
    m_walkIn = m_app.posConfig.DefaultCustCode;
    m_members = testdb::queryRows(db,
                                  "SELECT Code FROM KXAr WHERE MemberID IS NOT NULL AND MemberID <> ''"
                                  " ORDER BY Code");
    m_outsider = testdb::queryRows(db,
                                   "SELECT Code FROM KXAr WHERE (MemberID IS NULL OR MemberID = '') AND Code <> ?"
                                   " ORDER BY Code",
                                   {m_walkIn})
                     .value(0);
    m_items = testdb::queryRows(db, "SELECT Code FROM KXItem ORDER BY Code");
    for (const QString& row : testdb::queryRows(db,
                                                "SELECT Code, CouponVal FROM KXCoupon WHERE CouponType = 1"
                                                " ORDER BY Code"))
        m_coupons << qMakePair(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1).toDouble());
    if (m_members.isEmpty() || m_outsider.isEmpty() || m_items.isEmpty() || m_coupons.isEmpty())
        return failed(why, QStringLiteral("the sample lacks members, other customers, items or coupons"));
    m_returnSettings = CurrentGoodsReturnSettings();
    m_returnSettings.DefaultRetWH = QStringLiteral("WH1");
    m_returnSettings.DefaultRetSH = QStringLiteral("S01");
    m_returnSettings.CnPayType = 1;
    m_returnSettings.UserCode = QStringLiteral("SA");
    return true;
}

bool BooksScenario::RunDay(const QDate& day, const StepDone& done, QString* why)
{
    UiServices().now = [day] { return QDateTime(day, QTime(18, 0)); };
    const QDate dayBefore = std::exchange(m_dayWorked, day);
    const auto step = [&done, why](bool ok, const char* name) {
        if (!ok)
            return false;
        return done(QString::fromLatin1(name)) || failed(why, QStringLiteral("stopped after ") + QLatin1String(name));
    };
    const int bills = 30 + below(16);
    // The first bill of the morning is held and recalled in the afternoon.
    if (!step(openShift(day, why), "open the shift") ||
        !step(sellBills(day, bills / 2, true, why), "the morning's bills"))
        return false;
    if (m_lotUnit.isEmpty() && !step(startLotItem(why), "the lot item and a shelf-less item added"))
        return false;
    if (!step(buyLotItem(day, 10, 5.5 + below(3), why), "the lot item bought") ||
        !step(sellLotItem(day, why), "the lot item sold") ||
        !step(sellOneBill(QDateTime(day, QTime(12, 45)), kShelflessItem, Ending::Paid, why),
              "an item without a shelf sold"))
        return false;
    // The stock job runs on most days; on the others it waits until the next day.
    if (chance(70) && !step(drainStock(why), "the stock job"))
        return false;
    // Goods received yesterday keyed in only now: work dated before what the stock job
    // last posted of the item.
    if (!step(buyLotItem(day.addDays(-1), 2, 6.5, why), "the lot item's purchase of the day before keyed in late"))
        return false;
    // A bill of the day before keyed in late at a till still on that day: sold work of an
    // item dated before its mark, among the movements of that day already posted.
    if (dayBefore.isValid() && !step(sellOneBill(QDateTime(dayBefore, QTime(22, 30)), QString(), Ending::Paid, why),
                                  "a bill of the day before keyed in late"))
        return false;
    if (!step(returnGoods(day, why), "goods returns") ||
        !step(returnByEveryRoad(day, why), "goods returns by every road") ||
        !step(spendReturnCoupon(day, why), "a return coupon spent at the till") ||
        !step(returnLotItem(day, why), "the lot item returned") ||
        !step(transferLotItem(day, why), "the lot item transferred") ||
        !step(sellBills(day, bills - bills / 2, false, why), "more bills") ||
        !step(recallHeldBills(day, why), "held bills recalled") ||
        !step(sellPaidBeforeItsPromotions(day, why), "a bill paid before its promotions") ||
        !step(sellDecimalQuantities(day, why), "a bill of decimal quantities") ||
        !step(makeTaxInvoices(day, why), "full tax invoices") || !step(cancelBill(day, why), "a bill cancelled") ||
        !step(cancelMemberBills(day, why), "a member's bills cancelled both ways") ||
        !step(postBillsWhileTheTillSells(day, why), "full-tax bills posted by bill while the till sells") ||
        !step(postBillsLeft(day, why), "the full-tax bills the stopped run left posted by bill") ||
        !step(sellCouponOverBill(day, false, why), "a bill paid by a coupon worth more") ||
        !step(sellCouponOverBill(day, true, why), "a full-tax till's bill paid by a coupon worth more") ||
        !step(refuseCancelOfReturnedInvoice(day, why), "an invoice with a return standing not cancelled") ||
        !step(showDay(day, why), "the day shown for its posting") ||
        !step(sellOneBill(QDateTime(day, QTime(16, 55)), QString(), Ending::Paid, why),
              "a bill sold after the day was shown") ||
        !step(handInAndClose(day, why), "hand-in and close"))
        return false;
    if (chance(80) && !step(drainStock(why), "the stock job"))
        return false;
    return step(postDay(day, why), "the day posted") &&
           step(invoicePostedBill(day, why), "a bill of the posted day made a full tax invoice") &&
           step(postCouponBillByBill(day, why), "the full-tax bill posted by bill") &&
           step(repostReturns(day, why), "returns re-posted") && step(redeemPremiums(day, why), "premiums redeemed") &&
           step(reprocessPoints(why), "members' points reprocessed");
}

bool BooksScenario::openShift(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    m_shiftNo = NextShiftDocNo(db, day, m_app.companyConfig.YearType);
    m_shiftCode = kShiftCode;
    OpenShiftEntry entry;
    entry.docNo = m_shiftNo;
    entry.docDate = dates::toDisplay(day, m_app.companyConfig.YearType);
    entry.shiftCode = kShiftCode;
    entry.beginAmount = QString::number(kStartingChange);
    entry.cashierCode = kCashier;
    return OpenShift(entry) || failed(why, QStringLiteral("the shift was not opened on ") + day.toString());
}

bool BooksScenario::sellBills(const QDate& day, int count, bool holdFirst, QString* why)
{
    for (int i = 0; i < count; ++i)
        if (!sellOneBill(QDateTime(day, QTime(9, 0).addSecs(i * 600 + below(300))), {},
                         holdFirst && i == 0 ? Ending::Held : Ending::Paid, why))
            return false;
    return true;
}

std::unique_ptr<SavingTill> BooksScenario::newTill(const QDateTime& at, const QString& customer)
{
    UiServices().now = [at] { return at; };
    auto till = std::make_unique<SavingTill>();
    till->shift = {m_shiftCode, m_shiftCode, m_shiftNo};
    till->sale.SetWorkDate(at.date());
    till->member = customer != m_walkIn;
    till->sale.bill().BillMember = customer;
    till->sale.bill().PromotionsApplied = true;
    return till;
}

bool BooksScenario::sellOneBill(const QDateTime& at, const QString& firstItem, Ending ending, QString* why)
{
    const QString customer = chance(30) ? m_members.at(below(int(m_members.size()))) : m_walkIn;
    const std::unique_ptr<SavingTill> till = newTill(at, customer);
    const int wanted = firstItem.isEmpty() ? 1 + below(4) : 1;
    for (int tries = 0; till->sale.bill().count() < wanted && tries < 20; ++tries) {
        const QString& item = firstItem.isEmpty() ? m_items.at(below(int(m_items.size()))) : firstItem;
        const int row = till->sale.bill().count();
        till->sale.EnterItem(QStringLiteral("%1*%2").arg(1 + below(3)).arg(item.toLower()));
        if (till->sale.bill().count() != row + 1)
            continue;
        CPosBillLine line = till->sale.bill().line(row);
        if (line.Price.IsEmpty()) {
            // An item the till finds no price for is sold at one the cashier types.
            line.Price = CBillNumber(10 + below(90), m_app.companyConfig.PricePoint);
            line.Mark.clear();
            till->sale.bill().SetLine(row, line);
            till->sale.LineAmount(row);
        }
    }
    if (!firstItem.isEmpty() && till->sale.bill().count() != 1)
        return failed(why, QStringLiteral("the till did not take item ") + firstItem + ": " + till->status);
    if (till->sale.bill().count() > 1 && chance(10))
        till->sale.VoidLine(0);
    if (till->sale.bill().totals().Grand <= 0)
        return true;
    if (ending == Ending::Held) {
        // The customer steps aside: the bill is held, to be recalled and paid later.
        const CHeldBillSource source{
            till->sale.bill(), till->payment, at.date(), m_shiftCode, TillClockText(at.time()), at};
        const HeldBillResult held = StoreHeldBill(AppTillContext(), source);
        if (held.number.isEmpty())
            return failed(why, QStringLiteral("the till did not hold a bill: ") + held.message);
        m_heldBills << held.number;
        return true;
    }
    return payAndSave(*till, why);
}

bool BooksScenario::payAndSave(SavingTill& till, QString* why)
{
    pay(till);
    if (!till.saver.FinishSale() || till.billNo.isEmpty())
        return failed(why, QStringLiteral("the till did not save a bill: ") + till.status);
    m_lastBill = till.billNo;
    return true;
}

// The bills held earlier come back on the till, as the held-bill list puts them there,
// and are paid; saving each takes its held copy away.
bool BooksScenario::recallHeldBills(const QDate& day, QString* why)
{
    const QStringList numbers = std::exchange(m_heldBills, {});
    for (const QString& number : numbers) {
        CHeldBill held;
        QString unread;
        if (!ReadHeldBill(AppTillContext(), number, &held, &unread))
            return failed(why, QStringLiteral("held bill %1 cannot be recalled: %2").arg(number, unread));
        const std::unique_ptr<SavingTill> till = newTill(QDateTime(day, QTime(14, 0)), held.ArCode);
        till->sale.SetWorkDate(held.DocDate);
        PutHeldBillOnBill(held, till->sale.bill());
        if (!payAndSave(*till, why))
            return false;
        if (!billsOf("SELECT DocNo FROM TRMHoldingBill WHERE DocNo = ?", {number}).isEmpty())
            return failed(why, QStringLiteral("held bill %1 stays held after its sale").arg(number));
    }
    return true;
}

// Cash mostly, now and then with a bill discount or a coupon; some cards.
void BooksScenario::pay(SavingTill& till)
{
    const double total = till.sale.bill().totals().Grand;
    CPosPaymentState& p = till.payment;
    const int r = below(100);
    if (r < 15) {
        // Drawn one after the other: the order of a call's arguments is the compiler's.
        const QString cardNo = QStringLiteral("************%1").arg(1000 + below(9000));
        const QString approveNo = QString::number(100000 + below(900000));
        const QString dueDate = till.sale.WorkDate().addDays(2).toString(Qt::ISODate);
        const CCardPayment card(QStringLiteral("CR"), QString(), 0, cardNo, approveNo, total, total, QString(),
                                QString(), dueDate);
        p.m_CardType = card.m_CardType;
        p.m_CardNo = card.m_CardNo;
        p.m_ApproveNo = card.m_ApproveNo;
        p.m_SettleDate = card.m_DueDate;
        p.m_CardBaseAmount = total;
        p.m_CardAmount = total;
        p.m_Cards = {card};
        p.m_ItemsAmount = p.m_AfterDiscount = p.m_AmountDue = total;
        p.m_ReceivedAmount = total;
        return;
    }
    const double discount = r < 25 && total > 20 ? double(1 + below(5)) : 0.0;
    const auto& coupon = m_coupons.at(below(int(m_coupons.size())));
    if (r >= 25 && r < 35 && total - discount >= 2 * coupon.second) {
        p.m_Coupons = {CCouponPayment(kGeneralCoupon, coupon.first, QString::number(10000 + m_numbers++), QString(),
                                      QStringLiteral("001"), 1, 0, coupon.second, 0)};
        p.m_CouponAmount = coupon.second;
    }
    const double due = total - discount - p.m_CouponAmount;
    const double cash = chance(30) ? due : std::ceil(due / 100.0) * 100.0;
    till.PayCash(cash, discount, discount > 0 ? QString::number(discount) : QString());
}

// One line of a drawn item in the quantity typed, at a price the cashier types where the
// till finds none; false when the item cannot be sold.
bool BooksScenario::enterLine(SavingTill& till, const QString& qty)
{
    const int row = till.sale.bill().count();
    till.sale.EnterItem(qty + QLatin1Char('*') + m_items.at(below(int(m_items.size()))).toLower());
    if (till.sale.bill().count() != row + 1)
        return false;
    CPosBillLine line = till.sale.bill().line(row);
    if (line.Price.IsEmpty()) {
        line.Price = CBillNumber(10 + below(90), m_app.companyConfig.PricePoint);
        line.Mark.clear();
        till.sale.bill().SetLine(row, line);
        till.sale.LineAmount(row);
    }
    return true;
}

// Paid in full through the tender while the promotions had not run: "07" asks, Yes runs
// them, and they take a tenth off the first line, so the bill stores less than was tendered.
bool BooksScenario::sellPaidBeforeItsPromotions(const QDate& day, QString* why)
{
    auto till = newTill(QDateTime(day, QTime(16, 30)), m_walkIn);
    till->sale.bill().PromotionsApplied = false;
    for (int tries = 0; till->sale.bill().count() < 2 && tries < 20; ++tries)
        enterLine(*till, QStringLiteral("2"));
    if (till->sale.bill().totals().Grand <= 0)
        return true;
    till->PayCash(till->sale.bill().totals().Grand);
    const int point = m_app.companyConfig.PricePoint;
    till->promotionPass = [point](CPosSale& sale) {
        CPosBillLine line = sale.bill().line(0);
        line.Price = CBillNumber(line.Price.Value() * 0.9, point);
        sale.bill().SetLine(0, line);
        sale.LineAmount(0);
        sale.bill().PromotionsApplied = true;
    };
    if (!till->saver.FinishSale() || till->billNo.isEmpty() ||
        !till->calls.contains(QStringLiteral("ProcessPromotions")))
        return failed(why,
                      QStringLiteral("the till did not save the bill paid before its promotions: ") + till->status);
    return true;
}

// Quantities the cashier types with decimals (weighed goods), kept as typed.
bool BooksScenario::sellDecimalQuantities(const QDate& day, QString* why)
{
    auto till = newTill(QDateTime(day, QTime(16, 45)), m_walkIn);
    for (const char* qty : {"2.5", "0.75", "1.25"})
        for (int tries = 0; tries < 20; ++tries)
            if (enterLine(*till, QString::fromLatin1(qty)))
                break;
    if (till->sale.bill().totals().Grand <= 0)
        return true;
    pay(*till);
    if (!till->saver.FinishSale() || till->billNo.isEmpty())
        return failed(why, QStringLiteral("the till did not save the bill of decimal quantities: ") + till->status);
    return true;
}

bool BooksScenario::drainStock(QString* why)
{
    const std::atomic<bool> stop{false};
    const CStockDrainResult result = DrainStockQueue(m_app.MainDataSource, stop, {});
    // What another worker is working on now waits, as the form's wait does between looks.
    if (result.units == 0)
        QThread::msleep(100);
    return result.failed == 0 || failed(why, QStringLiteral("the stock job failed: ") + result.firstError);
}

QStringList BooksScenario::customerCounters()
{
    QStringList counters;
    CZRowset rows(&m_app.MainDataSource);
    if (!rows.Open(
            QStringLiteral("SELECT Code, SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr ORDER BY Code")))
        return {QStringLiteral("unreadable: ") + m_app.MainDataSource.lastError()};
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        QStringList figures{rows.GetFieldValue(1)};
        for (int column = 2; column <= 5; ++column)
            figures << QString::number(rows.GetFieldValueDouble(column, 2), 'f', 2);
        counters << figures.join(QLatin1Char('|'));
    }
    return counters;
}

bool BooksScenario::reprocessPoints(QString* why)
{
    const QStringList before = customerCounters();
    // Cleared first, by the program's own clear: the run must rebuild every counter.
    CClearPointsChoice everything;
    everything.ClearMark1 = everything.ClearMark2 = everything.ClearAmount1 = everything.ClearAmount2 = true;
    QString error;
    if (ExecuteClear(m_app.MainDataSource, BuildClearSQL(everything), &error) < 0)
        return failed(why, QStringLiteral("the members' points were not cleared: ") + error);
    const CMemberPointRun run = ReprocessMemberPoints(m_app.MainDataSource, CurrentMemberPointSettings(), {});
    if (!run.Ok)
        return failed(why, QStringLiteral("the members' points were not reprocessed: ") + run.Error);
    const QStringList after = customerCounters();
    QStringList moved;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.value(i) != after.value(i))
            moved << before.value(i) + QStringLiteral(" became ") + after.value(i);
    return moved.isEmpty() ||
           failed(why, QStringLiteral("the reprocess moved counters: ") + moved.join(QStringLiteral("; ")));
}

QStringList BooksScenario::billsOf(const QString& sql, const QVariantList& values)
{
    return testdb::queryRows(m_app.MainDataSource, sql, values);
}

QString BooksScenario::nextNumber(const QString& prefix)
{
    return QStringLiteral("%1%2").arg(prefix).arg(++m_numbers, 5, 10, QLatin1Char('0'));
}

bool BooksScenario::returnGoods(const QDate& day, QString* why)
{
    // Bills of the week before, still standing and not made full tax invoices.
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus = 1"
        " AND DocDate < ? AND DocDate >= ? ORDER BY DocNo",
        {day, day.addDays(-7)});
    if (bills.isEmpty())
        return true;
    QStringList saved;
    QString firstBill;
    for (int n = 0; n < 3; ++n) {
        // The second note goes on the bill of the first, with the lines it offers.
        const QString bill = n == 1 && !firstBill.isEmpty() ? firstBill : bills.at(below(int(bills.size())));
        if (n == 0)
            firstBill = bill;
        CGoodsReturnNote note;
        if (newReturnOf(bill, day, note) <= 0)
            continue;
        // Partial: one unit less of the first line where it has more than one.
        if (chance(50) && note.Lines.front().Qty > 1)
            SetReturnQty(note, 0, note.Lines.front().Qty - 1, m_returnSettings);
        // Only the first note is posted at once: the second is saved again, the third
        // deleted or cancelled, and the re-post of the day takes up the rest.
        if (!saveReturn(note, n == 0 && chance(80), why))
            return false;
        saved << note.DocNo;
    }
    if (saved.size() >= 2 && !changeSavedReturn(saved.at(1), why))
        return false;
    if (saved.size() >= 3 && !deleteOrCancelReturn(saved.at(2), ++m_thirdNotes % 2 == 1, why))
        return false;
    return true;
}

// A new note of the day on the bill with every line it may still return, as the form
// loads them: how many lines, 0 when none is left and -1 when the bill is not found.
int BooksScenario::newReturnOf(const QString& bill, const QDate& day, CGoodsReturnNote& note)
{
    note.DocNo = nextNumber(QStringLiteral("CN"));
    note.DocDate = day;
    note.TaxNo = note.DocNo;
    note.TaxDate = day;
    if (!LoadSourceBill(m_app.MainDataSource, kReturnSourceBill, bill, note, m_returnSettings))
        return -1;
    return LoadSourceLines(m_app.MainDataSource, note, m_returnSettings);
}

bool BooksScenario::saveReturn(CGoodsReturnNote& note, bool post, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    CDocumentDetail detail(&db);
    // A walk-in customer's note takes the name and address the user types.
    if (note.CustomerCode == m_walkIn || note.CustomerAddress.trimmed().isEmpty()) {
        note.CustomerName = QStringLiteral("Customer of %1").arg(note.SourceBillNo);
        note.CustomerAddress = QStringLiteral("2 Market Road");
    }
    const CGoodsReturnCheck check = ConfirmSaveData(db, note, detail, m_returnSettings);
    if (!check.ok())
        return failed(why, note.SourceBillNo + ": " + GoodsReturnRefusalText(check));
    if (!SaveGoodsReturn(db, note, detail, m_returnSettings, why))
        return false;
    if (!post)
        return true;
    CGLStartScriptedWaiter waiter([this, why](int) { return drainStock(why); });
    const GoodsReturnPost posted = PostReturnGL(db, note, detail, waiter, kReturnMarkLooks, why);
    return posted == kReturnPosted || failed(why, note.DocNo + ": " + GoodsReturnPostText(posted));
}

// The note loaded as the form loads it, one unit less on its first line, saved again.
bool BooksScenario::changeSavedReturn(const QString& docNo, QString* why)
{
    CGoodsReturnNote note;
    if (!LoadGoodsReturn(m_app.MainDataSource, docNo, note, m_returnSettings))
        return failed(why, QStringLiteral("cannot load goods return ") + docNo);
    if (note.IsPostGL != 0 || note.Lines.empty())
        return true;
    if (note.Lines.front().Qty > 1)
        SetReturnQty(note, 0, note.Lines.front().Qty - 1, m_returnSettings);
    return saveReturn(note, false, why);
}

bool BooksScenario::deleteOrCancelReturn(const QString& docNo, bool cancel, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    CGoodsReturnNote note;
    if (!LoadGoodsReturn(db, docNo, note, m_returnSettings))
        return failed(why, QStringLiteral("cannot load goods return ") + docNo);
    CDocumentDetail detail(&db);
    if (cancel)
        return !ConfirmCancelReturn(db, docNo).ok() || cancelAsTheForm(note, why);
    if (!ConfirmDeleteData(note).ok())
        return true;
    return inTransaction(
        db, [&](QString* error) { return DeleteGoodsReturn(db, note, detail, m_returnSettings, error); }, why);
}

// The lot-costed item comes into the books the first day: a new item of the shop, its
// first goods bought before the first accounting period, so that every rebuild of it
// must start from them. Beside it comes an item with no sale shelf, sold once a day.
bool BooksScenario::startLotItem(QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    QDate firstPeriod;
    CZRowset periods(&db);
    if (periods.Open(QStringLiteral("SELECT MIN(StartDate) AS FirstStart FROM KXPeriod")) && !periods.IsEOF())
        firstPeriod = periods.dateValue(QStringLiteral("FirstStart"));
    periods.Close();
    const QStringList unit = billsOf("SELECT DefStkUnitCode FROM KXItem WHERE Code = ?", {kLotItemLike});
    if (!firstPeriod.isValid() || unit.isEmpty())
        return failed(why, QStringLiteral("the sample lacks periods or item ") + kLotItemLike);
    m_lotUnit = unit.first();
    // A new item made like the sample's, with the sale shelf and the costing given.
    const auto addItem = [&db](const QString& code, const char* shelf, const char* costType) {
        return db.Execute(QStringLiteral("INSERT INTO KXItem (Code, Name1, Name2, ShortName, DefSaleUnitCode,"
                                         " DefStkUnitCode, UnitType, GroupCode, TypeCode, CategoryCode,"
                                         " FormatCode, BrandCode, ActiveStatus, PromoType, PromoMember,"
                                         " StockType, DefSaleShelf, DefSaleWHCode, ExceptTax, ACCGROUPCODE,"
                                         " StockQty, AverageCost, Amount, CostType) SELECT ?, Name1, Name2,"
                                         " ShortName, DefSaleUnitCode, DefStkUnitCode, 0, GroupCode, TypeCode,"
                                         " CategoryCode, FormatCode, BrandCode, 1, PromoType, PromoMember,"
                                         " StockType, %1, DefSaleWHCode, ExceptTax, ACCGROUPCODE,"
                                         " 0, 0, 0, %2 FROM KXItem WHERE Code = ?")
                              .arg(QLatin1String(shelf), QLatin1String(costType)),
                          {code, kLotItemLike}) == 1;
    };
    return inTransaction(
               db,
               [&](QString* error) {
                   return (addItem(kLotItem, "DefSaleShelf", "1") && addItem(kShelflessItem, "NULL", "CostType")) ||
                          failed(error, QStringLiteral("cannot add the lot item: ") + db.lastError());
               },
               why) &&
           buyLotItem(firstPeriod.addDays(-12), 20, 5.0, why) &&
           buyItem(kShelflessItem, nullptr, firstPeriod.addDays(-12), 20, 4.0, why);
}

// A purchase invoice of the lot item into the front warehouse, as the purchasing side
// stores it, with its stock request.
bool BooksScenario::buyLotItem(const QDate& day, double qty, double unitCost, QString* why)
{
    return buyItem(kLotItem, kFrontShelf, day, qty, unitCost, why);
}

// A purchase invoice of one of the items the days add into the front warehouse, on the
// shelf given (none when null), with its stock request.
bool BooksScenario::buyItem(const QString& item, const char* shelf, const QDate& day, double qty, double unitCost,
                            QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QString docNo = nextNumber(QStringLiteral("PI"));
    const double amount = qty * unitCost;
    return inTransaction(
        db,
        [&](QString* error) {
            return (insertRow(db, "KXAPInvoice", {{"DocNo", docNo}, {"DocDate", day}, {"NetDebtAmount", amount}}) &&
                    insertRow(db, "KXAPINVOICESUB",
                              {{"DocNo", docNo},
                               {"DocDate", day},
                               {"ItemCode", item},
                               {"UnitCode", m_lotUnit},
                               {"WHCode", kFrontWarehouse},
                               {"ShelfCode", shelf ? QVariant(QString::fromLatin1(shelf)) : QVariant()},
                               {"LineNumber", 0},
                               {"Qty", qty},
                               {"Price", unitCost},
                               {"NetAmount", amount},
                               {"HomeAmount", amount}}) &&
                    QueueStockProcess(db, item, dates::toIsoDate(day), StockJobPurchaseInvoice, 1, 0)) ||
                   failed(error, QStringLiteral("cannot store a purchase of ") + item + ": " + db.lastError());
        },
        why);
}

// A bill of the lot item alone at the till.
bool BooksScenario::sellLotItem(const QDate& day, QString* why)
{
    if (!sellOneBill(QDateTime(day, QTime(12, 30)), kLotItem, Ending::Paid, why))
        return false;
    m_lotBill = m_lastBill;
    return true;
}

// One unit of the lot bill just sold comes back, while the stock job may not have taken
// the sale yet.
bool BooksScenario::returnLotItem(const QDate& day, QString* why)
{
    CGoodsReturnNote note;
    if (newReturnOf(m_lotBill, day, note) != 1 || !SetReturnQty(note, 0, 1, m_returnSettings))
        return failed(why, QStringLiteral("the lot bill %1 offers no line to return").arg(m_lotBill));
    return saveReturn(note, chance(50), why);
}

// Two of the lot item move from the front warehouse to the back one: the transfer's
// movement out and movement in, as the stock rebuild reads them, with its request.
bool BooksScenario::transferLotItem(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QString docNo = nextNumber(QStringLiteral("TR"));
    const auto movement = [&](int myType, const char* warehouse, const char* shelf) {
        return QVariantMap{{"DocNo", docNo},      {"DocDate", day},     {"ItemCode", kLotItem}, {"UnitCode", m_lotUnit},
                           {"WHCode", warehouse}, {"ShelfCode", shelf}, {"MyType", myType},     {"Qty", 2},
                           {"LineNumber", 0}};
    };
    return inTransaction(
        db,
        [&](QString* error) {
            return (insertRow(db, "KXStkTransfer", {{"DocNo", docNo}, {"DocDate", day}}) &&
                    insertRow(db, "KXStkTransfSub3", movement(MyTypeTransferOut, kFrontWarehouse, kFrontShelf)) &&
                    insertRow(db, "KXStkTransfSub3", movement(MyTypeTransferIn, kBackWarehouse, kBackShelf)) &&
                    QueueStockProcess(db, kLotItem, dates::toIsoDate(day), StockJobStockTransfer, 1, 0)) ||
                   failed(error, QStringLiteral("cannot store a transfer of the lot item: ") + db.lastError());
        },
        why);
}

// Two of the day's bills become full tax invoices, the first naming a member, the second,
// a member's bill where there is one, naming a customer who is no member (the points stay
// with the member who bought); one of them is cancelled again.
bool BooksScenario::makeTaxInvoices(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE WorkNo = ? AND IsCancel = 0 AND PosStatus = 1"
        " ORDER BY DocNo",
        {m_shiftNo});
    const QStringList memberBills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE WorkNo = ? AND IsCancel = 0 AND PosStatus = 1 AND SumMarkCount1 > 0"
        " ORDER BY DocNo",
        {m_shiftNo});
    QList<QPair<QString, QString>> made;  // bill and tax number
    for (int n = 0; n < 2 && n < bills.size(); ++n) {
        const QStringList& from = n == 1 && !memberBills.isEmpty() ? memberBills : bills;
        CTaxInvoiceEntry entry;
        entry.DocNo = entry.LoadedDocNo = from.at(below(int(from.size())));
        entry.TaxNo = nextNumber(QStringLiteral("TX"));
        entry.TaxDate = day;
        entry.ArCode = n == 0 ? m_members.front() : m_outsider;
        entry.ArName = QStringLiteral("Customer %1").arg(entry.ArCode);
        entry.ArAddress = QStringLiteral("1 Shop Road");
        if (CheckTaxInvoice(db, entry) != TaxInvoiceRefusal::None)
            continue;
        CTaxInvoiceStamp stamp{QStringLiteral("SA"), m_app.companyConfig.DefaultTaxRate, QStringLiteral("TAX"),
                               QDateTime(day, QTime(17, 0)), m_returnSettings};
        if (!SaveTaxInvoice(db, entry, stamp, why))
            return false;
        made << qMakePair(entry.DocNo, entry.TaxNo);
    }
    if (made.isEmpty() || !chance(50))
        return true;
    const QString docNo = made.front().first;
    if (CheckTaxInvoiceCancel(db, false, docNo, made.front().second, day) != TaxInvoiceCancelRefusal::None)
        return true;
    return inTransaction(
        db,
        [&](QString* error) {
            int items = 0;
            QString failedWrite;
            return WriteTaxInvoiceCancel(db, docNo, &items, &failedWrite, error);
        },
        why);
}

// One bill of the open shift cancelled at the back office, as the abbreviated tax invoice
// cancel does it.
bool BooksScenario::cancelBill(const QDate&, QString* why)
{
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE WorkNo = ? AND IsCancel = 0 AND PosStatus = 1"
        " ORDER BY DocNo",
        {m_shiftNo});
    if (bills.isEmpty() || !chance(70))
        return true;
    CAbbCancelSettings settings;
    settings.userCode = QStringLiteral("SA");
    const CAbbCancelResult result =
        CancelAbbTaxInvoice(m_app.MainDataSource, bills.at(below(int(bills.size()))), settings);
    return result.outcome != AbbCancelOutcome::Failed || failed(why, QStringLiteral("cancel: ") + result.error);
}

// Part of the cash handed in while the shift is open, then the shift closed.
bool BooksScenario::handInAndClose(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const int point = m_app.companyConfig.AmountPoint;
    if (chance(60)) {
        CCashierIncome income;
        income.DocNo = nextNumber(QStringLiteral("CI"));
        income.DocDate = day;
        income.ShiftCode = m_shiftCode;
        income.CashierCode = kCashier;
        income.MachineNo = m_app.posConfig.MachineNo;
        income.MachineCode = m_app.posConfig.MachineCode;
        income.BeginAmount = kStartingChange;
        income.CashAmount = 100.0 * (1 + below(3));
        income.WorkNo = m_shiftNo;
        income.DeptCode = m_app.posConfig.Department;
        if (!inTransaction(
                db, [&](QString*) { return SaveCashierIncome(db, income, QString(), point); }, why))
            return failed(why, QStringLiteral("the hand-in was not stored: ") + db.lastError());
    }
    const CClosingShift shift = LoadShift(db, kCashier, m_shiftNo);
    const CShiftClose close = CloseShiftRow(db, shift, QString(), point, m_app.companyConfig.QtyPoint);
    return close.Result == ShiftCloseResult::Closed ||
           failed(why, QStringLiteral("the shift was not closed: ") + close.Error);
}

// The back office shows the day's voucher while the till still sells.
bool BooksScenario::showDay(const QDate& day, QString* why)
{
    m_dayPosting = std::make_unique<CPostPosDayGL>(m_app.MainDataSource);
    if (!m_dayPosting->LoadFormatLines())
        return failed(why, QStringLiteral("the day's GL format cannot be read"));
    m_dayPosting->SaleDate = day;
    m_dayPosting->MachineNo = m_app.posConfig.MachineNo;
    if (!m_dayPosting->CalculateVoucher({}))
        return failed(why, QStringLiteral("the day's voucher cannot be worked out"));
    m_dayPosting->Description = QStringLiteral("day");
    m_billsShown =
        billsOf("SELECT DocNo FROM KXArInvoice WHERE DocDate = ? AND MachineNo = ?", {day, m_app.posConfig.MachineNo});
    return true;
}

// The day as shown is posted: the till has sold since (and the stock job may have costed
// its lines), so the post writes nothing and shows the voucher again from the bills as
// they stand, which is posted then.
bool BooksScenario::postDay(const QDate& day, QString* why)
{
    const std::unique_ptr<CPostPosDayGL> posting = std::move(m_dayPosting);
    if (!posting)
        return failed(why, QStringLiteral("the day was not shown before its posting"));
    const bool soldSinceShown = billsOf("SELECT DocNo FROM KXArInvoice WHERE DocDate = ? AND MachineNo = ?",
                                        {day, m_app.posConfig.MachineNo}) != m_billsShown;
    PosDayPostResult result = posting->OnPostGL();
    if (soldSinceShown && result != PosDayPostResult::Changed)
        return failed(why, QStringLiteral("the day's posting did not see the bill sold after Show"));
    if (result == PosDayPostResult::Changed)
        result = posting->OnPostGL();
    if (result != PosDayPostResult::Posted)
        return failed(why, QStringLiteral("the day's posting was refused or failed: debit %1, credit %2")
                               .arg(posting->RowsDebit(), 0, 'f', 2)
                               .arg(posting->RowsCredit(), 0, 'f', 2));
    return true;
}

// A bill of the shift made a full tax invoice for a member, as the form saves it; false
// with why only when the save failed, an empty taxNo when the bill was refused.
bool BooksScenario::makeTaxInvoice(const QString& docNo, const QDate& day, QString* taxNo, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    CTaxInvoiceEntry entry;
    entry.DocNo = entry.LoadedDocNo = docNo;
    entry.TaxNo = nextNumber(QStringLiteral("TX"));
    entry.TaxDate = day;
    entry.ArCode = m_members.front();
    entry.ArName = QStringLiteral("Member %1").arg(entry.ArCode);
    entry.ArAddress = QStringLiteral("1 Shop Road");
    taxNo->clear();
    if (CheckTaxInvoice(db, entry) != TaxInvoiceRefusal::None)
        return true;
    const CTaxInvoiceStamp stamp{QStringLiteral("SA"), m_app.companyConfig.DefaultTaxRate, QStringLiteral("TAX"),
                                 QDateTime(day, QTime(17, 0)), m_returnSettings};
    if (!SaveTaxInvoice(db, entry, stamp, why))
        return false;
    *taxNo = entry.TaxNo;
    return true;
}

// Two bills of a member: one cancelled as an abbreviated tax invoice, the other made a
// full tax invoice and that cancelled. Each cancel takes back the points the sale added.
bool BooksScenario::cancelMemberBills(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QString member = m_members.at(below(int(m_members.size())));
    QStringList sold;
    for (int n = 0; n < 2; ++n) {
        const std::unique_ptr<SavingTill> till = newTill(QDateTime(day, QTime(16, 40 + n)), member);
        for (int tries = 0; till->sale.bill().count() < 2 && tries < 20; ++tries)
            enterLine(*till, QStringLiteral("3"));
        if (till->sale.bill().totals().Grand <= 0)
            return true;
        till->PayCash(till->sale.bill().totals().Grand);
        if (!payAndSave(*till, why))
            return false;
        sold << till->billNo;
    }
    CAbbCancelSettings settings;
    settings.userCode = QStringLiteral("SA");
    const CAbbCancelResult result = CancelAbbTaxInvoice(db, sold.front(), settings);
    if (result.outcome != AbbCancelOutcome::Cancelled)
        return failed(why,
                      QStringLiteral("the member's bill %1 was not cancelled: %2").arg(sold.front(), result.error));
    QString taxNo;
    if (!makeTaxInvoice(sold.back(), day, &taxNo, why))
        return false;
    if (taxNo.isEmpty() || CheckTaxInvoiceCancel(db, false, sold.back(), taxNo, day) != TaxInvoiceCancelRefusal::None)
        return failed(why, QStringLiteral("the member's bill %1 cannot be invoiced and cancelled").arg(sold.back()));
    return inTransaction(
        db, [&](QString* error) { return WriteTaxInvoiceCancel(db, sold.back(), nullptr, nullptr, error); }, why);
}

// A bill of 14 paid with a coupon worth more, and no change: the customer leaves the rest
// on the coupon. On the full-tax till it is kept to be posted by bill.
bool BooksScenario::sellCouponOverBill(const QDate& day, bool fullTaxTill, QString* why)
{
    const auto& coupon = m_coupons.at(below(int(m_coupons.size())));
    const int invoiceType = std::exchange(m_app.posConfig.TaxInvType, fullTaxTill ? 1 : 0);
    // A full-tax till's bill names its customer.
    const std::unique_ptr<SavingTill> till =
        newTill(QDateTime(day, QTime(16, 50)), fullTaxTill ? m_members.front() : m_walkIn);
    const bool entered = enterLine(*till, QStringLiteral("1"));
    if (entered) {
        CPosBillLine line = till->sale.bill().line(0);
        line.Price = CBillNumber(14, m_app.companyConfig.PricePoint);
        line.Mark.clear();
        till->sale.bill().SetLine(0, line);
        till->sale.LineAmount(0);
        till->payment.m_Coupons = {CCouponPayment(kGeneralCoupon, coupon.first, QString::number(10000 + m_numbers++),
                                                  QString(), QStringLiteral("001"), 1, 0, coupon.second, 0)};
        till->payment.m_CouponAmount = coupon.second;
        till->PayCash(0);
    }
    const bool saved = !entered || (till->saver.FinishSale() && !till->billNo.isEmpty());
    m_app.posConfig.TaxInvType = invoiceType;
    if (!saved)
        return failed(why, QStringLiteral("the till did not save the bill paid by coupon: ") + till->status);
    if (entered && fullTaxTill)
        m_fullTaxCouponBill = till->billNo;
    return true;
}

// The lot bill sold and partly returned today made a full tax invoice: its cancel is
// refused while the return stands, by the check and by the write alike.
bool BooksScenario::refuseCancelOfReturnedInvoice(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    QString taxNo;
    if (!makeTaxInvoice(m_lotBill, day, &taxNo, why))
        return false;
    if (taxNo.isEmpty())
        return true;
    if (CheckTaxInvoiceCancel(db, false, m_lotBill, taxNo, day) != TaxInvoiceCancelRefusal::Returned)
        return failed(why,
                      QStringLiteral("the cancel of invoice %1 with a return standing was not refused").arg(m_lotBill));
    QString error;
    if (inTransaction(
            db, [&](QString* e) { return WriteTaxInvoiceCancel(db, m_lotBill, nullptr, nullptr, e); }, &error))
        return failed(why, QStringLiteral("invoice %1 was cancelled with a return standing").arg(m_lotBill));
    return true;
}

// A bill of the day just posted made a full tax invoice: it leaves the day's VAT row.
bool BooksScenario::invoicePostedBill(const QDate& day, QString* why)
{
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE DocDate = ? AND MachineNo = ? AND PosStatus = 1 AND IsCancel = 0"
        " AND IsPostGL = 1 ORDER BY DocNo",
        {day, m_app.posConfig.MachineNo});
    if (bills.isEmpty())
        return failed(why, QStringLiteral("the posted day has no bill left to invoice"));
    QString taxNo;
    return makeTaxInvoice(bills.at(below(int(bills.size()))), day, &taxNo, why);
}

// The full-tax till's day posted bill by bill, first while its format has no line for a
// positive difference (as a shop may have set it up): the bill over-paid by coupon cannot
// balance, and Yes to go on stores nothing for it. With the line back, it posts.
bool BooksScenario::postCouponBillByBill(const QDate& day, QString* why)
{
    if (m_fullTaxCouponBill.isEmpty())
        return true;
    CZDataSource& db = m_app.MainDataSource;
    const QString bill = std::exchange(m_fullTaxCouponBill, {});
    const auto post = [&] {
        CPostPosGL posting(db);
        posting.LoadFormatLines();
        posting.Day = day;
        posting.MachineNo = m_app.posConfig.MachineNo;
        posting.Description = QStringLiteral("bill");
        return posting.PostBills({});
    };
    // The posting waits for the costs of the bill's lines, which the stock job gives.
    if (!drainUntilFullTaxBillsCosted(day, why))
        return false;
    const auto setDifferenceLine = [&](int from, int to) {
        return db.Execute(
                   QStringLiteral("UPDATE KXGLFormatSub SET Condition = ? WHERE Code = 'POSCS' AND Condition = ?"),
                   {to, from}) > 0;
    };
    constexpr int kDifferenceAbove = 14, kNoAmount = 0;
    if (!setDifferenceLine(kDifferenceAbove, kNoAmount))
        return failed(why, QStringLiteral("the bill format has no line of a positive difference"));
    const CPosPostCounts refused = post();
    if (!setDifferenceLine(kNoAmount, kDifferenceAbove))
        return failed(why, QStringLiteral("the bill format's line cannot be put back"));
    // The refusal names the bill and the sides that differ.
    if (refused.failed != 1 || !billsOf("SELECT DocNo FROM KXTrans WHERE DocNo = ?", {bill}).isEmpty() ||
        !refused.firstError.startsWith(bill + QStringLiteral(": GL_VOUCHER_UNBALANCED ")))
        return failed(why, QStringLiteral("bill %1 out of balance was not refused (posted %2, failed %3: %4)")
                               .arg(bill)
                               .arg(refused.posted)
                               .arg(refused.failed)
                               .arg(refused.firstError));
    const CPosPostCounts posted = post();
    return (posted.failed == 0 && !billsOf("SELECT DocNo FROM KXTrans WHERE DocNo = ?", {bill}).isEmpty()) ||
           failed(why, QStringLiteral("bill %1 was not posted by bill: %2").arg(bill, posted.firstError));
}

// The till's returns of the last three days posted again, a cancelled one among them.
bool BooksScenario::repostReturns(const QDate& day, QString*)
{
    CRepostSelection selection;
    selection.DateFrom = day.addDays(-2);
    selection.DateTo = day;
    const CGLPostResult result = RepostReturns(m_app.MainDataSource, m_app.companyConfig, selection, true, nullptr);
    if (!result.firstError.isEmpty())
        knownFault(QStringLiteral("repost.failed"), result.firstError);
    return true;
}

// A member with amounts collected redeems them in three premiums, two of them in satang.
bool BooksScenario::redeemPremiums(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QStringList rows = billsOf(
        "SELECT Code, SumOfAmount1 FROM KXAr WHERE MemberID IS NOT NULL"
        " AND SumOfAmount1 >= 1 ORDER BY Code",
        {});
    if (rows.isEmpty())
        return true;
    const QString member = rows.at(below(int(rows.size()))).section(QLatin1Char('|'), 0, 0);
    const CRewardMember held = LoadRewardMember(db, member);
    const double all = held.Counters[kCounterAmount1];
    CMemberReward reward;
    reward.DocNo = nextNumber(QStringLiteral("RW"));
    reward.DocDate = day;
    reward.ArCode = member;
    reward.Lines = {{QStringLiteral("pen"), 0.10, 0, 0},
                    {QStringLiteral("cup"), 0.20, 0, 0},
                    {QStringLiteral("bag"), std::round((all - 0.30) * 100.0) / 100.0, 0, 0}};
    CRewardRefusal refusal;
    const bool saved = inTransaction(
        db,
        [&](QString*) { return SaveMemberReward(db, reward, QString(), m_app.companyConfig.AmountPoint, &refusal); },
        why);
    if (!saved && !refusal.Key.isEmpty())
        knownFault(QStringLiteral("reward.refused"), member + ": " + refusal.Key);
    return saved || !refusal.Key.isEmpty();
}

}  // namespace books
