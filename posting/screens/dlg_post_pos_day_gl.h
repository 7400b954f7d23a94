#pragma once
// Posts a day of one till's bills to the ledger: the sale date and till, the format "POS"
// with its book, the voucher number and date, a description, the voucher's lines in a
// grid whose amounts may be edited, the two totals, Show and "POST_GL". The work is
// CPostPosDayGL's (posting/core/post_pos_day_gl.h).

#include "framework/forms/my_base_dialog.h"
#include "posting/core/post_pos_day_gl.h"
#include "posting/screens/pos_info_hook.h"

class CKInputListWnd;
class CKMergeEdit;
class QProgressBar;
class QPushButton;

class CDlgPostPosDayGL : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPostPosDayGL(QWidget* parent = nullptr);
    ~CDlgPostPosDayGL() override;

    bool OnInitDialog() override;
    void ResetForm();
    void LoadFormatLines();
    void MakeVoucherNo();
    void OnShow();
    void OnPostGL();
    // The grid's amounts into the voucher, then both totals into their fields.
    void RecalcTotals();

    // How the list of lines without cost is shown (modally by default); tests record it.
    void SetListRunner(PosInfoRunner runner) { m_runList = std::move(runner); }

    CKMergeEdit* dateField() const { return m_SaleDate; }
    CKMergeEdit* machineField() const { return m_Machine; }
    CKMergeEdit* voucherNoField() const { return m_VoucherNo; }
    CKMergeEdit* descriptionField() const { return m_Description; }
    CKMergeEdit* debitTotalField() const { return m_DebitTotal; }
    CKMergeEdit* creditTotalField() const { return m_CreditTotal; }
    CKInputListWnd* grid() const { return m_Grid; }
    QPushButton* showButton() const { return m_Show; }
    QPushButton* postButton() const { return m_Post; }
    QProgressBar* progressBar() const { return m_Progress; }

private:
    void showRows();
    void OnGridChanged(int code, int column, int row);

    CPostPosDayGL m_Posting;
    CKMergeEdit* m_SaleDate;
    CKMergeEdit* m_Machine;
    CKMergeEdit* m_Format;
    CKMergeEdit* m_VoucherNo;
    CKMergeEdit* m_VoucherDate;
    CKMergeEdit* m_Book;
    CKMergeEdit* m_Description;
    CKInputListWnd* m_Grid;
    CKMergeEdit* m_DebitTotal;
    CKMergeEdit* m_CreditTotal;
    QProgressBar* m_Progress;
    QPushButton* m_Show;
    QPushButton* m_Post;
    QPushButton* m_Close;
    PosInfoRunner m_runList;
};
