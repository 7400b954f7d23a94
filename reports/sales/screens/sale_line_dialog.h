#pragma once
// The parameter dialog every sale-line report is: the shared range dialog with the
// report's ranges, edits, order of rows and example picture from the member table.

#include "reports/sales/core/sale_line_reports.h"
#include "reports/screens/rep_range_dialog.h"

class CRepSaleLineDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepSaleLineDlg(SaleLineKey key, QWidget* parent = nullptr);

    SaleLineKey Key() const { return m_key; }

private:
    SaleLineKey m_key;
};
