#pragma once
// The parameter dialog of the members' bills with their points: from and to dates, from
// and to members (looked up among the members only), the report options and the example
// picture.

#include "reports/screens/rep_range_dialog.h"

class CRepMemberPointDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepMemberPointDlg(QWidget* parent = nullptr);

    void OnBrowse(int range, bool to) override;
};
