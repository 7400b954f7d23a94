#pragma once
// Where a report walk's rows go on the screen: the report view's rows, its run flag, and
// the steps of the run's progress dialog. Also the wait cursor a run shows while the
// statement runs and the rows are added, restored however the run ends.

#include "reports/core/grouped_walk.h"

class CBaseReportView;
class CKXRepProcessDlg;

class CReportViewSink : public CReportRowSink {
public:
    CReportViewSink(CBaseReportView& view, CKXRepProcessDlg* progress) : m_view(view), m_progress(progress) {}

    void InsertRowData(int column, QStringView text) override;
    void InsertOwnerRowData(const CZRowset& rowset, int level) override;
    QMap<int, QString> OwnerRowTexts(const CZRowset& rowset, int level) const override;
    void InsertOwnerTexts(const QMap<int, QString>& texts) override;
    void AddRow(const QString& links, int level, int summary, int weight) override;
    bool IsRunning() const override;
    void StepIt() override;

private:
    CBaseReportView& m_view;
    CKXRepProcessDlg* m_progress;
};

class CReportWaitCursor {
public:
    CReportWaitCursor();
    ~CReportWaitCursor();
    CReportWaitCursor(const CReportWaitCursor&) = delete;
    CReportWaitCursor& operator=(const CReportWaitCursor&) = delete;
};
