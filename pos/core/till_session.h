#pragma once
// One cashier's till from the moment the sale screen opens until it closes: the session.
// It owns the bill being entered (CPosSale) with what was taken for it (CPosPaymentState),
// the cashier's open shift, the operations that typed codes, function keys and buttons
// start (CTillOperations) with the command line that dispatches to them
// (CTillCommandLine), the save of a finished sale (CSaleSaver), the till's devices and the
// money-sound thread. Everything the till reads of the database and every sum of the bill
// is worked out here; the sale screen is a view of the session (CTillView): it shows what
// the session tells it and hands it the keys and the typed text. Tests drive a session
// without a window.
//
// The session fills the operations it carries out itself when it is made: items and
// promotion items, the entry mode, the member and the salesperson by code, a new bill,
// holding it, reprinting the receipt, the stock check, item information, finishing the
// sale and the till's cash limit. The sale screen puts on the rest, which need windows:
// the payment dialogs (payment_operations.h), the people lists, the bill's customer, the
// POS lock and the change dialog (till_dialogs.h), the item and barcode lists
// (item_list_operations.h), the held-bill list (held_bill_list.h), closing the shift and
// printing the stored bill.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <Qt>
#include <memory>

#include "platform/device/sound_job.h"
#include "platform/device/till_devices.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_sale.h"
#include "pos/core/promotions.h"
#include "pos/core/sale_save_host.h"
#include "pos/core/sale_saver.h"
#include "pos/core/saved_bill.h"
#include "pos/core/till_command_line.h"
#include "pos/core/till_operations.h"
#include "pos/core/till_output.h"
#include "pos/core/till_people.h"
#include "pos/core/till_services.h"

class CMoneySoundThread;
class CTillView;

class CTillSession : private CTillOutput, private CTillServices, private CTillCommandContext, private CSaleSaveHost {
public:
    // Reads the till's settings (the open shift's WorkNo, the screen mode), starts the
    // money-sound thread and sets up the devices: the receipt printer when the till's
    // SlipType is 1, the customer display when its DisplayMode is 1. Without devices of
    // its own the session takes the till's (MakeTillDevices).
    explicit CTillSession(CTillView& view, std::unique_ptr<CTillDevices> devices = nullptr);
    // Empties the item sounds, closes the devices' ports, stops and joins the sound thread.
    ~CTillSession() override;
    CTillSession(const CTillSession&) = delete;
    CTillSession& operator=(const CTillSession&) = delete;

    // ---- the life of the till ----

    // When the screen opens: the POS settings again (and the till's SlipType), the work
    // date, the entry mode, the cashier with the picture, the shift the till recorded as
    // open (WorkNo) and its stop time. The first bill is started by NewBill.
    void Open();
    // The next bill: when the POS lock is on (PASSWORDCON 1) and the open bill was changed,
    // a supervisor approves leaving it first. Then the bill starts clean (ClearBill) and
    // shows its number. False when the open bill stays.
    bool NewBill();
    // The start of every bill: the lines, the payments and everything the view showed of
    // the last bill go; the cashier may become the salesperson, the work date and the
    // till's default customer are set again, the customer display says thanks.
    void ClearBill();
    // A stored bill is shown instead of one being entered: commands are refused until the
    // next bill starts.
    void CloseBill();
    // The bill's work date from now on, until the next bill starts: a bill recalled from
    // an earlier day is stored on that day. The date shown stays.
    void SetWorkDate(const QDate& date);
    // Shows a saved bill (saved_bill.h) on the cleared screen and closes the bill: its
    // number, customer, salesperson, time, date, lines and totals, and its card and
    // coupon payments in the payment lists. The payment amounts keep what they held.
    void ShowSavedBill(const CSavedBill& saved);
    // The open bill was changed by something other than typing an item (the lists, the
    // grid): leaving it then asks the POS lock.
    void MarkBillChanged() { m_BillChanged = true; }
    // One tick of the clock: the time, and the close-work reminder near the shift's end.
    void Tick();

    // ---- what the cashier does ----

    // Enter on the command line with what it holds; the view empties the line when the
    // text was taken.
    void CommandEnter(const QString& typed);
    // The dispatch of one trimmed text (CTillCommandLine::RunCommand).
    void RunCommand(const QString& text);
    // F2 to F9, F11 and F12; false for every other key.
    bool FunctionKey(int key, Qt::KeyboardModifiers modifiers);
    // A button of the screen.
    void RunOperation(CTillOperations::Action CTillOperations::*operation);
    // The cash, card and coupon buttons: the promotion pass first when it has not run.
    void PaymentButton(CTillOperations::Action CTillOperations::*pay);
    // CPosSale::kEntryBarcode or kEntryItemCode, from F6, F7 or the mode's list; the
    // status line's hint follows it.
    void SetEntryMode(int mode);
    // The open bill may go: it has no live line, or the cashier agrees to drop it.
    bool MayDropBill() const;
    // A payment may be taken for the open bill: nothing refuses it whatever is paid
    // (CSaleSaver::MayTakePayment); else says why.
    bool MayTakePayment() { return m_Saver.MayTakePayment(); }

    // ---- what it holds ----

    CTillOperations& Operations() { return m_Operations; }
    CPosSale& Sale() { return m_Sale; }
    // The bill's salesperson and customer.
    CTillPeople& People() { return m_People; }
    const CPosSale& Sale() const { return m_Sale; }
    // The bill's promotions and the rewards waiting on it; choosing a member by code
    // empties the rewards.
    CPromotions& Promotions() { return m_Promotions; }
    CPosPaymentState& Payment() { return m_Payment; }
    CTillDevices& Devices() { return *m_Devices; }
    // Replaces the devices (the drivers of the ports, or a test's recorder).
    void SetDevices(std::unique_ptr<CTillDevices> devices);
    CMoneySoundThread* SoundThread() const { return m_SoundThread.get(); }
    // The item sound queue; nothing speaks from it.
    const CSoundJob& ItemSounds() const { return m_ItemSounds; }

    // The till's settings store asks for the small screen (ScreenMode "TRUE").
    bool IsSmallScreen() const { return m_SmallScreen; }
    // A new bill is being entered.
    bool IsBillOpen() const override { return m_BillOpen; }
    // What the bill leaves to pay as the large display shows it (CTillCommandContext).
    double AmountToPay() const override;
    // What the payment commands read of the open bill.
    CPaymentBill PaymentBill() const;
    // The number of the bill shown; empty while none could be had.
    const QString& BillNo() const { return m_BillNo; }
    QDate WorkDate() const { return m_Sale.WorkDate(); }
    const QString& WorkDateText() const { return m_WorkDateText; }

    // The open shift on this till, found when the till opens.
    CSaleShift Shift() const override;
    const QString& ShiftCode() const { return m_ShiftCode; }
    const QString& ShiftStopHour() const { return m_ShiftStopHour; }
    const QString& ShiftStopMinute() const { return m_ShiftStopMinute; }

    // The status line (CTillOutput, CTillCommandContext).
    void ShowStatus(const QString& text) override;

private:
    // CTillOutput
    void WriteDisplay(const QByteArray& bytes) override;
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) override;
    void ClearItemSounds() override;
    void QueueItemWord(const QString& word) override;
    void QueueItemAmountAndWord(double amount, const QString& word) override;
    void QueueItemAmount(double amount) override;
    void ShowItemPicture(const QString& path) override;

    // CTillServices: the hooks of the operations.
    bool CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf,
                           const QString& unitCode, double quantity) override;
    bool ApprovePriceChange(QString* approver) override;
    void BrowseItem(const QString& text, const QString& quantityText, const QString& mode) override;
    bool CheckMember() override;

    // CTillCommandContext
    bool PromotionsApplied() const override { return m_Sale.bill().PromotionsApplied; }
    PromotionAnswer AskProcessPromotions() override { return ::AskProcessPromotions(m_Sale.bill()); }
    bool PromotionMode() const override { return m_Sale.bill().PromotionMode; }
    void SetPromotionMode(bool on) override { m_Sale.bill().PromotionMode = on; }
    void ResetCommandLine() override;

    // CSaleSaveHost
    void ShowTotalDisplay(double amount) override;
    void ShowBillNo(const QString& billNo) override;
    bool ProcessPromotions() override;
    QString NextBillNo() override;
    void OpenCashDrawer() override;
    void PrintReceipt() override;
    void PrintDocument() override;
    void CheckTillLimit() override;
    void ShowChange(double received, double change) override;
    void OnRecNew() override;

    void InstallOperations();
    // The POS lock's approval of what, through the operations' hook; false without one.
    bool approve(TillApproval what, QString* approver);
    void ShowItemDetail();
    void ReprintReceipt();
    void ShowTotals();
    void StartWorkDate();
    void FindOpenShift();
    void LoadShiftStopTime();
    void ShowCashier();
    void StartDefaultCustomer();

    CTillView& m_View;
    CTillOperations m_Operations;
    CPosSale m_Sale;
    CTillPeople m_People;
    CPromotions m_Promotions;
    CPosPaymentState m_Payment;
    CTillCommandLine m_CommandLine;
    CSaleSaver m_Saver;
    std::unique_ptr<CTillDevices> m_Devices;
    std::unique_ptr<CMoneySoundThread> m_SoundThread;
    CSoundJob m_ItemSounds;
    bool m_SmallScreen = false;

    bool m_BillOpen = true;  // as a form starts on a new record
    bool m_BillChanged = false;
    QString m_BillNo;
    QString m_LastBillNo;  // the last bill this till saved, for the receipt again
    QDateTime m_BillTime;  // now, refreshed by the clock
    QString m_WorkDateText;

    QString m_ShiftCode = QStringLiteral("0");      // the recorded shift (WorkNo) while it is open
    QString m_OpenShiftCode = QStringLiteral("0");  // the shift of the recorded open shift (WorkNo)
    QString m_ShiftStopHour;
    QString m_ShiftStopMinute;
    QString m_WorkNo;
    QString m_CashierPicture;
};
