#pragma once
// The five coupon receipts reports on the screen, one class per menu command, each the
// family's view with its row of the member table and its own parameter dialog.

#include "reports/cashier/screens/rep_coupon_rece_view.h"

// Coupon receipts by the bill date.
class CRepCouponReceByDateView : public CRepCouponReceView {
    Q_OBJECT
public:
    explicit CRepCouponReceByDateView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Coupon receipts by shift.
class CRepCouponReceByShiftView : public CRepCouponReceView {
    Q_OBJECT
public:
    explicit CRepCouponReceByShiftView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Coupon receipts by department.
class CRepCouponReceByDeptView : public CRepCouponReceView {
    Q_OBJECT
public:
    explicit CRepCouponReceByDeptView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Coupon receipts by cashier.
class CRepCouponReceByCashierView : public CRepCouponReceView {
    Q_OBJECT
public:
    explicit CRepCouponReceByCashierView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Coupon receipts by coupon type.
class CRepCouponReceByTypeView : public CRepCouponReceView {
    Q_OBJECT
public:
    explicit CRepCouponReceByTypeView(const ViewHost& host = {}, QWidget* parent = nullptr);
};
