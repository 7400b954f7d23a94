#pragma once
// Customers and members (KXAr), one at a time: names, addresses, telephone and fax, the
// member number (a swiped member card types its track, which gives the number), the
// membership dates and renewal, type and group, a picture, and the four counters the till
// adds to, shown and never written. A stored customer's code cannot be changed, and a
// customer that bills or other records use cannot be deleted.

#include "framework/forms/my_base_db_form_view.h"
#include "masters/people/core/customers.h"

class CKImageWnd;
class CKMergeEdit;
class CKRunningEdit;
class QCheckBox;
class QPlainTextEdit;

class CTransFrmArCode : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CTransFrmArCode(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;

    // The member number field lost the focus: a card's track becomes the number it carries.
    void OnMemberIdKillFocus();
    // The picture box's commands: the chosen file's name, or none.
    void OnPictureChosen();
    void OnPictureCleared();

    CKRunningEdit* CodeField() const { return m_code; }
    CKRunningEdit* MemberIdField() const { return m_memberId; }
    CKMergeEdit* Name1Field() const { return m_name1; }
    CKMergeEdit* Name2Field() const { return m_name2; }
    QPlainTextEdit* BillAddressField() const { return m_billAddress; }
    CKMergeEdit* TelephoneField() const { return m_telephone; }
    CKMergeEdit* BeginDateField() const { return m_beginDate; }
    CKMergeEdit* ExpireDateField() const { return m_expireDate; }
    QCheckBox* ReMemberBox() const { return m_reMember; }
    CKMergeEdit* TypeField() const { return m_type; }
    CKMergeEdit* GroupField() const { return m_group; }
    CKMergeEdit* CounterField(int index) const { return m_counters[index]; }
    CKImageWnd* PictureBox() const { return m_picture; }
    QString PicFileName;

protected:
    void OnSaveCommitted() override;

private:
    void buildFields();
    CCustomer shownCustomer() const;

    CKRunningEdit* m_code = nullptr;
    CKRunningEdit* m_memberId = nullptr;
    CKMergeEdit* m_name1 = nullptr;
    CKMergeEdit* m_name2 = nullptr;
    QPlainTextEdit* m_billAddress = nullptr;
    QPlainTextEdit* m_workAddress = nullptr;
    CKMergeEdit* m_telephone = nullptr;
    CKMergeEdit* m_fax = nullptr;
    CKMergeEdit* m_beginDate = nullptr;
    CKMergeEdit* m_expireDate = nullptr;
    QCheckBox* m_reMember = nullptr;
    CKMergeEdit* m_type = nullptr;
    CKMergeEdit* m_group = nullptr;
    // SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2.
    CKMergeEdit* m_counters[4] = {};
    CKImageWnd* m_picture = nullptr;
    QString m_storedCode;  // the code the shown customer is stored under; empty for a new one
};
