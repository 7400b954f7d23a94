#pragma once
// The SQL query view: a query box, OK to run the query on the company database, and the
// result as a grid that can go to the clipboard or into a CSV file for a spreadsheet.
// Only reading statements run (app/sql_query.h).

#include <QWidget>

#include "app/sql_query.h"

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

enum DbInfoControl {
    kDbInfoClose = 10236,
    kDbInfoQuery = 10237,
    kDbInfoRun = 10239,
    kDbInfoResult = 10480,
    kDbInfoCopy = 20273,
    kDbInfoExport = 20274,
};

class CDBInfoView : public QWidget {
    Q_OBJECT
public:
    explicit CDBInfoView(QWidget* parent = nullptr);

    QWidget* Control(int id) const;

    void OnRunQuery();
    void OnCopyToClipboard();
    void OnExportCsv();
    void OnClose();

    QTreeWidget* m_ResultList;
    QPlainTextEdit* m_QueryText;
    int m_ColumnCount = 0;  // columns of the result shown

private:
    void showResult();

    SqlQueryResult m_result;
    QPushButton* m_copy;
    QPushButton* m_export;
};
