#pragma once
// The cashier's till on the screen: one bill at a time in a grid, the command line on
// which the cashier types everything, the totals by tax kind, the grand total in large
// digits, the clock with the close-work reminder, the cashier, the customer and the
// picture.
//
// The screen is a view of its till session (pos/core/till_session.h), which lives as long
// as the screen: the session holds the bill, the shift, the payments, the operations, the
// devices and the money-sound thread, and tells the screen what to show (CTillView). The
// grid follows the session's bill. Typed text, the till's keys and the buttons go to the
// session; the screen keeps only its controls and their layout.

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "framework/forms/my_base_db_form_view.h"
#include "pos/core/till_session.h"
#include "pos/core/till_view.h"
#include "pos/screens/payment_commands.h"

class CKInputListWnd;
class CKLabel;
class CKMergeEdit;
class CNumberStatic;
class QLabel;
class QListWidget;
class QTimer;

// Form templates of the full and the small screen.
constexpr int kPosFormTemplate = 10792;
constexpr int kPos640FormTemplate = 10793;
// The smallest screen on which the full form shows its totals and every button.
constexpr QSize kPosFullScreenMinimum{800, 600};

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

class CPOSFrm1 : public CMyBaseDBFormView, public CTillView {
    Q_OBJECT
public:
    explicit CPOSFrm1(QWidget* parent = nullptr);
    ~CPOSFrm1() override;

    CTillSession& Session() { return m_Session; }
    const CTillSession& Session() const { return m_Session; }

    // What the screen asks of the main window: hiding its menu bar while the screen is
    // open, and opening forms by command id. The menu bar is hidden at once and shown
    // again when the screen goes.
    struct MainWindowLink {
        std::function<void(bool show)> ShowMenuBar;
        std::function<void(int commandId)> SendCommand;
    };
    void SetMainWindow(MainWindowLink link);

    // Runs every modal dialog of the till (exec() unless a test answers for the cashier).
    void SetDialogRunner(const CPaymentCommands::DialogRunner& runner);

    // The close command ("191", "EXIT", the close-shift button): once the money is handed
    // in and the shift closed in the close-shift dialog, the screen closes without asking.
    void CloseShift();

    // Asked before the screen closes, however it closes (the toolbar's Close, the window's
    // close button, the program's Exit): a bill with live lines goes only when the cashier
    // lets it go, as the toolbar's Close asks. Unless the close command closed the shift,
    // the cashier is then asked whether to close it; leaving the close-shift dialog keeps
    // the screen open.
    bool MayClose() override;

    // Built on the small form (C640PosFormView).
    bool IsSmallScreen() const { return templateId() == kPos640FormTemplate; }
    // The open bill as the record machinery sees it.
    bool IsBillOpen() const { return m_Session.IsBillOpen(); }

    // Opened by a report's drill-down on a saved bill: the screen shows that bill (and the
    // others Find, Prev and Next reach) to be read and printed. It starts no bill, so the
    // till sells nothing from it, and closing it leaves the shift alone.
    bool IsReadingOnly() const { return m_ReadingOnly; }

    // The record machinery: a new bill, the bill number for printing; a bill is never
    // saved or deleted by the record commands.
    void OnClearData() override;
    void OnRecNew() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    // Printing a stored bill on a layout (bill_print_variables.h): its lines that print,
    // its detail table and its own variables.
    int GetPrintDetailCount(int printMode, CZRowset* rowset) override;
    int FillPrintTable(CKXTableItem* table, const QString& tableName) override;
    bool GetCustomFormVariable(QString& name, bool lastPageOfDocument) override;
    int ConfirmDeleteData() override { return 0; }  // a bill is never deleted here
    // A saved bill that Find, Prev or Next stands on is shown (saved_bill.h), with the way
    // it was paid after the grand total's caption and its status (CC, CF or N); it is only
    // shown, and the till refuses its commands until a new bill starts.
    bool OnLoadData(CZRowset* rowset) override;
    // The list of saved bills shows their amounts with the company's amount decimals.
    void OnRecFind() override;
    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;
    // The menu's Front-store Sale chosen while the screen is open (after the cashier logged
    // on to the till again): the next scan goes to the command line.
    Q_INVOKABLE void OnChosenAgain();

    // CTillView
    void ClearBill() override;
    void ShowTotals(const CPosBillTotals& totals) override;
    void ShowTotalDisplay(double amount) override;
    void ShowBillNo(const QString& billNo) override;
    void ShowStatus(const QString& text) override;
    void ShowWorkDate(const QString& text) override;
    void ShowClock(const QString& text) override;
    void ShowCashier(const QString& code) override;
    void ShowCustomer(const QString& code) override;
    void ShowCustomerInfo(const QStringList& lines) override;
    void ShowSalesperson(const QString& text) override;
    void ShowEntryMode(int mode) override;
    void ShowPicture(const QString& path) override;
    void ResetCommandLine() override;
    void OpenForm(int commandId) override;
    int CursorLine() const override;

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

    // One tick of the clock (the session's Tick).
    void OnTimer();
    // The grid's notifications: the end of an edit (kind 2) of a line with a code hands
    // the quantity typed into its cell to the bill (OnLineEdited); others do nothing.
    void OnGridNotify(int kind, int column, int row);
    void OnLineEdited(int row);

protected:
    // The screen on another form template (the small screen's).
    CPOSFrm1(int templateId, QWidget* parent);
    // Takes the till's keys before the focused control, lays the screen out anew when its
    // body is resized, and gives the command line the focus again when a dialog the
    // screen opened goes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LayOut();
    void LayOutFullScreen();
    void LayOutSmallScreen();
    void ReturnToCommandLine();
    // The focus is on the screen, or in a dialog the screen opened.
    bool HoldsFocus() const;
    // The screen's window is the main window's active form (or the screen has no frame).
    bool IsFrontForm() const;
    // True when the close-shift dialog closed the shift.
    bool RunCloseShiftDialog();

    CTillSession m_Session;
    bool m_CloseConfirmed = false;    // the toolbar's Close has asked already
    bool m_ClosedFromScreen = false;  // the close command closed the shift
    bool m_ReadingOnly = false;
    CPaymentCommands::DialogRunner m_DialogRunner;
    MainWindowLink m_MainWindow;
    QTimer* m_Clock = nullptr;
    std::vector<QPointer<QObject>> m_OwnDialogs;  // the screen's dialogs on view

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
};
