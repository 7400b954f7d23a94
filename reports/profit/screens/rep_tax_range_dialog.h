#pragma once
// The parameter dialog of the tax reports: the frame's range dialog that refuses to start
// on a date it cannot read, saying so, and leaves the user in the dialog to mend it.

#include "reports/screens/rep_range_dialog.h"

class CRepTaxRangeDialog : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTaxRangeDialog(ReportDialogFrame frame, QWidget* parent = nullptr);

    bool CheckReportCondition() override;
};
