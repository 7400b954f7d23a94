#pragma once
// The cashier-shift records (TRMCashierShift), one shift at a time, read-only: New, Save
// and Delete stay disabled and the user steps through the shifts with Find, Prev and
// Next. A closed shift shows the totals its close stored; an open one shows its totals
// worked out afresh on every load, by the close's own rule.

#include <QHash>

#include "backoffice/core/cashier_shift_record.h"
#include "framework/forms/my_base_db_form_view.h"

class CKMergeEdit;
class CKRunningEdit;
class QPlainTextEdit;

class CTransFrmCloseWork : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CTransFrmCloseWork(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // The shown open shift's totals as its close would write them now.
    void RecalcShiftTotals();

    // The field of a caption key ("SALE_COUNT"); nullptr for an unknown key.
    CKMergeEdit* Field(const QString& captionKey) const { return m_fields.value(captionKey); }
    QPlainTextEdit* RemarkField() const { return m_remark; }
    const CShiftRecord& Record() const { return m_record; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildFields();
    void showTotals();

    CShiftRecord m_record;
    QString ShiftCashierCode;
    QHash<QString, CKMergeEdit*> m_fields;
    CKRunningEdit* m_docNo = nullptr;
    QPlainTextEdit* m_remark = nullptr;
};
