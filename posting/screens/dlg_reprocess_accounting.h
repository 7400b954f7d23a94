#pragma once
// Re-posts the till's goods returns of a date range (and optionally of a number or a range
// of numbers) to the general ledger, after giving them, when asked, the GL format of the
// goods returns. The journal list shows every kind of document but is held on the goods
// returns, the one kind this dialog posts. Each Start reports how many notes were posted,
// skipped and failed; while a run goes on, Cancel stops it between two notes.

#include "framework/forms/my_base_dialog.h"

class CKMergeEdit;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Controls of the dialog.
enum ReprocessAccountingControl {
    kRepostDocType = 1307,
    kRepostForceFormat = 1065,
    kRepostDateFrom = 10360,
    kRepostDateTo = 10395,
    kRepostDocNoFrom = 10375,
    kRepostDocNoTo = 10410,
    kRepostStart = 10056,
    kRepostClose = 2,
};

class CDlgReprocessAccounting : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgReprocessAccounting(QWidget* parent = nullptr);
    ~CDlgReprocessAccounting() override;

    bool OnInitDialog() override;
    // Start: the fields into a selection, the warning when the format is to be replaced,
    // the run, the user log and the report.
    void OnBeginProcess();

    CKMergeEdit* DocType() const { return m_docType; }
    CKMergeEdit* DateFrom() const { return m_dateFrom; }
    CKMergeEdit* DateTo() const { return m_dateTo; }
    QLineEdit* DocNoFrom() const { return m_docNoFrom; }
    QLineEdit* DocNoTo() const { return m_docNoTo; }
    QCheckBox* ForceFormat() const { return m_forceFormat; }

    void reject() override;

private:
    class Progress;

    CKMergeEdit* m_docType = nullptr;
    QCheckBox* m_forceFormat = nullptr;
    CKMergeEdit* m_dateFrom = nullptr;
    CKMergeEdit* m_dateTo = nullptr;
    QLineEdit* m_docNoFrom = nullptr;
    QLineEdit* m_docNoTo = nullptr;
    QPushButton* m_start = nullptr;
    QProgressBar* m_bar = nullptr;
    bool m_running = false;
    bool m_cancelled = false;
};
