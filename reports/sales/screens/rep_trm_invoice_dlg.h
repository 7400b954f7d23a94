#pragma once
// The parameter dialog of the bills with their lines: dates, cashiers, shifts,
// salespeople, tills and departments, and the box that asks for each bill's lines
// (cleared whenever the dialog opens).

#include "reports/screens/rep_range_dialog.h"

class QCheckBox;

class CRepTRMInvoiceDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    static constexpr int kShowLinesBoxId = 10219;

    explicit CRepTRMInvoiceDlg(QWidget* parent = nullptr);

    bool ShowLines() const;
    QCheckBox* ShowLinesBox() const { return m_showLines; }

private:
    QCheckBox* m_showLines = nullptr;
};
