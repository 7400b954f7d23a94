/*
 * Works out the VAT figures of till sales and brings a posted day's KXOutputTax row up to date
 * after one of its bills has changed. One sale's figures are rounded on their own, a day's figures
 * are the sum of those, and the refresh finds the day from the bill, sums it again and overwrites
 * the row. Because the row is recomputed in full and not adjusted by a difference, repeating the
 * refresh on the same bills gives the same figures.
 */
#include "posting/core/sale_output_tax.h"

#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/core/post_pos_day_gl.h"

namespace {

// The day's VAT row is the one the day posting writes under its voucher number.
constexpr int kDayTaxPos = 2;
constexpr int kAbbreviatedBill = 1;

// Gives false so that a caller can return it directly; a null error pointer is allowed and drops
// the message.
bool failed(CZDataSource& db, QString* error)
{
    if (error)
        *error = db.lastError();
    return false;
}

}  // namespace

CSaleTaxFigures SaleTaxFiguresOf(const CPosSaleFigures& sold, int decimals)
{
    return {XRound(sold.beforeTax, decimals), XRound(sold.tax, decimals), sold.NetExempt(decimals),
            sold.NetZeroRated(decimals)};
}

bool DayOutputTaxFigures(CZDataSource& db, const QDate& day, const QString& machineNo, bool postedOnly, int decimals,
                         CSaleTaxFigures* figures, QString* error)
{
    *figures = {};
    // The figures are cleared before the read, so a failed read leaves zeros, and a day without
    // matching bills gives zeros with true.
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT TotalAmount, BeforeTaxAmount, TaxAmount, ExceptTaxAmount, ZeroTaxAmount, "
                                  "DiscountAmount FROM KXArInvoice WHERE PosStatus = ? AND IsCancel = 0 "
                                  "AND DocDate = ? AND MachineNo = ?%1")
                       .arg(postedOnly ? QStringLiteral(" AND IsPostGL = 1") : QString()),
                   {kAbbreviatedBill, day, machineNo}))
        return failed(db, error);
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const auto amount = [&rows, decimals](int column) { return rows.GetFieldValueDouble(column, decimals); };
        CPosSaleFigures sold;
        sold.taxableItems = amount(1);
        sold.beforeTax = amount(2);
        sold.tax = amount(3);
        sold.exempt = amount(4);
        sold.zeroRated = amount(5);
        sold.discount = amount(6);
        // Each bill is rounded before it is added, so the day's row equals the sum of the bills'
        // own figures. Rounding only the total could differ from them by a cent.
        const CSaleTaxFigures bill = SaleTaxFiguresOf(sold, decimals);
        figures->beforeTax += bill.beforeTax;
        figures->tax += bill.tax;
        figures->exempt += bill.exempt;
        figures->zeroRated += bill.zeroRated;
    }
    *figures = {XRound(figures->beforeTax, decimals), XRound(figures->tax, decimals), XRound(figures->exempt, decimals),
                XRound(figures->zeroRated, decimals)};
    return true;
}

// The bill must carry its new status before this is called, since the sums are read from the
// stored bills. A bill number that is not stored, or a till and day without a voucher number,
// leaves nothing to refresh and counts as success.
bool RefreshDayOutputTaxOfBill(CZDataSource& db, const QString& billDocNo, int yearType, int decimals, QString* error)
{
    CZRowset bill(&db);
    if (!bill.Open(QStringLiteral("SELECT DocDate, MachineNo FROM KXArInvoice WHERE DocNo = ?"), {billDocNo}))
        return failed(db, error);
    if (bill.IsEOF())
        return true;
    const QDate day = bill.dateValue(QStringLiteral("DocDate"));
    const QString machineNo = bill.GetFieldValue(QStringLiteral("MachineNo"));
    bill.Close();
    const QString dayDocNo = CPostPosDayGL::VoucherNoOf(machineNo, day, yearType);
    if (dayDocNo.isEmpty())
        return true;
    CSaleTaxFigures figures;
    if (!DayOutputTaxFigures(db, day, machineNo, true, decimals, &figures, error))
        return false;
    // When the day has no live row the update touches 0 rows, which still counts as success. A
    // null IsCancel is taken as not cancelled.
    return db.Execute(
               QStringLiteral("UPDATE KXOutputTax SET BeforeTaxAmount = ?, TaxAmount = ?, ExceptTaxAmount = ?, "
                              "ZeroTaxAmount = ? WHERE DocNo = ? AND DocDate = ? AND Source = ? AND SaveFrom = ? "
                              "AND IsPos = ? AND COALESCE(IsCancel, 0) = 0"),
               {figures.beforeTax, figures.tax, figures.exempt, figures.zeroRated, dayDocNo, day, kPosVoucherSource,
                kPosVoucherSource, kDayTaxPos}) >= 0 ||
           failed(db, error);
}
