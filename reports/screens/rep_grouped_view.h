#pragma once
// The report view of the shared frame: one rowset on the company database, opened on the
// statement its parameter dialog built, and walked once into grouped rows as the report's
// descriptor says (CGroupedWalk, or the report's own walk), ending with the condition rows when they are asked for.
// A family gives the descriptor and the dialog; it derives only to add a drill-down.

#include <functional>
#include <memory>
#include <optional>

#include "framework/forms/my_base_report_view.h"
#include "platform/db/zoledb.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/name_lookups.h"
#include "reports/core/report_frame.h"

class CMyBaseReportDialog;
class CReportViewSink;

class CRepGroupedView : public CMyBaseReportView {
    Q_OBJECT
public:
    using DialogMaker = std::function<std::unique_ptr<CMyBaseReportDialog>()>;
    template <class Dialog>
    static DialogMaker DialogMakerOf()
    {
        return [] { return std::make_unique<Dialog>(); };
    }

    CRepGroupedView(ReportViewFrame frame, DialogMaker makeDialog, QWidget* parent = nullptr);
    ~CRepGroupedView() override;

    void OnAddPageSummery() override;
    void DefaultData() override;
    int ShowParameterDialog() override;
    int OpenReportData() override;
    void RunProcess(CKXRepProcessDlg* progress) override;
    void AddEmptyResultRows() override;
    QString ConditionHeadingKey() const override { return m_frame.conditionHeadingKey; }
    QString GetPageVariable(const QString& name, const QString& defaultText, int flag = 0) override;

    const ReportViewFrame& Frame() const { return m_frame; }
    CZRowset& Rowset() { return m_rowset; }
    // The rows the last run walked.
    int GrandCount() const { return m_grandCount; }

protected:
    // The bands the next run declares (a report whose bands follow its dialog's choices).
    void SetFrameBands(QList<FrameBand> bands) { m_frame.bands = std::move(bands); }

private:
    ReportViewFrame m_frame;
    // The grouped rows of the run: the frame's, with the names its statement joined read
    // from the row.
    GroupedReport m_runRows;
    DialogMaker m_makeDialog;
    CZRowset m_rowset;
    // The walk of the run in progress: the engine asks it for page summaries while pages
    // close. Its names are read when the data opens.
    std::unique_ptr<CReportViewSink> m_sink;
    std::unique_ptr<CNameLookups> m_names;
    std::unique_ptr<CReportWalk> m_walk;
    int m_grandCount = 0;
};
