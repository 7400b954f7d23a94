#pragma once
// Recomputes members' accumulation counters from the stored bills, returns and redemptions,
// for a range of members and optionally of dates. The run shows its progress and can be
// cancelled; it is stored whole or not at all.

#include "backoffice/core/member_points.h"
#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
class QProgressBar;
class QPushButton;

class CDlgReprocessPoints : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgReprocessPoints(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Runs the reprocess (only with the member system in use) and closes when it is stored.
    void OnRun();
    CMemberPointRange TakeRange() const;

    QString FromMember;  // the member range of the last run
    QString ToMember;

    CKMergeEdit* Field(int id) const;
    QProgressBar* Progress() const { return m_progress; }

private:
    void OnCancel();

    CKMergeEdit* m_fromMember = nullptr;
    CKMergeEdit* m_toMember = nullptr;
    CKMergeEdit* m_fromDate = nullptr;
    CKMergeEdit* m_toDate = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_running = false;
    bool m_cancelled = false;
};
