#pragma once
// The parameter dialogs of the five coupon receipts reports: the shared range dialog with
// the family's ranges (dates, then drop-downs of the types, departments, shifts and
// cashiers) and the report's example picture.

#include "reports/cashier/core/coupon_receipt_reports.h"
#include "reports/screens/rep_range_dialog.h"

class CRepCouponReceDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCouponReceDlg(CouponReceiptKey key, QWidget* parent = nullptr);

    CouponReceiptKey Key() const { return m_key; }

private:
    CouponReceiptKey m_key;
};

// Coupon receipts by the bill date.
class CRepCouponReceByDateDlg : public CRepCouponReceDlg {
    Q_OBJECT
public:
    explicit CRepCouponReceByDateDlg(QWidget* parent = nullptr);
};

// Coupon receipts by shift.
class CRepCouponReceByShiftDlg : public CRepCouponReceDlg {
    Q_OBJECT
public:
    explicit CRepCouponReceByShiftDlg(QWidget* parent = nullptr);
};

// Coupon receipts by department.
class CRepCouponReceByDeptDlg : public CRepCouponReceDlg {
    Q_OBJECT
public:
    explicit CRepCouponReceByDeptDlg(QWidget* parent = nullptr);
};

// Coupon receipts by cashier.
class CRepCouponReceByCashierDlg : public CRepCouponReceDlg {
    Q_OBJECT
public:
    explicit CRepCouponReceByCashierDlg(QWidget* parent = nullptr);
};

// Coupon receipts by coupon type.
class CRepCouponReceByTypeDlg : public CRepCouponReceDlg {
    Q_OBJECT
public:
    explicit CRepCouponReceByTypeDlg(QWidget* parent = nullptr);
};
