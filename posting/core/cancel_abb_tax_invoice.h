#pragma once
// Cancelling an abbreviated tax invoice: a sale bill saved at the till (KXArInvoice with
// PosStatus 1) is cancelled after the sale. The stock processor is asked to recompute
// the stock of each of its items, the bill and its lines are marked cancelled, the
// return coupons taken in payment are freed, and the bill's coupon receipts, card rows
// and money rows are deleted: all of it in one transaction, with the user-log row. A
// transaction the server aborts for another writer's sake (a deadlock) runs again whole.
//
// A bill posted to the ledger (IsPostGL 1) or with a live goods return standing against one
// of its lines (sale_returns.h: read from the returns, whether or not the stock job has
// run since) is refused and nothing changes; the returns are looked at again under the
// bill's lock inside the cancellation's transaction.
//
// When the till prints cancellation slips (SlipType 1), the slip is made from the bill as
// it stands before the cancellation and reaches the receipt printer only after the
// commit: a cancellation that fails prints nothing.

#include <QDate>
#include <QList>
#include <QString>

#include "platform/device/device_output.h"

class CZDataSource;

// The cancellation slip template the program ships (a 40-column Thai slip for the sample
// company). The shop keeps its own copy in the forms folder and may change it.
inline constexpr char kCancelSlipTemplateFile[] = "pos1.fom";

// Copies the shipped slip template into folder when the folder has none; false when the
// folder holds none afterwards.
bool InstallCancelSlipTemplate(const QString& folder);

// The bill list's filter on KXArInvoice: bills of the till not confirmed, cancelled or
// turned into a credit note.
QString AbbBillListFilter();

// A bill as the dialog shows it: the values as the database gives them.
struct CAbbBill {
    QString DocNo;
    QDate DocDate;
    QString DocDateText;
    QString ArCode;
    QString NetDebtAmount;
    QString ChangeAmount;
    QString SaleCode;
    QString CashierCode;
    bool IsPostGL = false;
};

enum class AbbBillState {
    Found,
    NotFound,    // no uncancelled bill of PosStatus 1 with that number (or it could not be read)
    HasReturns,  // a goods return stands against one of its lines
};

// Reads the uncancelled PosStatus 1 bill docNo and tests it for standing returns.
AbbBillState ReadAbbBill(CZDataSource& db, const QString& docNo, CAbbBill* bill);

enum class AbbCancelOutcome { Cancelled, NotFound, HasReturns, Posted, Failed };

struct CAbbCancelResult {
    AbbCancelOutcome outcome = AbbCancelOutcome::NotFound;
    QString failedWrite;  // the write that failed ("KXCoupon", ...)
    QString error;        // the database's message
    int itemCount = 0;    // distinct items of the cancelled bill
    // The slip, made before the cancellation, for the printer once it is committed.
    QList<CMemoryOutput::Job> slipJobs;
};

// What a cancellation needs of the till and the user; the program's are
// AbbCancelSettingsFromApp().
struct CAbbCancelSettings {
    bool printSlip = false;    // the till's SlipType is 1
    QString slipTemplatePath;  // the slip template in the forms folder
    int logBookUse = 0;
    QString userCode;
    QString logShortWord;  // the command's text, for the user log
};
CAbbCancelSettings AbbCancelSettingsFromApp();

// Cancels bill docNo. Nothing changes unless the outcome is Cancelled.
CAbbCancelResult CancelAbbTaxInvoice(CZDataSource& db, const QString& docNo, const CAbbCancelSettings& settings);

// Sends the slip of a committed cancellation to the till's receipt printer (its port or
// printer queue). False, after a message, when the printer cannot be opened or refuses
// the bytes.
bool SendCancelSlip(const QList<CMemoryOutput::Job>& jobs);
