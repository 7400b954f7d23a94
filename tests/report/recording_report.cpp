/*
 * Fills the report engine from a script of lines with known amounts, so a test can predict each
 * row and sum. RunProcess keeps two running amounts: a local one for the grand total and the
 * member m_pageSum, which OnAddPageSummery prints and then clears. That handler runs at the
 * engine's page closes and once more from RunProcess, which closes the last page before the grand
 * total.
 */
#include "report/recording_report.h"

#include "platform/db/zoledb.h"
#include "platform/preview/kx_rep_process_dlg.h"

// The sign is taken off before the division and put back as brackets: -5 becomes 5, then "0.05",
// then "(0.05)".
QString SatangText(qint64 satang)
{
    const qint64 whole = (satang < 0 ? -satang : satang);
    QString text = QLocale(QLocale::English).toString(whole / 100) +
                   QStringLiteral(".%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
    return satang < 0 ? u'(' + text + u')' : text;
}

std::vector<ScriptLine> MakeScript(int lines)
{
    std::vector<ScriptLine> script;
    // The amounts repeat from run to run and stay within -3000 to 16999: the first three are
    // -3000, 4919 and 12838.
    for (int i = 0; i < lines; ++i)
        script.push_back(ScriptLine{QStringLiteral("D%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                    QString::fromUtf8("สินค้าทดสอบ %1").arg(i + 1), (i * 7919 % 20000) - 3000});
    return script;
}

CRecordingReport::CRecordingReport()
{
    SetReportTitle(QString::fromUtf8("รายงานทดสอบ"));
    SetCompanyName(QString::fromUtf8("บริษัท ทดสอบ จำกัด"));
    SetPageFootRows(1);
}

void CRecordingReport::DefaultData()
{
    AddDefaultHeaderItem();
    InsertColumnData(0, QString::fromUtf8("เลขที่"), 100, 0, 0);
    InsertColumnData(1, QString::fromUtf8("รายการ"), 300, 0, 0);
    InsertColumnData(2, QString::fromUtf8("จำนวนเงิน"), 120, 2, 0);
    AddColumn(0, 0);
}

int CRecordingReport::OpenReportData() { return !owner || owner->MoveFirst(); }

void CRecordingReport::RunProcess(CKXRepProcessDlg* progress)
{
    progress->SetProcessRange(0, int(script.size()));
    qint64 total = 0;
    for (int i = 0; i < int(script.size()); ++i) {
        if (!IsRunning())
            break;
        const ScriptLine& line = script[size_t(i)];
        InsertRowData(0, line.docNo);
        InsertRowData(1, line.text);
        InsertRowData(2, SatangText(line.satang));
        // The owner's cells must be taken before FetchRow moves its cursor; OpenReportData put
        // that cursor on the first row.
        if (owner) {
            InsertOwnerRowData(owner, 1);
            owner->FetchRow();
        }
        AddRow(QStringLiteral("0"), 1, 0, 400);
        m_pageSum += line.satang;
        total += line.satang;
        ++linesAdded;
        progress->StepIt();
        if (afterLine)
            afterLine(i, progress);
    }
    OnAddPageSummery();
    InsertRowData(1, QStringLiteral("GRAND TOTAL"));
    InsertRowData(2, SatangText(total));
    AddRow(QString(), 1, 1, 700);
    InsertFreedomRowData(10, QStringLiteral("CONDITIONS"));
    AddFreedomRow(700);
    InsertFreedomRowData(100, QStringLiteral("ALL"));
    AddFreedomRow(400);
}

void CRecordingReport::OnAddPageSummery()
{
    // Recorded before the total's own row is added, so rowsBefore leaves that row out.
    closes.push_back(PageClose{Model().rowCount(), m_pageSum});
    InsertRowData(1, QStringLiteral("PAGE TOTAL"));
    InsertRowData(2, SatangText(m_pageSum));
    AddRow(QString(), 1, 1, 700);
    m_pageSum = 0;
}

void CRecordingReport::OnCallTrans(int column, int level, const QString& text)
{
    trans.push_back(Trans{column, level, text});
}
