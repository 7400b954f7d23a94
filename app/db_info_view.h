#pragma once
// The SQL query view: a query box, OK to run the query on the company database, and the
// result as a grid that can go to the clipboard or into a CSV file for a spreadsheet.
// Only reading statements run, off the window's thread: the rows show as they come, a
// progress line counts them, and Cancel stops the query (app/sql_query.h).

#include <QWidget>

#include "app/sql_query.h"

class QLabel;
class QPlainTextEdit;
class QTimer;
class QPushButton;
class QTreeWidget;

enum DbInfoControl {
    kDbInfoClose = 10236,
    kDbInfoQuery = 10237,
    kDbInfoRun = 10239,
    kDbInfoResult = 10480,
    kDbInfoCopy = 20273,
    kDbInfoExport = 20274,
    kDbInfoCancel = 20275,
    kDbInfoProgress = 20276,
};

class CDBInfoView : public QWidget {
    Q_OBJECT
public:
    // queryTimeLimitMs: how long a query may run before it is stopped.
    explicit CDBInfoView(QWidget* parent = nullptr, int queryTimeLimitMs = kSqlQueryTimeLimitMs);

    QWidget* Control(int id) const;

    void OnRunQuery();
    void OnCancelQuery();
    // While the query runs, and until the grid has taken every row that came.
    bool isRunning() const { return m_run.isRunning() || m_shownRows < m_run.result().rows.size(); }
    const CSqlQueryRun& run() const { return m_run; }
    void OnCopyToClipboard();
    void OnExportCsv();
    void OnClose();

    QTreeWidget* m_ResultList;
    QPlainTextEdit* m_QueryText;
    int m_ColumnCount = 0;  // columns of the result shown

signals:
    void queryEnded();

private:
    void clearResult();
    void showRows();
    void fillGrid();
    void onQueryEnded(const QString& message);
    void showProgress();

    CSqlQueryRun m_run;
    QPushButton* m_runButton;
    QPushButton* m_cancel;
    QPushButton* m_copy;
    QPushButton* m_export;
    QLabel* m_progress;
    QTimer* m_progressTimer;
    qsizetype m_shownRows = 0;  // rows of the result the grid shows
    bool m_fillPending = false;
};
