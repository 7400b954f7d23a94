#pragma once
// The note's document details: its remark, salesperson and bill group, and its tax and
// total amounts, recomputed from the taxable total, the discount and the tax rate when the
// dialog opens and whenever the discount is left. The allocation and project codes have
// no field here and pass through as they came. F11 confirms, Esc closes.

#include "backoffice/core/return_dialog_values.h"
#include "backoffice/screens/dlg_return_base.h"

class QPlainTextEdit;

class CDlgReturnDocDetail : public CDlgReturnBase {
    Q_OBJECT
public:
    explicit CDlgReturnDocDetail(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // A discount above the limit is set back to it (with a message); then the tax split.
    void Recompute();
    void OnOK() override;

    CReturnDocDetail Values;

    QPlainTextEdit* RemarkField() const { return m_remark; }
    CKMergeEdit* Field(int id) const;

private:
    QPlainTextEdit* m_remark = nullptr;
};
