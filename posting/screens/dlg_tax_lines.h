#pragma once
// The VAT rows of a document in a grid: tax-invoice number, date, description, rate,
// amount before tax, tax and tax group, with the tax-exempt amount and the row's RowOrder
// in hidden columns. A new row takes the company's default rate; changing the amount
// before tax computes the tax; F9 splits a tax-inclusive amount of the selected row. OK
// closes whatever the rows hold: the caller reads them back (GridRows) and saving skips
// those without a tax number.

#include <vector>

#include "framework/forms/my_base_dialog.h"
#include "posting/core/document_rows.h"

class CKInputListWnd;
class QLabel;

enum TaxLineColumn {
    kTaxNoColumn = 0,
    kTaxDateColumn = 1,
    kTaxDescColumn = 2,
    kTaxRateColumn = 3,
    kTaxBeforeColumn = 4,
    kTaxAmountColumn = 5,
    kTaxGroupColumn = 6,
};
constexpr int kTaxRowOrderShadow = 0;
constexpr int kTaxExemptShadow = 1;

class CDlgTaxLines : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgTaxLines(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK();
    // The rows with a tax number summed into the totals line; sets RowCount.
    void ShowTotals();
    // F9: the selected row's amount taken as tax-inclusive and split; nothing without a row.
    void SplitSelectedRow();
    // Every grid row, in grid order (an empty RowOrder cell reads -1).
    std::vector<_MULTITAX_LIST> GridRows() const;

    int RowCount = 0;                                    // rows with a tax number, as the totals last counted
    int PurchaseFlag = 0;                                // 1: input tax (purchases)
    const std::vector<_MULTITAX_LIST>* Lines = nullptr;  // shown when opening; never changed
    CKInputListWnd* Grid;
    QLabel* TotalsLine;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onGridNotify(int code, int column, int row);
    double cellAmount(int column, int row) const;
};
