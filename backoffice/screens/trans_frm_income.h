#pragma once
// A cashier's takings handed in (TRMCashierInc): cash, card and coupon amounts, one row
// per hand-in, tied to the open shift of the till the form runs on. Saving or deleting a
// hand-in moves the shift's money in the till with it, in the same transaction. Chosen
// from the menu again while it shows a stored hand-in of another shift, the form starts
// a new one for the till's open shift, as New does.

#include "backoffice/core/cashier_income.h"
#include "framework/forms/my_base_db_form_view.h"

class CKMergeEdit;
class CKRunningEdit;
class QPlainTextEdit;

class CTransFrmIncome : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CTransFrmIncome(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // The menu chose the form again while it was open.
    Q_INVOKABLE void OnChosenAgain();
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    bool OnSaveData() override;
    bool OnDeleteData() override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    void GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount) override;

    // The Name of a cashier code in KXSale.
    static QString GetCashierName(const QString& code);

    CKRunningEdit* DocNoField() const { return m_docNo; }
    CKMergeEdit* DocDateField() const { return m_docDate; }
    CKMergeEdit* CashierField() const { return m_cashier; }
    CKMergeEdit* WorkNoField() const { return m_workNo; }
    CKMergeEdit* ShiftField() const { return m_shift; }
    CKMergeEdit* BeginChangeField() const { return m_beginChange; }
    CKMergeEdit* CashField() const { return m_cash; }
    CKMergeEdit* CreditField() const { return m_credit; }
    CKMergeEdit* CouponField() const { return m_coupon; }
    QPlainTextEdit* RemarkField() const { return m_remark; }

protected:
    void OnSaveCommitted() override;

private:
    void buildFields();
    void fillTillFields();
    void showShift(const QString& shiftCode);
    // The hand-in as the fields show it.
    CCashierIncome shownIncome() const;

    CKRunningEdit* m_docNo = nullptr;
    CKMergeEdit* m_docDate = nullptr;
    CKMergeEdit* m_cashier = nullptr;
    CKMergeEdit* m_machineCode = nullptr;
    CKMergeEdit* m_machineNo = nullptr;
    CKMergeEdit* m_shift = nullptr;
    CKMergeEdit* m_workNo = nullptr;
    CKMergeEdit* m_beginChange = nullptr;
    CKMergeEdit* m_cash = nullptr;
    CKMergeEdit* m_credit = nullptr;
    CKMergeEdit* m_coupon = nullptr;
    QPlainTextEdit* m_remark = nullptr;

    QString IncomeCashierCode;
    QString IncomeShiftCode;
    QString IncomeDeptCode;  // of a loaded hand-in
    QString m_newDeptCode;   // the till's department, for a new one
    QString m_storedDocNo;   // the number the shown hand-in is stored under; empty for a new one
};
