#include "reports/cashier/screens/rep_cashier_by_date_view.h"

#include <QTimer>
#include <algorithm>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/preview/kx_rep_process_dlg.h"
#include "reports/cashier/screens/rep_cashier_by_date_dlg.h"

namespace {

// The bill band's columns: caption key (empty: the fixed caption), width and alignment.
struct BillColumn {
    const char* key;
    int width;
    int align;
};
constexpr BillColumn kBillColumns[] = {
    {"", 300, 0},
    {"ShiftCode", 200, 0},
    {"DOCNO", 250, 0},
    {"AMOUT_BY_BILL", 250, 2},
    {"RECEIPT_CASH", 250, 2},
    {"SMALL_CHANGE", 250, 2},
    {"TOTAL_AMOUNT", 250, 2},
    {"CREDIT_AMOUNT", 250, 2},
    {"CHARGE_AMOUNT", 250, 2},
    {"COUPON_AMOUNT", 250, 2},
    {"SUM_MONEY", 250, 2},
};

}  // namespace

CRepCashierByDateView::CRepCashierByDateView(const ViewHost& host, QWidget* parent)
    : CMyBaseReportView(parent),
      m_host(host),
      m_rows(&App().MainDataSource),
      m_collection(*this, App().companyConfig.AmountPoint)
{
    SetReportKey(QStringLiteral("PosRepCashierByDate"));
    SetReportTitle(AppText("REPORT_CASHIER_BYDATE"));
    m_PrintSettings.Orientation = 2;
    m_PrintSettings.PaperSize = 9;
    SetPageFootRows(1);  // the page summary
}

void CRepCashierByDateView::showEvent(QShowEvent* event)
{
    CMyBaseReportView::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this] { OnReFilter(); });
}

int CRepCashierByDateView::ShowParameterDialog()
{
    CRepCashierByDateDlg dialog;
    return RunParameterDialog(dialog);
}

int CRepCashierByDateView::OpenReportData()
{
    AddTableForUserDefine(QStringLiteral("KXARInvoice"));
    const CReportStatement& statement = ReportStatement();
    if (statement.isEmpty())
        return 0;
    m_rows.Close();
    // The names first: on PostgreSQL another statement during the walk would take the
    // rest of the bills into memory.
    m_collection.LoadCashierNames(App().MainDataSource);
    // One pass over the bills, holding one at a time: a year of bills costs no memory.
    if (!m_rows.OpenForward(statement.sql, statement.values))
        return 0;
    return m_rows.IsEOF() ? 0 : 1;
}

void CRepCashierByDateView::DefaultData()
{
    AddDefaultHeaderItem();
    InsertColumnData(0, AppText("DOCDATE"), 300, 0);
    AddColumn(0);
    InsertColumnData(0, AppText("CASHIER_CODE"), 300, 0);
    InsertColumnData(1, AppText("CASHIER_NAME"), 350, 0);
    AddColumn(20);
    for (int column = 0; column < int(std::size(kBillColumns)); ++column) {
        const BillColumn& bill = kBillColumns[column];
        const QString caption = *bill.key ? AppText(bill.key) : QString::fromUtf8("เลขที่เครื่อง");
        InsertColumnData(column, caption, bill.width, bill.align);
    }
    AddColumn(40);
}

void CRepCashierByDateView::RunProcess(CKXRepProcessDlg* progress)
{
    progress->SetProcessRange(0, std::max(0, m_rows.GetRecordCount()));
    m_collection.Run(
        m_rows, [this] { return IsRunning(); }, [progress] { progress->StepIt(); });
    AddConditionRows(ConditionLines());
}

void CRepCashierByDateView::OnAddPageSummery() { m_collection.AddPageSummary(); }

QString CRepCashierByDateView::GetPageVariable(const QString& name, const QString& defaultText, int flag)
{
    if (name.compare(QLatin1String("MASTER"), Qt::CaseInsensitive) == 0)
        return defaultText;
    return CMyBaseReportView::GetPageVariable(name, defaultText, flag);
}

void CRepCashierByDateView::OnCallTrans(int column, int level, const QString& text)
{
    std::optional<CDrillDownRecord> record = CashierCollectionDrillDown(column, level, text);
    if (!record || !m_host.sendCommand)
        return;
    App().DrillDownRecord = std::move(record);
    m_host.sendCommand(kCmdFrontStoreSale);
}
