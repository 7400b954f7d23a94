#pragma once
// The tender dialog: cash, card and coupons for one bill in a single modal dialog of one
// size. Three pages on tabs report their amounts (the cash as it is typed, the others as
// the cashier leaves a field); a summary lists what each tender brings and the large
// display shows what is still to be paid. The cursor starts on the cash. OK (F11) checks
// the whole payment before the pages store their fields; the caller then reads the pages
// and saves the bill.

#include <QFont>
#include <memory>

#include "framework/forms/my_base_dialog.h"
#include "platform/db/amount_columns.h"

class CDlgTenderCard;
class CDlgTenderCash;
class CDlgTenderCoupon;
class CNumberStatic;
class QLabel;
class QPushButton;
class QTabWidget;

class CDlgTender : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgTender(QWidget* parent = nullptr);
    ~CDlgTender() override;

    bool OnInitDialog() override;
    // OK (button, F11): the checks of the whole payment, then the pages store their fields
    // and the dialog ends accepted. A check that fails leaves the dialog open as it was.
    void OnOK();
    // Esc: asks whether to keep what was entered once a page has reported an amount.
    void OnEscape();

    // Called by the pages.
    void SetCashAmount(double amount);
    void SetCardAmount(double amount, double charge);
    void SetCouponAmount(double amount);
    void ShowAmount(double amount);
    void SelectPage(int index);

    CDlgTenderCash& CashPage() const { return *m_CashPage; }
    CDlgTenderCard& CardPage() const { return *m_CardPage; }
    CDlgTenderCoupon& CouponPage() const { return *m_CouponPage; }
    int CurrentPage() const;
    QString SummaryText() const;
    double DisplayedAmount() const;

    int m_Modified = 0;        // 1 once a page has reported an amount
    double m_AmountDue = 0.0;  // the bill total
    double m_Cash = 0.0;
    double m_Charge = 0.0;      // card charge
    double m_CardAmount = 0.0;  // on the card, without the charge
    double m_Coupon = 0.0;
    double m_Balance = 0.0;                     // amount due less cash, card and coupons
    double m_CashRoom = zoledb::kKeptSumLimit;  // the most cash the shift's till can still keep

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RecalcBalance();
    void FocusFirstCashField();

    std::unique_ptr<CDlgTenderCash> m_CashPage;
    std::unique_ptr<CDlgTenderCard> m_CardPage;
    std::unique_ptr<CDlgTenderCoupon> m_CouponPage;
    QTabWidget* m_Tabs;              // the cash, card and coupon pages
    CNumberStatic* m_AmountDisplay;  // large digits: what is still to be paid
    QLabel* m_Summary;               // what each tender brings, line by line
    QPushButton* m_OkButton;         // checks the payment and ends the dialog
    QFont m_Font;
};
