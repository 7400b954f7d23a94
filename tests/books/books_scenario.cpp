#include "books_scenario.h"

#include <atomic>
#include <cmath>
#include <memory>

#include "backoffice/core/cashier_income.h"
#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_save.h"
#include "backoffice/core/tax_invoice.h"
#include "masters/people/core/member_reward.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/tool/registry.h"
#include "pos/core/close_shift.h"
#include "pos/core/open_shift.h"
#include "pos/sale_saving_fixture.h"
#include "posting/core/cancel_abb_tax_invoice.h"
#include "posting/core/document_detail.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/gl/gl_repost.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/stock_queue.h"

namespace books {

namespace {

const QString kCashier = QStringLiteral("K01");
const QString kShiftCode = QStringLiteral("01");
constexpr double kStartingChange = 1000;
// General coupons, as the coupon grid names their type.
const QString kGeneralCoupon = QStringLiteral("1");

bool failed(QString* why, const QString& what)
{
    if (why)
        *why = what;
    return false;
}

// Runs work in one transaction, committed only when it answers true.
bool inTransaction(CZDataSource& db, const std::function<bool(QString*)>& work, QString* why)
{
    CZTransaction tx(db);
    if (!tx.StartTransaction())
        return failed(why, tx.lastError());
    if (!work(why)) {
        tx.Abort();
        return false;
    }
    return tx.Commit() || failed(why, tx.lastError());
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
    m_items = testdb::queryRows(db, "SELECT Code FROM KXItem ORDER BY Code");
    for (const QString& row : testdb::queryRows(db,
                                                "SELECT Code, CouponVal FROM KXCoupon WHERE CouponType = 1"
                                                " ORDER BY Code"))
        m_coupons << qMakePair(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1).toDouble());
    if (m_members.isEmpty() || m_items.isEmpty() || m_coupons.isEmpty())
        return failed(why, QStringLiteral("the sample lacks members, items or coupons"));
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
    const auto step = [&done, why](bool ok, const char* name) {
        if (!ok)
            return false;
        return done(QString::fromLatin1(name)) || failed(why, QStringLiteral("stopped after ") + QLatin1String(name));
    };
    const int bills = 30 + below(16);
    if (!step(openShift(day, why), "open the shift") || !step(sellBills(day, bills / 2, why), "the morning's bills"))
        return false;
    // The stock job runs on most days; on the others it waits until the next day.
    if (chance(70) && !step(drainStock(why), "the stock job"))
        return false;
    if (!step(returnGoods(day, why), "goods returns") || !step(sellBills(day, bills - bills / 2, why), "more bills") ||
        !step(sellPaidBeforeItsPromotions(day, why), "a bill paid before its promotions") ||
        !step(sellDecimalQuantities(day, why), "a bill of decimal quantities") ||
        !step(makeTaxInvoices(day, why), "full tax invoices") || !step(cancelBill(day, why), "a bill cancelled") ||
        !step(handInAndClose(day, why), "hand-in and close"))
        return false;
    if (chance(80) && !step(drainStock(why), "the stock job"))
        return false;
    return step(postDay(day, why), "the day posted") && step(repostReturns(day, why), "returns re-posted") &&
           step(redeemPremiums(day, why), "premiums redeemed");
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

bool BooksScenario::sellBills(const QDate& day, int count, QString* why)
{
    for (int i = 0; i < count; ++i)
        if (!sellOneBill(day, i, why))
            return false;
    return true;
}

bool BooksScenario::sellOneBill(const QDate& day, int index, QString* why)
{
    const QDateTime at(day, QTime(9, 0).addSecs(index * 600 + below(300)));
    UiServices().now = [at] { return at; };
    auto till = std::make_unique<SavingTill>();
    till->shift = {m_shiftCode, m_shiftCode, m_shiftNo};
    till->sale.SetWorkDate(day);
    const bool member = chance(30);
    till->member = member;
    till->sale.bill().BillMember = member ? m_members.at(below(int(m_members.size()))) : m_walkIn;
    till->sale.bill().PromotionsApplied = true;

    const int wanted = 1 + below(4);
    for (int tries = 0; till->sale.bill().count() < wanted && tries < 20; ++tries) {
        const QString& item = m_items.at(below(int(m_items.size())));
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
    if (till->sale.bill().count() > 1 && chance(10))
        till->sale.VoidLine(0);
    if (till->sale.bill().totals().Grand <= 0)
        return true;
    pay(*till);
    if (!till->saver.FinishSale() || till->billNo.isEmpty())
        return failed(why, QStringLiteral("the till did not save a bill: ") + till->status);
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

// A walk-in bill of the day's shift, at the time given.
std::unique_ptr<SavingTill> BooksScenario::startBill(const QDate& day, const QTime& at)
{
    const QDateTime when(day, at);
    UiServices().now = [when] { return when; };
    auto till = std::make_unique<SavingTill>();
    till->shift = {m_shiftCode, m_shiftCode, m_shiftNo};
    till->sale.SetWorkDate(day);
    till->sale.bill().BillMember = m_walkIn;
    return till;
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
    auto till = startBill(day, QTime(16, 30));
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
    if (!till->saver.FinishSale() || till->billNo.isEmpty() || !till->calls.contains(QStringLiteral("ProcessPromotions")))
        return failed(why, QStringLiteral("the till did not save the bill paid before its promotions: ") + till->status);
    return true;
}

// Quantities the cashier types with decimals (weighed goods), kept as typed.
bool BooksScenario::sellDecimalQuantities(const QDate& day, QString* why)
{
    auto till = startBill(day, QTime(16, 45));
    till->sale.bill().PromotionsApplied = true;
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
    return result.failed == 0 || failed(why, QStringLiteral("the stock job failed: ") + result.firstError);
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
        note.DocNo = nextNumber(QStringLiteral("CN"));
        note.DocDate = day;
        note.TaxNo = note.DocNo;
        note.TaxDate = day;
        if (!LoadSourceBill(m_app.MainDataSource, kReturnSourceBill, bill, note, m_returnSettings) ||
            LoadSourceLines(m_app.MainDataSource, note, m_returnSettings) <= 0)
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
    if (cancel) {
        if (!ConfirmCancelReturn(db, docNo).ok())
            return true;
        return inTransaction(
            db, [&](QString* error) { return CancelReturnRows(db, note, detail, m_returnSettings, error); }, why);
    }
    if (!ConfirmDeleteData(note).ok())
        return true;
    return inTransaction(
        db, [&](QString* error) { return DeleteGoodsReturn(db, note, detail, m_returnSettings, error); }, why);
}

// Two of the day's bills become full tax invoices; one of them is cancelled again.
bool BooksScenario::makeTaxInvoices(const QDate& day, QString* why)
{
    CZDataSource& db = m_app.MainDataSource;
    const QStringList bills = billsOf(
        "SELECT DocNo FROM KXArInvoice WHERE WorkNo = ? AND IsCancel = 0 AND PosStatus = 1"
        " ORDER BY DocNo",
        {m_shiftNo});
    QList<QPair<QString, QString>> made;  // bill and tax number
    for (int n = 0; n < 2 && n < bills.size(); ++n) {
        CTaxInvoiceEntry entry;
        entry.DocNo = entry.LoadedDocNo = bills.at(below(int(bills.size())));
        entry.TaxNo = nextNumber(QStringLiteral("TX"));
        entry.TaxDate = day;
        entry.ArCode = m_members.front();
        entry.ArName = QStringLiteral("Member %1").arg(entry.ArCode);
        entry.ArAddress = QStringLiteral("1 Shop Road");
        if (CheckTaxInvoice(db, entry) != TaxInvoiceRefusal::None)
            continue;
        CTaxInvoiceStamp stamp{QStringLiteral("SA"), m_app.companyConfig.DefaultTaxRate, QStringLiteral("TAX"),
                               QDateTime(day, QTime(17, 0))};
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

bool BooksScenario::postDay(const QDate& day, QString* why)
{
    CPostPosDayGL posting(m_app.MainDataSource);
    if (!posting.LoadFormatLines())
        return failed(why, QStringLiteral("the day's GL format cannot be read"));
    posting.SaleDate = day;
    posting.MachineNo = m_app.posConfig.MachineNo;
    if (!posting.CalculateVoucher({}))
        return failed(why, QStringLiteral("the day's voucher cannot be worked out"));
    posting.Description = QStringLiteral("day");
    const PosDayPostResult result = posting.OnPostGL();
    if (result == PosDayPostResult::Failed || (result == PosDayPostResult::Refused && !posting.ValidateVoucher()))
        return failed(why, QStringLiteral("the day's posting failed or was refused"));
    if (result == PosDayPostResult::Refused && posting.ValidateVoucher() && !posting.CheckBalance())
        knownFault(QStringLiteral("day.unbalanced"), QStringLiteral("%1: debit %2, credit %3")
                                                         .arg(day.toString(Qt::ISODate))
                                                         .arg(posting.RowsDebit(), 0, 'f', 2)
                                                         .arg(posting.RowsCredit(), 0, 'f', 2));
    return true;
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
