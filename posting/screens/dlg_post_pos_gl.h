#pragma once
// Posts the bills of a full-tax-invoice till to the ledger bill by bill: the day, the
// till, the format "POSCS" with its book and lines, a description, and "POST_GL". The
// work is CPostPosGL's (posting/core/post_pos_gl.h); the dialog shows its progress and
// offers Cancel between bills while a run goes on.

#include <memory>

#include "framework/forms/my_base_dialog.h"
#include "posting/core/post_pos_gl.h"
#include "posting/screens/pos_info_hook.h"

class CKMergeEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class CDlgPostPosGL : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPostPosGL(QWidget* parent = nullptr);
    ~CDlgPostPosGL() override;

    bool OnInitDialog() override;
    // Fills the list with the format's lines and sets the book from the format.
    void LoadFormatLines();
    void OnPostGL();

    // How the list of lines without cost is shown (modally by default); tests record it.
    void SetListRunner(PosInfoRunner runner) { m_runList = std::move(runner); }

    CKMergeEdit* dateField() const { return m_Date; }
    CKMergeEdit* machineField() const { return m_Machine; }
    CKMergeEdit* bookField() const { return m_Book; }
    CKMergeEdit* descriptionField() const { return m_Description; }
    QTreeWidget* formatList() const { return m_List; }
    QPushButton* postButton() const { return m_Post; }
    QProgressBar* progressBar() const { return m_Progress; }

private:
    CPostPosGL m_Posting;
    CKMergeEdit* m_Date;
    CKMergeEdit* m_Machine;
    CKMergeEdit* m_Format;
    CKMergeEdit* m_Book;
    CKMergeEdit* m_Description;
    QTreeWidget* m_List;
    QProgressBar* m_Progress;
    QPushButton* m_Post;
    QPushButton* m_Close;
    PosInfoRunner m_runList;
    bool m_running = false;
    bool m_cancelRequested = false;
};
