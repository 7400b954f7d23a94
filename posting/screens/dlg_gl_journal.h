#pragma once
// A document's ledger voucher keyed by hand: the GL format, whether the voucher is keyed
// by hand, and its lines (account, description, department, project, allocation, debit,
// credit). An account is checked as it is typed (a header account or an unknown code
// empties the row's account cells) and can be picked from the chart of accounts. OK
// refuses to close while the debits and credits differ. The caller reads the lines back
// (GridLines) and writes them when the document is posted.

#include <QString>
#include <vector>

#include "framework/forms/my_base_dialog.h"
#include "posting/core/document_rows.h"

class CKInputListWnd;
class CKMergeEdit;
class QCheckBox;
class QLabel;
class QPushButton;

enum GLJournalColumn {
    kGLAccountColumn = 0,
    kGLAccountNameColumn = 1,
    kGLDescriptionColumn = 2,
    kGLDepartColumn = 3,
    kGLProjectColumn = 4,
    kGLAllocateColumn = 5,
    kGLDebitColumn = 6,
    kGLCreditColumn = 7,
};
constexpr int kGLRowOrderShadow = 0;

class CDlgGLJournal : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgGLJournal(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Button F11=OK: takes the chosen format, then closes only when the totals agree.
    void OnOK();
    // Both totals from the rows with an account; shown in the totals line.
    void ShowTotals();
    // Looks the row's account up: a header account or a code the chart does not hold is
    // refused with its message and the account cells emptied; else the name is shown.
    void CheckAccount(int row);
    // The chart-of-accounts pick list for the cell, filtered by what was typed.
    void PickAccount(int column, int row);
    // Every grid row, in grid order (an empty RowOrder cell reads -1).
    std::vector<_ACCOUNT_LIST> GridLines() const;

    QString FormatCode;
    int ManualFlag = 0;
    double DebitTotal = 0;
    double CreditTotal = 0;
    const std::vector<_ACCOUNT_LIST>* Lines = nullptr;  // shown when opening; never changed

    CKInputListWnd* Grid;           // control 1
    CKMergeEdit* FormatSelector;    // control 10309
    QCheckBox* ManualBox;           // control 10217
    QPushButton* PullFormatButton;  // control 10000: enabled with the manual flag, no action of its own
    QLabel* TotalsLine;             // control 10512

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onGridNotify(int code, int column, int row);
    void onManualToggled();
};
