#pragma once
// The view shared by the two sales-by-hour reports, portrait on A4: it asks for its
// conditions when it opens and on F5, runs the one aggregate its dialog built and lays
// the slots out per cashier and date or month (CHourSlotWalk), then the conditions. A
// click on the report does nothing.

#include <functional>
#include <memory>

#include "framework/forms/my_base_report_view.h"
#include "platform/db/zoledb.h"
#include "reports/sales/core/hour_slot_query.h"

class CHourSlotDialog;
class CHourSlotWalk;
class CNameLookups;

class CHourSlotView : public CMyBaseReportView {
    Q_OBJECT
public:
    using DialogMaker = std::function<std::unique_ptr<CHourSlotDialog>()>;

    CHourSlotView(HourSlotGrouping grouping, const QString& reportKey, const QString& titleKey, DialogMaker makeDialog,
                  QWidget* parent = nullptr);
    ~CHourSlotView() override;

    int ShowParameterDialog() override;
    void DefaultData() override;
    int OpenReportData() override;
    void RunProcess(CKXRepProcessDlg* progress) override;
    void OnAddPageSummery() override;

    // The bills the last run counted.
    qint64 GrandCount() const { return m_grandCount; }

private:
    class RowSink;

    HourSlotGrouping m_grouping;
    DialogMaker m_makeDialog;
    CZRowset m_rowset;
    int m_startHour = 0;  // from the dialog's times after OK
    int m_endHour = 0;
    std::unique_ptr<RowSink> m_sink;
    std::unique_ptr<CNameLookups> m_names;
    std::unique_ptr<CHourSlotWalk> m_walk;
    qint64 m_grandCount = 0;
};
