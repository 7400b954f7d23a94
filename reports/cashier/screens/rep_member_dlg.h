#pragma once
// The parameter dialog of the premium redemption report: member, document number and
// date ranges. Members are looked up among the members; document numbers in the list of
// redemption documents (KXMemberReward), with a message when it cannot be read or holds
// none.

#include "reports/screens/rep_range_dialog.h"

class CRepMemberDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepMemberDlg(QWidget* parent = nullptr);

    void OnBrowse(int range, bool to) override;

private:
    void BrowseDocument(bool to);
};
