#pragma once
// The cashiers' daily collection on the screen (menu command 10057): asks for its ranges
// when it opens and on F5, shows the bills by date and cashier with their subtotals, page
// summaries and grand total, and the report's conditions at the end. A click on a bill
// number shows that bill on the sale screen. It never takes a user's layout.

#include <QStringList>
#include <functional>

#include "framework/forms/view_registry.h"
#include "platform/db/zoledb.h"
#include "platform/preview/base_report_view.h"
#include "reports/cashier/core/cashier_daily_collection.h"

class CRepCashierByDateDlg;

class CRepCashierByDateView : public CBaseReportView, private CCollectionRowSink {
    Q_OBJECT
public:
    // Runs the parameter dialog: QDialog::Accepted to start the report (exec() unless a
    // test fills the dialog in).
    using DialogRunner = std::function<int(CRepCashierByDateDlg& dialog)>;

    explicit CRepCashierByDateView(const ViewHost& host = {}, QWidget* parent = nullptr);

    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    int ShowParameterDialog() override;
    int OpenReportData() override;
    void DefaultData() override;
    void RunProcess(CKXRepProcessDlg* progress) override;
    void OnAddPageSummery() override;
    QString GetPageVariable(const QString& name, const QString& defaultText, int = 0) override;
    void OnCallTrans(int column, int level, const QString& text) override;

    const QStringList& ConditionLines() const { return m_conditionLines; }
    const CCashierDailyCollection& Collection() const { return m_collection; }

    // The report toolbar's commands and F5, sent by the main window.
    Q_INVOKABLE bool onCommand(int id);

protected:
    // The first showing asks for the ranges, once the window is up.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InsertRowData(int column, const QString& text) override { CBaseReportView::InsertRowData(column, text); }
    void AddRow(const QString& links, int level, int summary, int weight) override
    {
        CBaseReportView::AddRow(links, level, summary, weight);
    }
    void addConditionRows();

    ViewHost m_host;
    DialogRunner m_runDialog;
    CZRowset m_rows;
    CReportStatement m_statement;
    QStringList m_conditionLines;
    CCashierDailyCollection m_collection;
    bool m_started = false;
};
