#pragma once
// The cashier's till: one bill at a time in a grid, the command line on which the cashier
// types everything, the totals by tax kind, the grand total in large digits, the clock
// with the close-work reminder, and the till's devices and money-sound thread, which live
// as long as the screen.
//
// The bill and its logic are CPosSale's; the grid only shows its bill. Typed texts, the
// function keys and the buttons go through CTillCommandLine to the operations of
// Operations(). Operations of other parts of the till start as stand-ins that say on the
// status line that they come later; those parts replace the hooks (see till_operations.h).

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

#include "framework/forms/my_base_db_form_view.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_sale.h"
#include "pos/core/sale_save_host.h"
#include "pos/core/till_command_line.h"
#include "pos/core/till_operations.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"

class CKInputListWnd;
class CKLabel;
class CKMergeEdit;
class CMoneySoundThread;
class CNumberStatic;
class CTillDevices;
class QLabel;
class QListWidget;
class QTimer;

// Form templates of the full and the small screen.
constexpr int kPosFormTemplate = 10792;
constexpr int kPos640FormTemplate = 10793;

// Control ids of the screen, as the layout and the tests name them.
enum PosScreenControl {
    kPosCommandLine = 10286,
    kPosBillNo = 10661,
    kPosEntryMode = 1239,
    kPosTaxableBox = 10426,
    kPosExemptBox = 10304,
    kPosZeroBox = 10428,
    kPosTotalBox = 10424,
    kPosTotalDisplay = 10656,
    kPosStatusLine = 10660,
    kPosInfoList = 10538,
    kPosWorkDate = 10659,
    kPosClock = 10664,
    kPosSalesperson = 10658,
    kPosCashier = 10533,
    kPosCustomerCode = 10657,
    kPosBillCustomerButton = 1278,
    kPosTotalCaption = 10678,
    kPosGrid = 2518,
    kPosPicture = 3,
};

// The text key of the stand-ins' status-line text.
inline constexpr char kMsgComesLater[] = "MESS_POS_COMES_LATER";

class CPOSFrm1 : public CMyBaseDBFormView,
                 public CTillOutput,
                 public CTillServices,
                 public CTillCommandContext,
                 public CSaleSaveHost {
    Q_OBJECT
public:
    explicit CPOSFrm1(QWidget* parent = nullptr);
    ~CPOSFrm1() override;

    // The operations the command line, the keys and the buttons reach.
    CTillOperations& Operations() { return m_Operations; }
    CPosSale& Sale() { return m_Sale; }
    CPosPaymentState& Payment() { return m_Payment; }
    CTillDevices& Devices() { return *m_Devices; }
    CMoneySoundThread* SoundThread() const { return m_SoundThread; }
    // Replaces the devices (the drivers of the ports, or a test's recorder).
    void SetDevices(std::unique_ptr<CTillDevices> devices);
    // What the screen asks of the main window: hiding its menu bar while the screen is
    // open, and opening forms by command id. The menu bar is hidden at once and shown
    // again when the screen goes.
    struct MainWindowLink {
        std::function<void(bool show)> ShowMenuBar;
        std::function<void(int commandId)> SendCommand;
    };
    void SetMainWindow(MainWindowLink link);

    bool IsSmallScreen() const { return m_SmallScreen; }

    // The command line's Enter and the dispatch of a typed text.
    void OnCommandEnter();
    void RunCommand(const QString& text);
    // The text of the large display: the payment commands read the bill's total from it.
    QString TotalDisplayText() const;

    // The start of every bill.
    void OnClearData() override;
    void OnRecNew() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    int ConfirmDeleteData() override { return 0; }  // a bill is never deleted here
    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // CTillOutput
    void ShowStatus(const QString& text) override;
    void WriteDisplay(const QByteArray& bytes) override;
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int mode) override;
    void ClearItemSounds() override;
    void QueueItemWord(const QString& word) override;
    void QueueItemAmountAndWord(double amount, const QString& word) override;
    void QueueItemAmount(double amount) override;
    void ShowItemPicture(const QString& path) override;

    // CTillServices
    bool CheckStockForSale(const QString& itemCode, const QString& warehouse, const QString& shelf,
                           const QString& unitCode, double quantity) override;
    bool ApprovePriceChange(QString* approver) override;
    void BrowseItem(const QString& text, const QString& quantityText, const QString& mode) override;
    bool CheckMember() override;

    // CTillCommandContext
    bool IsBillOpen() const override { return NewRecord; }
    double DisplayedTotal() const override;
    bool PromotionsApplied() const override { return m_Sale.bill().PromotionsApplied; }
    bool PromotionMode() const override { return m_Sale.bill().PromotionMode; }
    void SetPromotionMode(bool on) override { m_Sale.bill().PromotionMode = on; }
    void ResetCommandLine() override;

    // CSaleSaveHost
    void ShowTotalDisplay(double amount) override;
    void ShowBillNo(const QString& billNo) override;
    CSaleShift Shift() const override;
    bool ProcessPromotions() override;
    QString NextBillNo() override;
    void OpenCashDrawer() override;
    void PrintReceipt() override;
    void PrintDocument() override;
    void CheckTillLimit() override;
    void ShowChange(double received, double change) override;

    // Controls, for the layout and the tests.
    CKInputListWnd* Grid() const { return m_Grid; }
    CKMergeEdit* CommandEdit() const { return m_CommandEdit; }
    CKMergeEdit* BillNoEdit() const { return m_BillNoEdit; }
    CKMergeEdit* ModeEdit() const { return m_ModeEdit; }
    CKMergeEdit* TaxableBox() const { return m_TaxableBox; }
    CKMergeEdit* ExemptBox() const { return m_ExemptBox; }
    CKMergeEdit* ZeroBox() const { return m_ZeroBox; }
    CKMergeEdit* TotalBox() const { return m_TotalBox; }
    CNumberStatic* TotalDisplay() const { return m_TotalDisplay; }
    CKLabel* StatusLabel() const { return m_StatusLabel; }
    QLabel* ClockLabel() const { return m_ClockLabel; }
    QLabel* WorkDateLabel() const { return m_WorkDateLabel; }
    QWidget* Control(int id) const;
    const QStringList& ItemSounds() const { return m_ItemSounds; }

    // The open shift on this till, found when the screen opens.
    QString ShiftCode() const { return m_ShiftCode; }
    QString WorkDateText() const { return m_WorkDateText; }
    QString ShiftStopHour() const { return m_ShiftStopHour; }
    QString ShiftStopMinute() const { return m_ShiftStopMinute; }

    // One tick of the clock: the time, and the close-work reminder near the shift's end.
    void OnTimer();

protected:
    // The screen on another form template (the small screen's).
    CPOSFrm1(int templateId, QWidget* parent);
    // Takes the till's keys before the focused control, and lays the screen out anew
    // when its body is resized.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitDevices();
    void BuildControls();
    void InstallOperations();
    void LayOut();
    void LayOutFullScreen(int screenWidth);
    void LayOutSmallScreen();
    void ShowTotals();
    void ShowWorkDate();
    void FindOpenShift();
    void LoadShiftStopTime();
    void ShowCashier();
    void StartDefaultCustomer();
    void ComesLater(const char* operation);
    bool SetBillCustomer(const QString& code);

    CTillOperations m_Operations;
    CPosSale m_Sale;
    CPosPaymentState m_Payment;
    CTillCommandLine m_CommandLine;
    std::unique_ptr<CTillDevices> m_Devices;
    CMoneySoundThread* m_SoundThread = nullptr;
    MainWindowLink m_MainWindow;
    QTimer* m_Clock = nullptr;
    bool m_SmallScreen = false;

    CKInputListWnd* m_Grid = nullptr;
    CKMergeEdit* m_CommandEdit = nullptr;
    CKMergeEdit* m_BillNoEdit = nullptr;
    CKMergeEdit* m_ModeEdit = nullptr;
    CKMergeEdit* m_TaxableBox = nullptr;
    CKMergeEdit* m_ExemptBox = nullptr;
    CKMergeEdit* m_ZeroBox = nullptr;
    CKMergeEdit* m_TotalBox = nullptr;
    CNumberStatic* m_TotalDisplay = nullptr;
    CKLabel* m_StatusLabel = nullptr;
    QListWidget* m_InfoList = nullptr;
    QLabel* m_Picture = nullptr;
    QLabel* m_WorkDateLabel = nullptr;
    QLabel* m_ClockLabel = nullptr;
    QLabel* m_SalespersonLabel = nullptr;
    QLabel* m_CashierLabel = nullptr;
    QLabel* m_CustomerCodeLabel = nullptr;
    QHash<int, QWidget*> m_Controls;  // every control by its id

    QFont m_TotalFont;
    QFont m_CommandFont;
    QStringList m_ItemSounds;  // the item sound queue; nothing speaks from it

    QString m_ShiftCode = QStringLiteral("0");      // the cashier's open shift on this machine
    QString m_OpenShiftCode = QStringLiteral("0");  // the shift of the recorded open shift (WorkNo)
    QString m_ShiftStopHour;
    QString m_ShiftStopMinute;
    QString m_WorkNo;
    QString m_WorkDateText;
    QDateTime m_BillTime;
    QString m_CashierPicture;
};
