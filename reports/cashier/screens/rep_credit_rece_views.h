#pragma once
// The five card receipts reports on the screen, one class per menu command, each the
// family's view with its row of the member table and its own parameter dialog.

#include "reports/cashier/screens/rep_credit_rece_view.h"

// Card receipts by the date received.
class CRepCreditReceByDateView : public CRepCreditReceView {
    Q_OBJECT
public:
    explicit CRepCreditReceByDateView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Card receipts by shift.
class CRepCreditReceByShiftView : public CRepCreditReceView {
    Q_OBJECT
public:
    explicit CRepCreditReceByShiftView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Card receipts by department.
class CRepCreditReceByDeptView : public CRepCreditReceView {
    Q_OBJECT
public:
    explicit CRepCreditReceByDeptView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Card receipts by cashier.
class CRepCreditReceByCashierView : public CRepCreditReceView {
    Q_OBJECT
public:
    explicit CRepCreditReceByCashierView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Card receipts by card type.
class CRepCreditReceByTypeView : public CRepCreditReceView {
    Q_OBJECT
public:
    explicit CRepCreditReceByTypeView(const ViewHost& host = {}, QWidget* parent = nullptr);
};
