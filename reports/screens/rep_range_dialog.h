#pragma once
// The parameter dialog of the shared frame: one row per declared range (the from key's
// caption, the from edit, the to key's caption, the to edit), the report options and the
// example picture. Start builds the statement, with every typed value bound, and the
// condition lines from the declared ranges (BuildReportRanges).

#include <QList>

#include "framework/forms/my_base_report_dialog.h"
#include "reports/core/report_frame.h"

class CKMergeEdit;
class QFrame;

class CRepRangeDialog : public CMyBaseReportDialog {
    Q_OBJECT
public:
    explicit CRepRangeDialog(ReportDialogFrame frame, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Refuses a number or date that cannot be read, and a range whose to comes before its
    // from, with a message that names the edit and the focus on it.
    bool CheckReportCondition() override;
    CReportStatement BuildSQLScript() override;

    // The look-up of a code edit: the browse list of its configuration; a chosen row's
    // code goes into that edit only. A dialog whose look-up lists other rows answers it.
    virtual void OnBrowse(int range, bool to);

    CKMergeEdit* FromEdit(int range) const { return m_edits.value(range).from; }
    CKMergeEdit* ToEdit(int range) const { return m_edits.value(range).to; }
    const ReportDialogFrame& Frame() const { return m_frame; }

protected:
    // What each range's edits hold, in the order of the ranges.
    QList<RangeTexts> TypedTexts() const;
    // What the ranges are read with: the program's texts, amount decimals and year type, and
    // the engine of the company database the statement runs on.
    static RangeContext AppRangeContext();
    // The engine of the company database the report statements run on.
    static DbEngine CompanyEngine();
    // The statement the next Start builds (a dialog whose options change its order).
    void SetQuery(ReportRangeQuery query) { m_frame.query = std::move(query); }

private:
    struct EditPair {
        CKMergeEdit* from = nullptr;
        CKMergeEdit* to = nullptr;
    };
    void InitialEdit(CKMergeEdit* edit, const RangeEdit& how);

    ReportDialogFrame m_frame;
    QList<EditPair> m_edits;
    QFrame* m_optionsFrame = nullptr;
    QFrame* m_pictureFrame = nullptr;
};
