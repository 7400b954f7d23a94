#include "reports/cashier/screens/rep_cashier_by_date_view.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "platform/core/ui_services.h"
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
    {"CASHIER_MACHINE_NO", 300, 0},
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
    : CBaseReportView(parent),
      m_host(host),
      m_runDialog([](CRepCashierByDateDlg& dialog) { return dialog.exec(); }),
      m_rows(&App().MainDataSource),
      m_collection(*this, App().companyConfig.AmountPoint)
{
    SetDataSource(&App().MainDataSource);
    SetReportFolder(App().GetReportFolder());
    SetCompanyName(App().companyConfig.CompanyName);
    SetReportKey(QStringLiteral("PosRepCashierByDate"));
    SetReportTitle(AppText("REPORT_CASHIER_BYDATE"));
    setWindowTitle(GetReportTitle());
    m_PrintSettings.Orientation = 2;
    m_PrintSettings.PaperSize = 9;
    SetPageFootRows(1);  // the page summary
}

void CRepCashierByDateView::showEvent(QShowEvent* event)
{
    CBaseReportView::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this] { OnReFilter(); });
}

void CRepCashierByDateView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        OnReFilter();
        return;
    }
    CBaseReportView::keyPressEvent(event);
}

bool CRepCashierByDateView::onCommand(int id)
{
    switch (id) {
    case kCmdPreviousPage:
        OnRepPrevPage();
        return true;
    case kCmdNextPage:
        OnRepNextPage();
        return true;
    case kCmdGoToPage:
        OnRepGotoPage();
        return true;
    case kCmdExportData:
        OnRepExportData();
        return true;
    case kCmdRefresh:
        OnReFilter();
        return true;
    case kCmdFindData:
        OnRepFindData();
        return true;
    case kCmdPrint:
        OnMyPrint();
        return true;
    case kCmdFilePrintPreview:
        OnFilePrintPreview();
        return true;
    default:
        return false;
    }
}

int CRepCashierByDateView::ShowParameterDialog()
{
    CRepCashierByDateDlg dialog;
    dialog.SetRepParameter(m_PrintSettings.parameter);
    dialog.SetQuickPrint(m_QuickPrint);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return 0;
    m_PrintSettings.parameter = dialog.repParameter();
    m_QuickPrint = dialog.quickPrint();
    m_statement = dialog.GetSQLScript();
    m_conditionLines = dialog.ConditionLines();
    return 1;
}

int CRepCashierByDateView::OpenReportData()
{
    AddTableForUserDefine(QStringLiteral("KXARInvoice"));
    if (m_statement.isEmpty())
        return 0;
    m_rows.Close();
    // The names first: on PostgreSQL another statement during the walk would take the
    // rest of the bills into memory.
    m_collection.LoadCashierNames(App().MainDataSource);
    // One pass over the bills, holding one at a time: a year of bills costs no memory.
    if (!m_rows.OpenForward(m_statement.sql, m_statement.values))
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
        InsertColumnData(column, AppText(bill.key), bill.width, bill.align);
    }
    AddColumn(40);
}

void CRepCashierByDateView::RunProcess(CKXRepProcessDlg* progress)
{
    progress->SetProcessRange(0, std::max(0, m_rows.GetRecordCount()));
    m_collection.Run(
        m_rows, [this] { return IsRunning(); }, [progress] { progress->StepIt(); });
    if (m_PrintSettings.parameter.printConditions != 0)
        addConditionRows();
}

void CRepCashierByDateView::addConditionRows()
{
    InsertFreedomRowData(10, AppText("CONDITIONPRINTREPORTSTANDDARD"));
    AddFreedomRow(700);
    const QStringList lines = m_conditionLines.isEmpty() ? QStringList{AppText("PRINTALL")} : m_conditionLines;
    for (const QString& line : lines) {
        InsertFreedomRowData(100, line);
        AddFreedomRow(400);
    }
}

void CRepCashierByDateView::OnAddPageSummery() { m_collection.AddPageSummary(); }

QString CRepCashierByDateView::GetPageVariable(const QString& name, const QString& defaultText, int flag)
{
    if (name.compare(QLatin1String("MASTER"), Qt::CaseInsensitive) == 0)
        return defaultText;
    return CBaseReportView::GetPageVariable(name, defaultText, flag);
}

void CRepCashierByDateView::OnCallTrans(int column, int level, const QString& text)
{
    std::optional<CDrillDownRecord> record = CashierCollectionDrillDown(column, level, text);
    if (!record || !m_host.sendCommand)
        return;
    App().DrillDownRecord = std::move(record);
    m_host.sendCommand(kCmdFrontStoreSale);
}
