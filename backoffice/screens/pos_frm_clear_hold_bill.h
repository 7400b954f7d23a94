#pragma once
// The back-office form that clears held bills: the held bills of a number range and a
// date range in a list with tick boxes; the ticked ones are deleted after a question. The
// form edits no record: New, Save, Delete, Find, Previous and Next stay disabled.

#include "backoffice/core/clear_hold_bills.h"
#include "framework/forms/my_base_db_form_view.h"

class CKMergeEdit;
class QResizeEvent;
class QTableWidget;

class CPOSFrmClearHoldBill : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CPOSFrmClearHoldBill(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool onCommand(int id) override;
    bool IsCommandEnabled(int id) const override;

    // Lists the held bills of the ranges, none ticked.
    void RefreshList();
    // Deletes the ticked bills after the question, then lists again.
    void OnDeleteButton();
    void OnBrowseFromDocNo();
    void OnBrowseToDocNo();

    CKMergeEdit* FromDocNo() const { return m_FromDocNo; }
    CKMergeEdit* ToDocNo() const { return m_ToDocNo; }
    CKMergeEdit* FromDate() const { return m_FromDate; }
    CKMergeEdit* ToDate() const { return m_ToDate; }
    QTableWidget* BillList() const { return m_List; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void browseDocNo(CKMergeEdit* field);
    void DeleteCheckedBills();
    void fitColumns();

    CKMergeEdit* m_FromDocNo = nullptr;
    CKMergeEdit* m_ToDocNo = nullptr;
    CKMergeEdit* m_FromDate = nullptr;
    CKMergeEdit* m_ToDate = nullptr;
    QTableWidget* m_List = nullptr;
};
