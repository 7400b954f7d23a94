#pragma once
// The coupon entry dialog: the cashier lists the coupons that pay for a bill, one grid
// row per coupon or per run of numbers of one book. While typing, each row is looked up
// in the coupon master and in the coupons already taken, and gets the coupon's value;
// Save refuses coupons that are unknown, out of date, used, entered twice or worth more
// than the amount due. Nothing is written: the caller reads the rows back after OK.
//
// The tender dialog's coupon page derives from it, runs it as a child page (no buttons)
// and hears of every change of the total through OnCouponsChanged.

#include <QString>

#include "framework/forms/my_base_dialog.h"
#include "posting/core/coupon_payment.h"

class CKInputListWnd;
class QLabel;

// Grid columns.
enum CouponColumn {
    kCouponTypeColumn = 0,  // a list: its entry position is the coupon type
    kCouponCodeColumn = 1,
    kCouponNoColumn = 2,
    kCouponToNoColumn = 3,
    kCouponBookColumn = 4,
    kCouponCountColumn = 5,
    kCouponPercentColumn = 6,
    kCouponAmountColumn = 7,
};
// Hidden columns: the row order of a stored coupon row, and the face value found by the
// row's last lookup.
constexpr int kCouponRowOrderShadow = 0;
constexpr int kCouponFaceValueShadow = 1;

class CDlgCoupon : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgCoupon(QWidget* parent = nullptr);
    ~CDlgCoupon() override;

    bool OnInitDialog() override;
    // Save (button, F11): the checks, then the total against the amount due; the dialog
    // ends accepted only when all pass.
    virtual void OnOK();
    // The checks of Save, every row against the coupon master, the coupons already taken
    // and the other rows; each failing row shows its message. True also for no rows.
    bool ValidateCoupons();
    // CouponTotal := the amounts of the rows with a code or number; shows it.
    void RecalcTotal();
    void ShowTotal();
    // Appends a row; type is the coupon type as text ("0" return, "1" general, "2" other).
    void AddCouponRow(const QString& type, const QString& code, const QString& number, const QString& toNumber,
                      const QString& book, int count, double percent, double amount, int rowOrder);
    // The rows as coupon payments: every row whose type is chosen, in grid order; a row
    // order of -1 for a row entered now.
    CCouponPaymentList CouponRows() const;

    // Called whenever the total may have changed; nothing here.
    virtual void OnCouponsChanged();

    QString BillDate;                                // dd/mm/yyyy in the company's year type; Save checks dates on it
    double OtherAmount = 0.0;                        // paid otherwise; added to the coupons against the amount due
    double AmountDue = 0.0;                          // the most the coupons may pay; base of percentage rows
    double CouponTotal = 0.0;                        // as RecalcTotal last found it
    CKInputListWnd* Grid;                            // control 2519
    const CCouponPaymentList* CouponList = nullptr;  // shown as the rows when opening; never changed

protected:
    // A page of another dialog: the grid and the total, no buttons.
    CDlgCoupon(int templateId, bool withButtons, QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnGridNotify(int code, int column, int row);
    void OnCellChanged(int column, int row);
    // Looks the row up and writes the coupon's value; true when the coupon was found and
    // is free. A coupon not found or already taken empties the row's key cells.
    bool LookUpRow(int row);
    // The coupon list (F4 in the code): the picked coupon's type and code go on the row.
    void PickCoupon(int row);
    void ClearRowKeys(int row, int type);
    QString Cell(int column, int row) const;

    QLabel* m_TotalText;  // "Sum = " and the coupon total
};
