#pragma once
// Premium redemption: one document at a time, a member and a line per premium, each taken
// from one of the member's four counters (amounts or points, set 1 or 2). While the lines
// are entered the form shows what the member has left; saving takes the difference from
// the member's counters (member_reward.h).

#include "framework/forms/my_base_db_form_view.h"
#include "masters/people/core/member_reward.h"

class CKInputListWnd;
class CKMergeEdit;
class CKRunningEdit;
class QLineEdit;
class QPlainTextEdit;

class CTransFrmMemberReward : public CMyBaseDBFormView {
    Q_OBJECT
public:
    explicit CTransFrmMemberReward(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool OnLoadData(CZRowset* rowset) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& docNo) override;
    void GetUserLogDetail(QString& docDate, QString& docNo, int& detailCount) override;
    // Ctrl+Enter in the remark and Page Down go into the grid, Page Up to the document
    // number; true when the key was taken.
    bool PreTranslateMessage(QKeyEvent* event);

    // The member lookup: the customer list, then the chosen member loaded.
    void OnMemberLookup();
    // The pick button of a line's reward type (column 2) or counter set (column 3).
    void OnPickCell(int column, int line);
    // Shows the member's name and takes its counters as what it has for this document.
    void LoadMember(const QString& code);
    // What is left after the lines, shown; a line asking more than is left (or fractional
    // points) is refused with a message and its quantity emptied.
    void RecalcBalances(int line);

    CKRunningEdit* DocNoField() const { return m_docNo; }
    CKMergeEdit* DocDateField() const { return m_docDate; }
    CKMergeEdit* MemberField() const { return m_member; }
    QLineEdit* MemberNameField() const { return m_memberName; }
    QPlainTextEdit* RemarkField() const { return m_remark; }
    CKInputListWnd* Grid() const { return m_grid; }
    // Amount 1, amount 2, points 1, points 2 left.
    QLineEdit* CounterField(int counter) const { return m_counterFields[counter]; }

protected:
    void OnSaveCommitted() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A save the counters or the member refused says why in place of the plain failure.
    QString FormText(const QString& key) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFields();
    void setUpColumns();
    void showCounters();
    void onMemberEdited();
    QList<CRewardLine> gridLines() const;
    CMemberReward shownReward() const;
    QString rewardTypeText(int rewardType) const;
    void enterGrid();

    CKRunningEdit* m_docNo = nullptr;
    CKMergeEdit* m_docDate = nullptr;
    CKMergeEdit* m_member = nullptr;
    QLineEdit* m_memberName = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    CKInputListWnd* m_grid = nullptr;
    QLineEdit* m_counterFields[kMemberCounterCount] = {};

    CMemberReward m_stored;         // the document as stored when loaded; empty DocNo for a new one
    QString m_loadedMember;         // the member the counters belong to
    CMemberCounters m_available{};  // what that member has for this document
    CMemberCounters m_left{};       // what the lines leave of it
    QString m_refusalText;          // why the last save was refused; empty when it was not
};
