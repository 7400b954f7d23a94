/*
 * Carries a till from opening through bill after bill, joining the sale, payments, promotions,
 * people, saver, devices and view. The helpers call back through the private interfaces the
 * session implements, and most of those answers go on to hooks in m_Operations, filled partly by
 * InstallOperations and partly by the screen. Open has to run before the first NewBill, because it
 * finds the shift and loads the settings. A bill then runs from NewBill to a finished sale, whose
 * OnRecNew starts the next one. Changes to the bill return through its totalsChanged signal to
 * ShowTotals.
 */
#include "pos/core/till_session.h"

#include <QDir>
#include <cmath>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/device/money_sound.h"
#include "platform/device/till_devices.h"
#include "platform/tool/registry.h"
#include "pos/core/bill_numbers.h"
#include "pos/core/drop_bill.h"
#include "pos/core/entry_hint.h"
#include "pos/core/held_bill_operations.h"
#include "pos/core/port_till_devices.h"
#include "pos/core/sale_amounts.h"
#include "pos/core/shift_cash.h"
#include "pos/core/shift_state.h"
#include "pos/core/stock_check.h"
#include "pos/core/till_clock.h"
#include "pos/core/till_money.h"
#include "pos/core/till_view.h"

namespace {

// The large display writes two decimals, cut from the six of "%lf".
constexpr int kLargeDisplayDecimals = 2;

QString sessionTillValue(const char* name)
{
    return XGetRegistryKey(QString::fromLatin1(name), QString::fromLatin1(kRegSettingsKey));
}

// The number a text starts with, as the C library reads it: blanks, a sign and digits.
int leadingInt(const QString& text)
{
    // Gives 0 when no digits follow the blanks and sign, so an unset setting reads as 0. "12abc"
    // is cut to "12" and gives 12; "-" alone fails in toInt and gives 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

// An amount as the large display shows it: the fraction cut to its decimals, the sign
// always a minus.
double amountOnLargeDisplay(double amount)
{
    // The sign is taken off before the decimals are cut and put back afterwards, so a refund is
    // cut the same way as a sale of the same size.
    const double shown = AmountAsWritten(std::fabs(amount), kLargeDisplayDecimals);
    return amount < 0 ? -shown : shown;
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. m_Sale has
// to stay declared ahead of m_People and m_Promotions, and m_Payment ahead of m_Saver, since each
// is handed references to the earlier ones. The session passes itself while still under
// construction.
CTillSession::CTillSession(CTillView& view, std::unique_ptr<CTillDevices> devices)
    : m_View(view),
      m_Sale(*this, *this),
      m_People(m_Sale.bill(), view, [this] { return m_Sale.WorkDate(); }),
      m_Promotions(m_Sale, *this, *this, App().MainDataSource),
      m_CommandLine(*this, m_Operations),
      m_Saver(m_Sale, m_Payment, *this, *this, *this),
      m_Devices(devices ? std::move(devices) : MakeTillDevices())
{
    // This is a reference to the program's shared configuration, so the screen mode written here
    // is seen by everything else that reads posConfig.
    CPosConfig& pos = App().posConfig;
    pos.ScreenMode = TillFlagOn("ScreenMode") ? 1 : 0;
    m_SmallScreen = pos.ScreenMode == 1;

    m_SoundThread = std::make_unique<CMoneySoundThread>(pos.DU5VirSound);
    m_SoundThread->start();
    if (pos.SlipType == 1)
        m_Devices->InitPrinter();
    if (pos.DisplayMode == 1)
        m_Devices->OpenDisplay();

    // The hooks go in last, once every member they reach through this exists. The signal
    // connection names no receiver object; it ends with the bill, which the session owns, so the
    // captured this stays valid for as long as the signal can come.
    InstallOperations();
    QObject::connect(&m_Sale.bill(), &CPosBill::totalsChanged, [this] { ShowTotals(); });
}

CTillSession::~CTillSession()
{
    // The thread has to be ended in this body, because the thread object itself is destroyed with
    // m_SoundThread right after it.
    m_ItemSounds.ClearQueue();
    m_ItemSounds.SetStop(1);
    m_Devices->CloseAll();
    m_SoundThread->Quit();
}

void CTillSession::SetDevices(std::unique_ptr<CTillDevices> devices)
{
    // Null is ignored because the display, drawer and receipt calls use m_Devices without a check.
    // The set replaced is destroyed here, so a reference taken earlier from Devices() must not be
    // used again.
    if (devices)
        m_Devices = std::move(devices);
}

// ---- the life of the till ----

void CTillSession::Open()
{
    CPosConfig& pos = App().posConfig;
    pos.Load(App().MainDataSource);
    // Comes after Load so that the till's own registry value wins over whatever the load put into
    // SlipType.
    pos.SlipType = leadingInt(sessionTillValue("SlipType"));

    StartWorkDate();
    SetEntryMode(pos.FindItemMode != 0 ? CPosSale::kEntryBarcode : CPosSale::kEntryItemCode);
    // Has to precede the next two calls: ShowCashier reads the ShiftCashier it sets, and
    // LoadShiftStopTime looks the shift up by the m_WorkNo it sets.
    FindOpenShift();
    ShowCashier();
    LoadShiftStopTime();
}

void CTillSession::StartWorkDate()
{
    // The clock is read once, so the date text and the sale's date agree even when midnight passes
    // between the statements.
    m_BillTime = CurrentDateTime();
    m_WorkDateText = dates::toDisplay(m_BillTime.date(), App().companyConfig.YearType);
    m_Sale.SetWorkDate(m_BillTime.date());
    m_View.ShowWorkDate(m_WorkDateText);
}

void CTillSession::FindOpenShift()
{
    // The shift the till recorded as open (the one just opened or continued) when it is an
    // open shift of this company on this machine, never another open shift of the cashier:
    // the bills carry the shift the till shows, and its cashier.
    const CTillShift shift = TillOpenShift(App().MainDataSource);
    m_WorkNo = shift.docNo;
    // Blanks and commas are stripped, so "2, " becomes "2". With no open shift the code is "0",
    // while the document number and cashier are still taken from the answer as they are.
    m_ShiftCode = shift.isOpen() ? shift.shiftCode.trimmed().remove(QLatin1Char(',')) : QStringLiteral("0");
    App().ShiftCashier = shift.cashierCode;
}

void CTillSession::LoadShiftStopTime()
{
    // Each early return leaves the stop hour and minute as they were, empty at first. An empty
    // hour never equals the two digits Tick compares it with, so a till without a known stop time
    // gives no reminder.
    m_OpenShiftCode = QStringLiteral("0");
    if (m_WorkNo.isEmpty())
        return;
    CZRowset shift(&App().MainDataSource);
    if (!shift.Open(QStringLiteral("SELECT ShiftCode FROM TRMCashierShift WHERE DocNo = ?"), {m_WorkNo}) ||
        shift.IsEOF())
        return;
    m_OpenShiftCode = shift.GetFieldValue(QStringLiteral("ShiftCode"));
    CZRowset stop(&App().MainDataSource);
    if (!stop.Open(QStringLiteral("SELECT StopTime FROM TRmShift WHERE Code = ?"), {m_OpenShiftCode}) || stop.IsEOF())
        return;
    // "hh:mm" or "hh:mm:ss"
    QString time = stop.GetFieldValue(QStringLiteral("StopTime"));
    if (!time.contains(QLatin1Char(':')))
        return;
    // The cut counts on a two-digit hour. "17:30:00" gives hour "17", then loses three characters
    // to leave "30:00", whose first two give minute "30"; "17:30" leaves "30", which is taken
    // whole.
    m_ShiftStopHour = time.left(2);
    time.remove(0, 3);
    if (time.contains(QLatin1Char(':')))
        m_ShiftStopMinute = time.left(2);
    else if (!time.isEmpty())
        m_ShiftStopMinute = time;
}

void CTillSession::ShowCashier()
{
    const QString cashier = App().ShiftCashier;
    m_View.ShowCashier(cashier);
    if (cashier.isEmpty())
        return;
    // The path is kept in m_CashierPicture because ClearBill puts the cashier's picture back after
    // item pictures have replaced it. Stored names may use backslashes, so "staff\a.jpg" becomes
    // "staff/a.jpg" under the picture folder. With no file named, the member keeps its value, and
    // an empty one shows no picture.
    CZRowset sale(&App().MainDataSource);
    if (sale.Open(QStringLiteral("SELECT * FROM KXSale WHERE Code = ?"), {cashier}) && !sale.IsEOF()) {
        const QString file = sale.GetFieldValue(QStringLiteral("PICTUREFILENAME")).trimmed();
        if (!file.isEmpty())
            m_CashierPicture =
                QDir(App().GetPictureFolder()).filePath(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    m_View.ShowPicture(m_CashierPicture);
}

bool CTillSession::NewBill()
{
    // All three conditions are needed: a stored bill on the screen has m_BillOpen false and may be
    // left without approval, even if it was marked as changed.
    if (App().posConfig.PASSWORDCON == 1 && m_BillChanged && m_BillOpen) {
        QString approver;
        if (!approve(TillApproval::LeaveChangedBill, &approver))
            return false;
    }
    m_BillChanged = false;
    ClearBill();
    m_BillOpen = true;
    // The number is asked for after ClearBill, which empties m_BillNo and sets the work date text
    // the numbering uses. When no number can be had the bill still opens, with an empty one.
    ShowBillNo(NextBillNo());
    return true;
}

void CTillSession::ClearBill()
{
    // Payments go before the lines. ShowTotals chooses what to display by the payment sums, so a
    // totals signal raised while the bill is cleared must not find those of the last bill.
    m_Payment.Clear();
    m_Sale.bill().Clear();
    m_Promotions.ClearPendingPromotions();
    m_BillChanged = false;
    m_BillNo.clear();
    m_View.ClearBill();
    m_View.ShowTotalDisplay(m_Sale.bill().Outstanding());

    const CPosConfig& pos = App().posConfig;
    // Runs after the view was cleared, which would wipe the salesperson again. The code goes
    // through the hook in its typed form with "++", so a handler put on by the screen is used here
    // as well.
    if (pos.CashierMode == 0 && m_Operations.SetSalesperson)
        m_Operations.SetSalesperson(QStringLiteral("++") + App().ShiftCashier);

    // Also undoes a date that SetWorkDate gave a recalled bill. NextBillNo depends on this, as it
    // numbers by m_WorkDateText.
    StartWorkDate();
    StartDefaultCustomer();

    m_View.ResetCommandLine();
    m_View.ShowPicture(m_CashierPicture);
    ShowStatus(EntryHint(m_Sale.EntryMode()));
    if (pos.DisplayMode == 1) {
        m_Devices->WriteDisplay(QByteArray(1, '\x0c'));
        m_Devices->ShowDisplayLine(0, QStringLiteral("    ***Thanks***     "));
    }
}

void CTillSession::CloseBill() { m_BillOpen = false; }

void CTillSession::SetWorkDate(const QDate& date)
{
    // The text changes along with the date because NextBillNo and PaymentBill read the text. The
    // view is not told, and the next StartWorkDate sets both back to today.
    m_WorkDateText = dates::toDisplay(date, App().companyConfig.YearType);
    m_Sale.SetWorkDate(date);
}

void CTillSession::ShowSavedBill(const CSavedBill& saved)
{
    // Expects ClearBill to have run: the lines are appended to whatever the bill holds, and the
    // payment sums are left alone, so ShowTotals would treat leftover sums as money taken for this
    // bill.
    CloseBill();
    ShowBillNo(saved.DocNo);
    // A bill stored without a customer or salesperson names none: nothing to look up.
    if (!saved.ArCode.isEmpty())
        m_People.SetMember(QStringLiteral("**") + saved.ArCode);
    if (!saved.SaleCode.isEmpty())
        m_People.SetSalesperson(QStringLiteral("++") + saved.SaleCode);
    m_View.ShowClock(saved.BillTime);
    m_View.ShowWorkDate(saved.DocDate);
    CPosBill& bill = m_Sale.bill();
    for (const CPosBillLine& line : saved.Lines)
        bill.AppendLine(line);
    // Set after the lines, so the stored totals stand instead of anything worked out while
    // appending.
    bill.SetTotals(saved.Totals);
    m_Payment.m_Cards = saved.Cards;
    m_Payment.m_Coupons = saved.Coupons;
}

void CTillSession::StartDefaultCustomer()
{
    // No code set means no customer and no message. A code that cannot be shown is reported, but
    // the bill goes on without it.
    const QString code = App().posConfig.DefaultCustCode;
    if (code.isEmpty() || m_People.ShowCustomer(code))
        return;
    ShowMessage(AppText("MESS_ERROR_NOT_ARCODE"));
    Beep();
}

QString CTillSession::NextBillNo()
{
    // The leading :: picks the free function; without it the name would find this method. A
    // failure that brings no message returns an empty number silently.
    const BillNumberResult next =
        ::NextBillNo(App().MainDataSource, TillBillNumbering(App().posConfig), m_WorkDateText);
    if (next.number.isEmpty() && !next.message.isEmpty())
        ShowMessage(next.message);
    return next.number;
}

void CTillSession::Tick()
{
    m_BillTime = CurrentDateTime();
    const QTime time = m_BillTime.time();
    m_View.ShowClock(TillClockText(time));

    // The hour is compared as text, "17" with "17", so nothing below runs outside the stop hour.
    if (QString::asprintf("%02i", time.hour()) != m_ShiftStopHour)
        return;
    const int stopMinute = leadingInt(m_ShiftStopMinute);
    const int minute = time.minute();
    // For a stop at 17:30 the minute is 30, so reminders come at 17:20, 17:25, 17:27 and 17:29,
    // and the closing text at 17:30. Every tick within such a minute writes the status line again.
    for (int left : {10, 5, 3, 1})
        if (stopMinute == minute + left)
            ShowStatus(QStringLiteral("%1 %2 %3 %4")
                           .arg(AppText("AGAIN"))
                           .arg(left)
                           .arg(AppText("Minute"), AppText("CLOSE_WORK_TIME")));
    if (stopMinute == minute)
        ShowStatus(QStringLiteral(" ") + AppText("CLOSE_WORK_TIME"));
}

// ---- what the cashier does ----

void CTillSession::CommandEnter(const QString& typed)
{
    if (m_CommandLine.Enter(typed))
        ResetCommandLine();
}

void CTillSession::RunCommand(const QString& text) { m_CommandLine.RunCommand(text); }

bool CTillSession::FunctionKey(int key, Qt::KeyboardModifiers modifiers)
{
    return m_CommandLine.FunctionKey(key, modifiers);
}

void CTillSession::RunOperation(CTillOperations::Action CTillOperations::*operation)
{
    // An operation nobody has filled is an empty function, and calling one would throw; the test
    // makes such a button do nothing.
    if (const CTillOperations::Action& action = m_Operations.*operation)
        action();
}

void CTillSession::PaymentButton(CTillOperations::Action CTillOperations::*pay)
{
    m_CommandLine.PaymentButton(m_Operations.*pay);
}

void CTillSession::SetEntryMode(int mode)
{
    m_Sale.SetEntryMode(mode);
    m_View.ShowEntryMode(mode);
    ShowStatus(EntryHint(mode));
}

// A bill that is not open is a stored one, so nothing is lost by leaving it and the cashier is not
// asked.
bool CTillSession::MayDropBill() const { return !m_BillOpen || ConfirmDroppingBill(m_Sale.bill()); }

// ---- what the bill shows ----

void CTillSession::ShowTotals()
{
    const CPosBill& bill = m_Sale.bill();
    m_View.ShowTotals(bill.totals());
    // Totals worked out again once a payment was taken (the promotion pass before the
    // next payment) leave the large display on what is still to pay, as it was.
    if (m_Payment.m_CashAmount + m_Payment.m_CardAmount + m_Payment.m_CouponAmount > 0.0) {
        const CCompanyConfig& company = App().companyConfig;
        const CSaleAmounts amounts =
            ComputeSaleAmounts(bill.totals(), m_Payment, bill.RoundingDiff, company.DefaultTaxRate, company.AmountPoint);
        // With 500 due and 200 received this shows 300. The session's own ShowTotalDisplay is
        // used, not the view's, so the bill's outstanding amount becomes 300 too and AmountToPay
        // agrees with the screen.
        ShowTotalDisplay(amounts.Due - amounts.Received);
        return;
    }
    m_View.ShowTotalDisplay(bill.Outstanding());
}

double CTillSession::AmountToPay() const { return amountOnLargeDisplay(m_Sale.bill().Outstanding()); }

CPaymentBill CTillSession::PaymentBill() const
{
    // A snapshot: AmountToPay is what is still open after payments, Total the whole bill. The room
    // for cash is worked out anew for the shift at each call, so take a fresh one for each
    // payment.
    CPaymentBill bill;
    bill.AmountToPay = AmountToPay();
    bill.Total = AmountAsWritten(m_Sale.bill().totals().Grand, App().companyConfig.AmountPoint);
    bill.BillOpen = m_BillOpen;
    bill.WorkDateText = m_WorkDateText;
    bill.CashRoom = ShiftCashRoom(App().MainDataSource, m_WorkNo, App().companyConfig.AmountPoint);
    return bill;
}

CSaleShift CTillSession::Shift() const
{
    CSaleShift shift;
    shift.ShiftCode = m_ShiftCode;
    shift.OpenShiftCode = m_OpenShiftCode;
    shift.WorkNo = m_WorkNo;
    return shift;
}

void CTillSession::ShowStatus(const QString& text) { m_View.ShowStatus(text); }

void CTillSession::ResetCommandLine() { m_View.ResetCommandLine(); }

void CTillSession::ShowTotalDisplay(double amount)
{
    // The bill is updated along with the view because AmountToPay reads the bill; telling only the
    // view would let the payment commands work with another amount than the cashier sees.
    m_Sale.bill().SetOutstanding(amount);
    m_View.ShowTotalDisplay(amount);
}

void CTillSession::ShowBillNo(const QString& billNo)
{
    m_BillNo = billNo;
    m_View.ShowBillNo(billNo);
}

void CTillSession::WriteDisplay(const QByteArray& bytes) { m_Devices->WriteDisplay(bytes); }

void CTillSession::ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode)
{
    m_Devices->ShowDisplayLabelValue(line, label, value, mode);
}

void CTillSession::ClearItemSounds() { m_ItemSounds.ClearQueue(); }

void CTillSession::QueueItemWord(const QString& word) { m_ItemSounds.QueueWord(word); }

void CTillSession::QueueItemAmountAndWord(double amount, const QString& word)
{
    m_ItemSounds.QueueAmountAndWord(amount, word);
}

void CTillSession::QueueItemAmount(double amount) { m_ItemSounds.QueueAmount(amount); }

void CTillSession::ShowItemPicture(const QString& path) { m_View.ShowPicture(path); }

// ---- what other parts of the till answer ----

bool CTillSession::CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf,
                                     const QString& unitCode, double quantity)
{
    // A missing stock hook lets the sale go on, whereas approve and CheckMember answer no without
    // theirs: lacking a stock check does not stop selling, lacking a supervisor grants nothing.
    return !m_Operations.CheckStockForSale ||
           m_Operations.CheckStockForSale(itemCode, warehouse, shelf, unitCode, quantity);
}

bool CTillSession::ApprovePriceChange(QString* approver) { return approve(TillApproval::PriceChange, approver); }

bool CTillSession::approve(TillApproval what, QString* approver)
{
    return m_Operations.Approve && m_Operations.Approve(what, approver);
}

void CTillSession::BrowseItem(const QString& text, const QString& quantityText, const QString& mode)
{
    if (m_Operations.BrowseItem)
        m_Operations.BrowseItem(text, quantityText, mode);
}

bool CTillSession::CheckMember() { return m_Operations.CheckMember && m_Operations.CheckMember(); }

bool CTillSession::ProcessPromotions()
{
    // Without a hook there is no pass to fail, so the answer is true.
    return m_Operations.ProcessPromotions ? m_Operations.ProcessPromotions() : true;
}

void CTillSession::OpenCashDrawer() { m_Devices->OpenCashDrawer(); }

// Prints by the number shown, so it has to come before OnRecNew moves on to the next bill.
void CTillSession::PrintReceipt() { m_Devices->PrintReceipt(m_BillNo); }

void CTillSession::PrintDocument() { RunOperation(&CTillOperations::PrintDocument); }

void CTillSession::CheckTillLimit() { RunOperation(&CTillOperations::CheckTillLimit); }

void CTillSession::ShowChange(double received, double change)
{
    if (m_Operations.ShowChange)
        m_Operations.ShowChange(received, change);
}

// The sale is stored: the bill counts as unchanged, so the next starts without the lock.
void CTillSession::OnRecNew()
{
    // Taken before NewBill, which empties m_BillNo and puts the next number there. NewBill's
    // result needs no check, since with m_BillChanged false it cannot refuse.
    m_LastBillNo = m_BillNo;
    m_BillChanged = false;
    NewBill();
}

// The receipt of the bill the screen shows when it is a stored one, else of the last
// bill this till saved: the number field of a new bill names a bill not yet stored.
void CTillSession::ReprintReceipt()
{
    // A till set to print no roll slip has no receipt to print again, whatever its port.
    if (App().posConfig.SlipType != 1) {
        ShowMessage(AppText("MSG_TILL_PRINTS_NO_RECEIPT"));
        return;
    }
    // After saving bill 7 with bill 8 open this picks 7; with stored bill 5 on the screen
    // m_BillOpen is false and it picks 5. Before the first save the number shown is used.
    const QString billNo = m_BillOpen && !m_LastBillNo.isEmpty() ? m_LastBillNo : m_BillNo;
    // The approval goes along as a function, so the devices call it when they need it. The
    // approver's code is dropped here.
    m_Devices->ReprintReceipt(billNo, [this] {
        QString approver;
        return approve(TillApproval::Reprint, &approver);
    });
}

// ---- the operations ----

// The item information form shows the line under the cursor, else the line entered last:
// the form takes the line's barcode, or its item code, as a report's drill-down.
void CTillSession::ShowItemDetail()
{
    const CPosBill& bill = m_Sale.bill();
    const int cursor = m_View.CursorLine();
    const int row = cursor >= 0 && cursor < bill.count() ? cursor : bill.count() - 1;
    if (row >= 0) {
        const CPosBillLine& line = bill.line(row);
        App().DrillDownRecord =
            CDrillDownRecord{QStringLiteral("Code"), line.BarCode.isEmpty() ? line.ItemCode : line.BarCode};
    }
    m_View.OpenForm(kCmdItemInformation);
}

void CTillSession::InstallOperations()
{
    CTillOperations& ops = m_Operations;
    ops.HoldBill = [this] { HoldBillCommand(*this, m_View); };
    ops.ReprintReceipt = [this] { ReprintReceipt(); };
    // The free function is meant, hence the ::. The method of the same name calls this hook, so
    // putting the method here would recurse without end; the same holds for CheckTillLimit below.
    ops.CheckStockForSale = &::CheckStockForSale;

    ops.EnterItem = [this](const QString& text) { m_Sale.EnterItem(text); };
    ops.ProcessPromotions = [this] { return m_Promotions.ProcessPromotions(); };
    ops.ApplyPendingPromotions = [this] { m_Promotions.ApplyPendingPromotions(); };
    ops.EnterPromotionItem = [this](const QString& text) { m_Promotions.EnterPromotionItem(text); };
    // The hook is looked up when the list is wanted, not copied now, because the screen fills
    // BrowsePromotionItem only after the session is built.
    m_Promotions.SetBrowsePromotionItem(
        [this](const QString& priceText, const QString& quantityText, const QString& commandText) {
            if (m_Operations.BrowsePromotionItem)
                m_Operations.BrowsePromotionItem(priceText, quantityText, commandText);
        });
    ops.SetEntryMode = [this](int mode) { SetEntryMode(mode); };
    ops.SetMember = [this](const QString& text) {
        // Waiting rewards belong to the customer before, so they go before the new member is set.
        m_Promotions.ClearPendingPromotions();
        m_People.SetMember(text);
    };
    ops.SetSalesperson = [this](const QString& text) { m_People.SetSalesperson(text); };
    ops.CheckMember = [this] { return m_People.CheckMember(); };
    // The cashier's question comes first, then NewBill may ask the supervisor. OnRecNew calls
    // NewBill directly and so skips the question for a sale already stored.
    ops.NewBill = [this] {
        if (MayDropBill())
            NewBill();
    };
    ops.ItemDetail = [this] { ShowItemDetail(); };
    ops.FinishSale = [this] { m_Saver.FinishSale(); };
    ops.CheckTillLimit = [this] { ::CheckTillLimit(m_WorkNo); };
}
