#pragma once
// The open-shift report on the screen (menu command 10071) and its parameter dialog: one
// row per shift still open with its opening change and what its bills have taken so far
// in cash, change, cards and coupons, page totals and the grand total. A click on a
// shift's number opens the shift form on that shift.

#include "framework/forms/view_registry.h"
#include "reports/screens/rep_grouped_view.h"
#include "reports/screens/rep_range_dialog.h"

class CRepOpenWorkDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepOpenWorkDlg(QWidget* parent = nullptr);
};

class CRepOpenWorkView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepOpenWorkView(const ViewHost& host = {}, QWidget* parent = nullptr);

    void OnCallTrans(int column, int level, const QString& text) override;

private:
    ViewHost m_host;
};
