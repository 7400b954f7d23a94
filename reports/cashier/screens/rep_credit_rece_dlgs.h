#pragma once
// The parameter dialogs of the five card receipts reports: the shared range dialog with
// the family's ranges (dates, then drop-downs of the types, departments, shifts and
// cashiers) and the report's example picture.

#include "reports/cashier/core/card_receipt_reports.h"
#include "reports/screens/rep_range_dialog.h"

class CRepCreditReceDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCreditReceDlg(CardReceiptKey key, QWidget* parent = nullptr);

    CardReceiptKey Key() const { return m_key; }

private:
    CardReceiptKey m_key;
};

// Card receipts by the date received.
class CRepCreditReceByDateDlg : public CRepCreditReceDlg {
    Q_OBJECT
public:
    explicit CRepCreditReceByDateDlg(QWidget* parent = nullptr);
};

// Card receipts by shift.
class CRepCreditReceByShiftDlg : public CRepCreditReceDlg {
    Q_OBJECT
public:
    explicit CRepCreditReceByShiftDlg(QWidget* parent = nullptr);
};

// Card receipts by department.
class CRepCreditReceByDeptDlg : public CRepCreditReceDlg {
    Q_OBJECT
public:
    explicit CRepCreditReceByDeptDlg(QWidget* parent = nullptr);
};

// Card receipts by cashier.
class CRepCreditReceByCashierDlg : public CRepCreditReceDlg {
    Q_OBJECT
public:
    explicit CRepCreditReceByCashierDlg(QWidget* parent = nullptr);
};

// Card receipts by card type.
class CRepCreditReceByTypeDlg : public CRepCreditReceDlg {
    Q_OBJECT
public:
    explicit CRepCreditReceByTypeDlg(QWidget* parent = nullptr);
};
