#include "posting/core/cancel_abb_tax_invoice.h"

#include <QDir>
#include <QStringList>
#include <memory>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/receipt_settings.h"
#include "framework/core/till_ports.h"
#include "framework/core/user_log.h"
#include "platform/core/message_service.h"
#include "platform/core/shipped_file.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/zoledb.h"
#include "platform/device/receipt_print.h"
#include "platform/device/slip_printer.h"
#include "posting/core/sale_bill_cancel_rows.h"
#include "posting/core/sale_returns.h"

namespace {

// The slip of the bill as it stands, into memory: InitPrinter, then the template's
// sections. No jobs when the template cannot be read (LoadTemplate has said so).
QList<CMemoryOutput::Job> makeSlip(CZDataSource& db, const QString& docNo, const QString& templatePath)
{
    CMemoryOutput memory(true);
    CSlipPrinter slip(db, TillReceiptSettings());
    slip.SetOutput(&memory);
    slip.InitPrinter();
    PrintReceiptFromTemplate(slip, db, templatePath, docNo, ReceiptCopy::First, false);
    return memory.Jobs();
}

CAbbCancelResult cancelFailed(const QString& write, const QString& error)
{
    CAbbCancelResult result;
    result.outcome = AbbCancelOutcome::Failed;
    result.failedWrite = write;
    result.error = error;
    return result;
}

// One try of the cancellation, in a transaction of its own: nothing stays unless it
// answers Cancelled.
CAbbCancelResult cancelBill(CZDataSource& db, const CAbbBill& bill, const CAbbCancelSettings& settings)
{
    CAbbCancelResult result;
    CZTransaction tx(db);
    if (!tx.StartTransaction())
        return cancelFailed(QStringLiteral("BEGIN"), tx.lastError());

    // Only a bill still uncancelled, of PosStatus 1 and not posted is cancelled: another
    // till may have changed it since it was read.
    const int header = tx.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = ? AND IsCancel = 0 "
                                                 "AND PosStatus = 1 AND COALESCE(IsPostGL, 0) = 0"),
                                  {bill.DocNo});
    if (header < 0)
        return cancelFailed(QStringLiteral("KXArInvoice"), db.lastError());
    // Under the bill's lock a goods return saved since it was read is seen: the bill stays.
    bool unreadable = false;
    const bool returned = header > 0 && SaleHasLiveReturn(db, bill.DocNo, &unreadable);
    if (unreadable)
        return cancelFailed(QStringLiteral("KXCreditNoteSub"), db.lastError());
    if (header == 0 || returned) {
        tx.Abort();
        result.outcome = returned ? AbbCancelOutcome::HasReturns : AbbCancelOutcome::NotFound;
        return result;
    }
    // The requests carry the bill's own date: the stock of that day onwards is recomputed.
    const QString billDate = bill.DocDate.toString(Qt::ISODate);
    CSaleBillCancelRows rows;
    if (!CancelSaleBillRows(db, bill.DocNo, billDate, true, &rows))
        return cancelFailed(rows.failedWrite, rows.error);
    result.itemCount = rows.itemCount;
    if (settings.logBookUse != 0 &&
        WriteUserLog(db, settings.logBookUse, settings.userCode, settings.logShortWord, 0, 1,
                     kCmdCancelAbbreviatedTaxInvoices, billDate, bill.DocNo, result.itemCount) != 1)
        return cancelFailed(QStringLiteral("KXUserLogBook"), db.lastError());
    if (!tx.Commit())
        return cancelFailed(QStringLiteral("COMMIT"), tx.lastError());
    result.outcome = AbbCancelOutcome::Cancelled;
    return result;
}

}  // namespace

bool InstallCancelSlipTemplate(const QString& folder)
{
    return InstallShippedFile(QStringLiteral(":/") + QString::fromLatin1(kCancelSlipTemplateFile), folder);
}

QString AbbBillListFilter()
{
    return QStringLiteral(
        "PosStatus = 1 AND COALESCE(IsConfirm, 0) = 0 AND IsCancel = 0 AND "
        "COALESCE(IsCreditnote, 0) = 0");
}

AbbBillState ReadAbbBill(CZDataSource& db, const QString& docNo, CAbbBill* bill)
{
    CZRowset rows(&db);
    if (docNo.isEmpty() ||
        !rows.Open(QStringLiteral("SELECT DocNo, DocDate, ArCode, NetDebtAmount, CashierCode, SaleCode, ChangeAmount, "
                                  "IsPostGL FROM KXArInvoice WHERE IsCancel = 0 AND PosStatus = 1 AND DocNo = ?"),
                   {docNo}) ||
        rows.IsEOF())
        return AbbBillState::NotFound;
    bill->DocNo = rows.GetFieldValue(QStringLiteral("DocNo"));
    bill->DocDate = rows.dateValue(QStringLiteral("DocDate"));
    bill->DocDateText = rows.GetFieldValue(QStringLiteral("DocDate"));
    bill->ArCode = rows.GetFieldValue(QStringLiteral("ArCode"));
    bill->NetDebtAmount = rows.GetFieldValue(QStringLiteral("NetDebtAmount"));
    bill->ChangeAmount = rows.GetFieldValue(QStringLiteral("ChangeAmount"));
    bill->SaleCode = rows.GetFieldValue(QStringLiteral("SaleCode"));
    bill->CashierCode = rows.GetFieldValue(QStringLiteral("CashierCode"));
    bill->IsPostGL = rows.GetFieldValueInt(QStringLiteral("IsPostGL")) == 1;
    bool unreadable = false;
    if (SaleHasLiveReturn(db, bill->DocNo, &unreadable))
        return AbbBillState::HasReturns;
    return unreadable ? AbbBillState::NotFound : AbbBillState::Found;
}

CAbbCancelSettings AbbCancelSettingsFromApp()
{
    CAbbCancelSettings settings;
    settings.printSlip = App().posConfig.SlipType == 1;
    settings.slipTemplatePath = QDir(App().GetFormFolder()).filePath(QString::fromLatin1(kCancelSlipTemplateFile));
    settings.logBookUse = App().companyConfig.LogBookUse;
    settings.userCode = App().UserCode;
    settings.logShortWord = AppText("38000");
    return settings;
}

CAbbCancelResult CancelAbbTaxInvoice(CZDataSource& db, const QString& docNo, const CAbbCancelSettings& settings)
{
    CAbbCancelResult result;
    CAbbBill bill;
    const AbbBillState state = ReadAbbBill(db, docNo, &bill);
    if (state != AbbBillState::Found) {
        result.outcome = state == AbbBillState::HasReturns ? AbbCancelOutcome::HasReturns : AbbCancelOutcome::NotFound;
        return result;
    }
    if (bill.IsPostGL) {
        result.outcome = AbbCancelOutcome::Posted;
        return result;
    }
    // The slip shows the bill before it is cancelled; it is sent once the cancellation holds.
    QList<CMemoryOutput::Job> slipJobs;
    if (settings.printSlip)
        slipJobs = makeSlip(db, bill.DocNo, settings.slipTemplatePath);

    // A try the server aborted for another's sake (a deadlock, a serialization failure)
    // runs again whole, and nobody sees it; one that conflicts on every try names the bill.
    const UnitRun run = RunRetryingConflicts(db, [&] {
        result = cancelBill(db, bill, settings);
        return result.outcome == AbbCancelOutcome::Cancelled;
    });
    if (run == UnitRun::Conflicted)
        result.error = AppText("MSG_UNIT_CONFLICT").arg(bill.DocNo);
    if (result.outcome == AbbCancelOutcome::Cancelled)
        result.slipJobs = std::move(slipJobs);
    return result;
}

bool SendCancelSlip(const QList<CMemoryOutput::Job>& jobs)
{
    if (jobs.isEmpty())
        return true;
    const std::unique_ptr<CDeviceOutput> printer = OpenReceiptPrinterPort();
    if (!printer)
        return false;
    for (const CMemoryOutput::Job& job : jobs)
        if (!printer->SendJob(job.title, job.bytes)) {
            ShowMessage(AppText("MESS_PRINTER_ERROR"));
            return false;
        }
    return true;
}
