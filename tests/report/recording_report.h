#pragma once
// A report for the tests: fills the engine from a script of lines (a document number, a
// text and an amount in satang), one detail row each with the document number as a link,
// a page-total row at each page close and after the last line, then a grand total and
// two condition rows. It records the page closes and the drill-downs it is given.

#include <QString>
#include <functional>
#include <vector>

#include "platform/preview/base_report_view.h"

class CKXRepProcessDlg;

struct ScriptLine {
    QString docNo;
    QString text;
    qint64 satang = 0;
};

QString SatangText(qint64 satang);  // "1,234.50", a negative in brackets

class CRecordingReport : public CBaseReportView {
public:
    struct PageClose {
        int rowsBefore = 0;  // rows of the report when the close began
        qint64 pageSum = 0;
    };
    struct Trans {
        int column;
        int level;
        QString text;
    };

    std::vector<ScriptLine> script;
    // When given, each line's row also takes the user layout's table cells from the
    // rowset's row of the same number.
    CZRowset* owner = nullptr;
    // Runs after each line's row, with the line's index.
    std::function<void(int line, CKXRepProcessDlg* progress)> afterLine;
    std::vector<PageClose> closes;  // by the engine, then the one after the last line
    std::vector<Trans> trans;
    int linesAdded = 0;

    CRecordingReport();
    int ShowParameterDialog() override { return 1; }
    int OpenReportData() override;
    void RunProcess(CKXRepProcessDlg* progress) override;
    void OnAddPageSummery() override;
    void OnCallTrans(int column, int level, const QString& text) override;
    void DefaultData() override;

private:
    qint64 m_pageSum = 0;
};

// n lines: document numbers "D00001"..., Thai texts, amounts that vary and go negative.
std::vector<ScriptLine> MakeScript(int lines);
