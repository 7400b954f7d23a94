#pragma once
// The parameter dialog of the point movement report: from and to members (looked up among
// the members) and from and to dates. Start builds the movements' statement, its
// condition lines and the statement of what the members had before the from date.

#include "platform/report/report_statement.h"
#include "reports/screens/rep_range_dialog.h"

class CRepPointMovementDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepPointMovementDlg(QWidget* parent = nullptr);

    void OnBrowse(int range, bool to) override;
    CReportStatement BuildSQLScript() override;
    // What the last Start built to bring the balances forward; empty without a from date.
    const CReportStatement& BroughtForwardStatement() const { return m_broughtForward; }

private:
    CReportStatement m_broughtForward;
};
