#include "backoffice/core/tax_invoice.h"

#include "backoffice/core/goods_return_points.h"
#include "backoffice/core/goods_return_save.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/text_or_null.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/zoledb.h"
#include "pos/core/bill_print_variables.h"
#include "posting/core/member_counters.h"
#include "posting/core/sale_bill_cancel_rows.h"
#include "posting/core/sale_output_tax.h"
#include "posting/core/sale_returns.h"
#include "posting/stockjob/sale_locks.h"

namespace {

// The till's customer of every walk-in sale: a tax invoice must name the real one.
const QString kGeneralCustomerName = QStringLiteral("ลูกค้าทั่วไป");
// The longest bill or tax number the tables hold.
constexpr int kNumberLength = 20;
// The output-tax row of a till bill.
constexpr int kPosSaveFrom = -1;
constexpr int kPosSource = -1;
// The decimals the amount columns keep: the bill's figures are copied as stored.
constexpr int kStoredDecimals = 4;

// Whether a live goods return stands against the bill, or that could not be read: the
// goods a return took back would come back a second time with the cancelled bill.
bool returnStands(CZDataSource& db, const QString& docNo)
{
    bool unreadable = false;
    return SaleHasLiveReturn(db, docNo, &unreadable) || unreadable;
}

// The bill's state, whatever its PosStatus; false when there is no such bill.
bool readBill(CZDataSource& db, const QString& docNo, int amountPoint, bool anyStatus, CTaxInvoiceBill* bill)
{
    CZRowset rows(&db);
    const QString sql = anyStatus ? QStringLiteral("SELECT * FROM KXArInvoice WHERE DocNo = ?")
                                  : QStringLiteral("SELECT * FROM KXArInvoice WHERE DocNo = ? AND PosStatus > 0");
    if (docNo.isEmpty() || !rows.Open(sql, {docNo}) || rows.IsEOF())
        return false;
    const auto text = [&rows](const char* column) { return rows.GetFieldValue(QString::fromLatin1(column)); };
    const auto number = [&rows](const char* column) { return rows.GetFieldValueInt(QString::fromLatin1(column)); };
    const auto amount = [&rows, amountPoint](const char* column) {
        return rows.GetFieldValueDouble(QString::fromLatin1(column), amountPoint);
    };
    bill->DocNo = text("DocNo");
    bill->DocDate = rows.dateValue(QStringLiteral("DocDate"));
    bill->ArCode = text("ArCode");
    bill->ArName = text("ArName");
    bill->ArAddress = text("ArAddress");
    bill->TaxNo = text("TaxNo");
    bill->SaleCode = text("SaleCode");
    bill->PosStatus = number("PosStatus");
    bill->IsCancel = number("IsCancel");
    bill->IsConfirm = number("IsConfirm");
    bill->IsPostGL = number("IsPostGL");
    bill->SumOfItemAmount = amount("SumOfItemAmount");
    bill->DiscountAmount = amount("DiscountAmount");
    bill->BeforeTaxAmount = amount("BeforeTaxAmount");
    bill->TaxAmount = amount("TaxAmount");
    bill->TotalAmount = amount("TotalAmount");
    bill->ExceptTaxAmount = amount("ExceptTaxAmount");
    bill->ZeroTaxAmount = amount("ZeroTaxAmount");
    bill->NetDebtAmount = amount("NetDebtAmount");
    CZRowset tax(&db);
    if (tax.Open(QStringLiteral("SELECT TaxDate FROM KXOutputTax WHERE DocNo = ? AND SaveFrom = ? AND Source = ?"),
                 {bill->DocNo, kPosSaveFrom, kPosSource}) &&
        !tax.IsEOF())
        bill->TaxDate = tax.dateValue(QStringLiteral("TaxDate"));
    return true;
}

// Whether another bill has the tax number already: on its output-tax rows (cancelled
// ones too: a number once issued is never issued again) or on the bill itself.
bool taxNoUsedElsewhere(CZDataSource& db, const QString& taxNo, const QString& docNo)
{
    CZRowset rows(&db);
    return !rows.Open(QStringLiteral("SELECT DocNo FROM KXOutputTax WHERE TaxNo = ? AND DocNo <> ? UNION ALL "
                                     "SELECT DocNo FROM KXArInvoice WHERE TaxNo = ? AND DocNo <> ?"),
                      {taxNo, docNo, taxNo, docNo}) ||
           !rows.IsEOF();
}

// The company's amount decimals and year type, read on the invoice's own connection.
struct CompanyFigures {
    int AmountPoint = 2;
    int YearType = 0;
};
CompanyFigures companyFiguresOf(CZDataSource& db)
{
    CompanyFigures company;
    CZRowset rows(&db);
    if (rows.Open(QStringLiteral("SELECT AmountPoint, YearType FROM KXConfigurations")) && !rows.IsEOF()) {
        if (!rows.value(0).isNull())
            company.AmountPoint = rows.value(0).toInt();
        company.YearType = rows.value(1).toInt();
    }
    return company;
}

CPosSaleFigures saleFiguresOf(const CTaxInvoiceBill& bill)
{
    CPosSaleFigures sold;
    sold.taxableItems = bill.TotalAmount;
    sold.beforeTax = bill.BeforeTaxAmount;
    sold.tax = bill.TaxAmount;
    sold.exempt = bill.ExceptTaxAmount;
    sold.zeroRated = bill.ZeroTaxAmount;
    sold.discount = bill.DiscountAmount;
    return sold;
}

bool fail(QString* failedWrite, QString* error, const QString& write, const QString& message)
{
    if (failedWrite)
        *failedWrite = write;
    if (error)
        *error = message;
    return false;
}

// The book of the till's ledger format, empty when there is none.
QString posBookCode(CZDataSource& db)
{
    CZRowset rows(&db);
    return rows.Open(QStringLiteral("SELECT GLBookCode FROM KXGLFormat WHERE Code = ?"), {QStringLiteral("POS")}) &&
                   !rows.IsEOF()
               ? rows.GetFieldValue(1).trimmed()
               : QString();
}

}  // namespace

bool UncancelledBillExists(CZDataSource& db, const QString& docNo)
{
    CZRowset rows(&db);
    return !docNo.isEmpty() &&
           rows.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE DocNo = ? AND IsCancel = 0"), {docNo}) &&
           !rows.IsEOF();
}

bool ReadTaxInvoiceBill(CZDataSource& db, const QString& docNo, int amountPoint, CTaxInvoiceBill* bill)
{
    return readBill(db, docNo, amountPoint, false, bill);
}

QList<CTaxInvoiceLine> ReadTaxInvoiceLines(CZDataSource& db, const QString& docNo, int qtyPoint, int amountPoint)
{
    QList<CTaxInvoiceLine> lines;
    CZRowset rows(&db);
    if (docNo.isEmpty() ||
        !rows.Open(QStringLiteral("SELECT * FROM KXArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber, RowOrder"),
                   {docNo}))
        return lines;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CTaxInvoiceLine line;
        line.ItemCode = rows.GetFieldValue(QStringLiteral("ItemCode"));
        line.ItemName = GetItemName(line.ItemCode);
        line.Qty = rows.GetFieldValueDoubleSTR(QStringLiteral("Qty"), qtyPoint);
        const QString unit = rows.GetFieldValue(QStringLiteral("UnitCode"));
        line.Unit = unit + QStringLiteral(" / ") +
                    GetFieldByKey(QStringLiteral("KXItemUnit"), QStringLiteral("Code"), QStringLiteral("Name"), unit);
        line.Price = rows.GetFieldValueDoubleSTR(QStringLiteral("Price"), amountPoint);
        line.DiscountWord = rows.GetFieldValue(QStringLiteral("DiscountWord"));
        line.Amount = rows.GetFieldValueDoubleSTR(QStringLiteral("Amount"), amountPoint);
        lines << line;
    }
    return lines;
}

TaxInvoiceRefusal CheckTaxInvoice(CZDataSource& db, const CTaxInvoiceEntry& entry)
{
    CTaxInvoiceBill bill;
    const bool found = readBill(db, entry.DocNo, 2, true, &bill);
    if (found && bill.IsCancel == 1)
        return TaxInvoiceRefusal::Cancelled;
    if (entry.DocNo.isEmpty())
        return TaxInvoiceRefusal::NoBillNo;
    if (!entry.TaxNo.isEmpty() && taxNoUsedElsewhere(db, entry.TaxNo, entry.DocNo))
        return TaxInvoiceRefusal::TaxNoUsed;
    if (entry.TaxNo.isEmpty() || entry.TaxNo.size() > kNumberLength)
        return TaxInvoiceRefusal::NoTaxNo;
    if (!entry.TaxDate.isValid())
        return TaxInvoiceRefusal::NoTaxDate;
    if (entry.ArName.trimmed().isEmpty() || entry.ArName.trimmed() == kGeneralCustomerName)
        return TaxInvoiceRefusal::NoCustomerName;
    if (entry.ArAddress.trimmed().isEmpty())
        return TaxInvoiceRefusal::NoCustomerAddress;
    // The figures shown are those of the bill loaded: another number typed since was
    // never loaded, and saving would put this customer on a bill nobody looked at.
    if (entry.DocNo != entry.LoadedDocNo)
        return TaxInvoiceRefusal::BillNotShown;
    if (!found)
        return TaxInvoiceRefusal::BillNotFound;
    // A bill posted bill by bill keeps its voucher; as PosStatus 2 the day's posting
    // would post it a second time.
    if (bill.PosStatus == 3 && bill.IsPostGL == 1)
        return TaxInvoiceRefusal::PostedFullTax;
    if (entry.isNew && bill.PosStatus == 2)
        return TaxInvoiceRefusal::AlreadyFullTax;
    const bool statusFits =
        entry.isNew ? (bill.PosStatus == 1 || bill.PosStatus == 3) : (bill.PosStatus == 2 || bill.PosStatus == 3);
    return statusFits ? TaxInvoiceRefusal::None : TaxInvoiceRefusal::BillStatus;
}

const char* TaxInvoiceRefusalKey(TaxInvoiceRefusal refusal)
{
    switch (refusal) {
    case TaxInvoiceRefusal::None:
        return "";
    case TaxInvoiceRefusal::Cancelled:
        return "NOT_SAVE_ISCANCEL";
    case TaxInvoiceRefusal::NoBillNo:
    case TaxInvoiceRefusal::NoTaxNo:
        return "MESS_TAXINVOICE_01";
    case TaxInvoiceRefusal::TaxNoUsed:
        return "MESS_TAXINVOICE_TAXNO_USED";
    case TaxInvoiceRefusal::NoTaxDate:
        return "MESS_TAXINVOICE_02";
    case TaxInvoiceRefusal::NoCustomerName:
        return "MESS_TAXINVOICE_NO_CUSTOMER";
    case TaxInvoiceRefusal::NoCustomerAddress:
        return "MESS_TAXINVOICE_NO_ADDRESS";
    case TaxInvoiceRefusal::BillNotShown:
        return "MESS_ERROR_DOCNO_DUPLICATE";
    case TaxInvoiceRefusal::BillNotFound:
        return "MESS_DOCNO_NOTFOUND";
    case TaxInvoiceRefusal::BillStatus:
        return "MESS_TAXINVOICE_BILL_STATUS";
    case TaxInvoiceRefusal::AlreadyFullTax:
        return "MESS_TAXINVOICE_ALREADY";
    case TaxInvoiceRefusal::PostedFullTax:
        return "MESS_TAXINVOICE_POSTED";
    }
    return "";
}

bool WriteTaxInvoice(CZDataSource& db, const CTaxInvoiceEntry& entry, const CTaxInvoiceStamp& stamp,
                     QString* failedWrite, QString* error)
{
    CTaxInvoiceBill bill;
    if (!readBill(db, entry.DocNo, kStoredDecimals, true, &bill))
        return fail(failedWrite, error, QStringLiteral("KXArInvoice"), db.lastError());
    // The bill before its customers' counters, in the order every writer of a sale takes them.
    if (!LockSalesWhere(db, QStringLiteral("DocNo = ?"), {entry.DocNo}))
        return fail(failedWrite, error, QStringLiteral("KXArInvoice"), db.lastError());
    // What the bill still holds goes to a buyer who is a member: what its returns took back
    // stays taken. Any other buyer leaves the points where they are.
    CReturnPoints returned;
    QString keptHolder;
    if (!SaleReturnedPoints(db, entry.DocNo, stamp.points, &returned) ||
        !MoveBillCounters(db, entry.DocNo, {entry.ArCode, IsValidMember(db, entry.ArCode, entry.TaxDate)},
                          {returned.Mark1, returned.Mark2, returned.Amount1, returned.Amount2}, &keptHolder))
        return fail(failedWrite, error, QStringLiteral("KXAr"), db.lastError());
    // Only the bill as it was checked: another user may have cancelled, posted or
    // converted it since.
    const QString statuses = entry.isNew ? QStringLiteral("1, 3") : QStringLiteral("2, 3");
    const int billRows = db.Execute(
        QStringLiteral("UPDATE KXArInvoice SET PosStatus = 2, TaxNo = ?, BillType = 0, ArAddress = ?, ArName = ?, "
                       "ArCode = ?, PointArCode = ? WHERE DocNo = ? AND IsCancel = 0 AND PosStatus IN (%1) AND "
                       "NOT (PosStatus = 3 AND COALESCE(IsPostGL, 0) = 1)")
            .arg(statuses),
        {entry.TaxNo, TextOrNull(entry.ArAddress), TextOrNull(entry.ArName), TextOrNull(entry.ArCode),
         TextOrNull(keptHolder), entry.DocNo});
    if (billRows == 0)
        return fail(failedWrite, error, QStringLiteral("KXArInvoice"), AppText("MESS_TAXINVOICE_BILL_CHANGED"));
    if (billRows < 0)
        return fail(failedWrite, error, QStringLiteral("KXArInvoice"), db.lastError());
    if (db.Execute(QStringLiteral("UPDATE KXArInvoiceSub SET PosStatus = 2, TaxNo = ?, ArCode = ? WHERE DocNo = ?"),
                   {entry.TaxNo, TextOrNull(entry.ArCode), entry.DocNo}) < 0)
        return fail(failedWrite, error, QStringLiteral("KXArInvoiceSub"), db.lastError());

    // The bill has one output-tax row: the one the till wrote or an earlier save of this
    // invoice wrote is updated, never doubled. Either way it carries the bill's VAT figures,
    // also where the till wrote no row of its own.
    CZRowset existing(&db);
    if (!existing.Open(
            QStringLiteral("SELECT RowOrder FROM KXOutputTax WHERE DocNo = ? AND SaveFrom = ? AND Source = ?"),
            {entry.DocNo, kPosSaveFrom, kPosSource}))
        return fail(failedWrite, error, QStringLiteral("KXOutputTax"), db.lastError());
    const CompanyFigures company = companyFiguresOf(db);
    const CSaleTaxFigures figures = SaleTaxFiguresOf(saleFiguresOf(bill), company.AmountPoint);
    const QString bookCode = posBookCode(db);
    const QString description = QStringLiteral("%1 %2").arg(stamp.insteadText, entry.DocNo);
    QVariantMap values{{QStringLiteral("book"), TextOrNull(bookCode)},
                       {QStringLiteral("docNo"), entry.DocNo},
                       {QStringLiteral("docDate"), bill.DocDate},
                       {QStringLiteral("taxNo"), entry.TaxNo},
                       {QStringLiteral("taxDate"), entry.TaxDate},
                       {QStringLiteral("arCode"), TextOrNull(entry.ArCode)},
                       {QStringLiteral("rate"), stamp.taxRate},
                       {QStringLiteral("desc"), TextOrNull(description.trimmed())},
                       {QStringLiteral("saveFrom"), kPosSaveFrom},
                       {QStringLiteral("source"), kPosSource},
                       {QStringLiteral("user"), TextOrNull(stamp.userCode)},
                       {QStringLiteral("now"), stamp.now},
                       {QStringLiteral("beforeTax"), figures.beforeTax},
                       {QStringLiteral("tax"), figures.tax},
                       {QStringLiteral("exempt"), figures.exempt},
                       {QStringLiteral("zeroRated"), figures.zeroRated}};
    const int taxRows =
        existing.IsEOF()
            ? db.Execute(
                  QStringLiteral("INSERT INTO KXOutputTax (BookCode, SaveFrom, DocNo, Source, DocDate, TaxNo, "
                                 "TaxDate, ArCode, TaxRate, ShortTaxDesc, Process, IsPos, IsCancel, CreatorCode, "
                                 "CreateDateTime, BeforeTaxAmount, TaxAmount, ExceptTaxAmount, ZeroTaxAmount) "
                                 "VALUES (:book, :saveFrom, :docNo, :source, :docDate, :taxNo, :taxDate, :arCode, "
                                 ":rate, :desc, 0, 1, 0, :user, :now, :beforeTax, :tax, :exempt, :zeroRated)"),
                  values)
            : db.Execute(QStringLiteral("UPDATE KXOutputTax SET BookCode = :book, DocDate = :docDate, TaxNo = :taxNo, "
                                        "TaxDate = :taxDate, ArCode = :arCode, TaxRate = :rate, ShortTaxDesc = :desc, "
                                        "Process = 0, IsPos = 1, LastEditorCode = :user, LastEditDateT = :now, "
                                        "BeforeTaxAmount = :beforeTax, TaxAmount = :tax, ExceptTaxAmount = :exempt, "
                                        "ZeroTaxAmount = :zeroRated WHERE DocNo = :docNo AND SaveFrom = :saveFrom AND Source = :source"),
                         values);
    if (taxRows <= 0)
        return fail(failedWrite, error, QStringLiteral("KXOutputTax"), db.lastError());
    // A bill whose day is posted already leaves the day's row for its own.
    QString dayError;
    if (!RefreshDayOutputTaxOfBill(db, entry.DocNo, company.YearType, company.AmountPoint, &dayError))
        return fail(failedWrite, error, QStringLiteral("KXOutputTax"), dayError);
    return true;
}

bool SaveTaxInvoice(CZDataSource& db, const CTaxInvoiceEntry& entry, const CTaxInvoiceStamp& stamp, QString* error)
{
    const UnitRun run = RunRetryingConflicts(db, [&] {
        CZTransaction tx(db);
        if (!tx.StartTransaction())
            return fail(nullptr, error, {}, tx.lastError());
        if (!WriteTaxInvoice(db, entry, stamp, nullptr, error)) {
            tx.Abort();
            return false;
        }
        return tx.Commit() || fail(nullptr, error, {}, tx.lastError());
    }, error);
    if (run == UnitRun::Conflicted)
        return fail(nullptr, error, {}, AppText("MSG_UNIT_CONFLICT").arg(entry.DocNo));
    return run == UnitRun::Done;
}

TaxInvoiceCancelRefusal CheckTaxInvoiceCancel(CZDataSource& db, bool isNew, const QString& docNo, const QString& taxNo,
                                              const QDate& taxDate)
{
    if (isNew)
        return TaxInvoiceCancelRefusal::NotSaved;
    CTaxInvoiceBill bill;
    const bool found = readBill(db, docNo, 2, true, &bill);
    if (found && bill.IsCancel == 1)
        return TaxInvoiceCancelRefusal::Cancelled;
    if (docNo.isEmpty() || docNo.size() > kNumberLength || !found)
        return TaxInvoiceCancelRefusal::NoDocNo;
    if (taxNo.isEmpty() || taxNo.size() > kNumberLength)
        return TaxInvoiceCancelRefusal::NoTaxNo;
    if (!taxDate.isValid())
        return TaxInvoiceCancelRefusal::NoTaxDate;
    if (bill.IsPostGL == 1)
        return TaxInvoiceCancelRefusal::Posted;
    if (returnStands(db, docNo))
        return TaxInvoiceCancelRefusal::Returned;
    return TaxInvoiceCancelRefusal::None;
}

const char* TaxInvoiceCancelRefusalKey(TaxInvoiceCancelRefusal refusal)
{
    switch (refusal) {
    case TaxInvoiceCancelRefusal::None:
        return "";
    case TaxInvoiceCancelRefusal::NotSaved:
        return "MESS_NOTDELETE_NOTTAXINVOICE";
    case TaxInvoiceCancelRefusal::Cancelled:
        return "NOT_DELETE_ISCANCEL";
    case TaxInvoiceCancelRefusal::NoDocNo:
        return "DOCNO_EMPTY";
    case TaxInvoiceCancelRefusal::NoTaxNo:
        return "MESS_TAXNO_NOTNULL";
    case TaxInvoiceCancelRefusal::NoTaxDate:
        return "MESS_TAXDATE_NOTNULL";
    case TaxInvoiceCancelRefusal::Posted:
        return "MESS_NOT_CANCEL_ISPOST";
    case TaxInvoiceCancelRefusal::Returned:
        return "WARING_CANNOT_CANCEL_INVOICE";
    }
    return "";
}

bool WriteTaxInvoiceCancel(CZDataSource& db, const QString& docNo, int* itemCount, QString* failedWrite, QString* error)
{
    // The bill first, before its tax row: in the order every writer of a sale takes them.
    if (!LockSalesWhere(db, QStringLiteral("DocNo = ?"), {docNo}))
        return fail(failedWrite, error, QStringLiteral("KXArInvoice"), db.lastError());
    CTaxInvoiceBill bill;
    if (!readBill(db, docNo, 2, true, &bill))
        return fail(failedWrite, error, QStringLiteral("KXArInvoice"), db.lastError());
    if (db.Execute(QStringLiteral("UPDATE KXOutputTax SET IsCancel = 1 WHERE DocNo = ? AND Source = ?"),
                   {docNo, kPosSource}) < 0)
        return fail(failedWrite, error, QStringLiteral("KXOutputTax"), db.lastError());
    // Only a bill still uncancelled and not posted: another user may have done either since.
    if (db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = ? AND IsCancel = 0 AND "
                                  "COALESCE(IsPostGL, 0) = 0"),
                   {docNo}) <= 0)
        return fail(failedWrite, error, QStringLiteral("KXArInvoice"), db.lastError());
    // Under the bill's lock a goods return saved since the check is seen.
    if (returnStands(db, docNo))
        return fail(failedWrite, error, QStringLiteral("KXCreditNoteSub"),
                    AppText(TaxInvoiceCancelRefusalKey(TaxInvoiceCancelRefusal::Returned)));
    CSaleBillCancelRows rows;
    if (!CancelSaleBillRows(db, docNo, bill.DocDate.toString(Qt::ISODate), false, &rows))
        return fail(failedWrite, error, rows.failedWrite, rows.error);
    if (itemCount)
        *itemCount = rows.itemCount;
    return true;
}

bool GetTaxInvoiceFormVariable(const CZRowset& bill, QString& name)
{
    name = name.trimmed().toUpper();
    if (name == QLatin1String("CUSTOMERNAME") || name == QLatin1String("ARNAEM"))
        name = QStringLiteral("CUSTOMER_NAME");
    else if (name == QLatin1String("CUSTOMERADDRESS"))
        name = QStringLiteral("CUSTOMER_ADDRESS");
    else if (name == QLatin1String("SUMOFITEMAMOUNT_WORD_ENG"))
        name = QStringLiteral("SUMOFITEMAMOUNT_ENWORD");
    return GetBillFormVariable(bill, name);
}
