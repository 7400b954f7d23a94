#pragma once
// The cashiers' daily collection on the screen (menu command 10057): asks for its ranges
// when it opens and on F5, shows the bills by date and cashier with their subtotals, page
// summaries and grand total, and the report's conditions at the end. A click on a bill
// number shows that bill on the sale screen.

#include "framework/forms/my_base_report_view.h"
#include "framework/forms/view_registry.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/cashier_daily_collection.h"

class CRepCashierByDateView : public CMyBaseReportView, private CCollectionRowSink {
    Q_OBJECT
public:
    explicit CRepCashierByDateView(const ViewHost& host = {}, QWidget* parent = nullptr);

    int ShowParameterDialog() override;
    int OpenReportData() override;
    void DefaultData() override;
    void RunProcess(CKXRepProcessDlg* progress) override;
    void OnAddPageSummery() override;
    QString GetPageVariable(const QString& name, const QString& defaultText, int = 0) override;
    void OnCallTrans(int column, int level, const QString& text) override;

    const CCashierDailyCollection& Collection() const { return m_collection; }

protected:
    // The first showing asks for the ranges, once the window is up.
    void showEvent(QShowEvent* event) override;

private:
    void InsertRowData(int column, const QString& text) override { CBaseReportView::InsertRowData(column, text); }
    void AddRow(const QString& links, int level, int summary, int weight) override
    {
        CBaseReportView::AddRow(links, level, summary, weight);
    }

    ViewHost m_host;
    CZRowset m_rows;
    CCashierDailyCollection m_collection;
    bool m_started = false;
};
