/*
 * Turns the figures of till bills into balanced ledger vouchers, stored as a header in KXTrans
 * with its rows in KXTransSub. A posting loads the GL format, reads the bill money, derives net
 * sales and discount shares from it and fills a CPosVoucher. WritePosVoucher does not remove an
 * earlier voucher of the same number, so DeletePosVouchers has to run before it. Neither opens a
 * transaction: with both on the caller's, an abort brings the old voucher back.
 */
#include "posting/core/pos_bill_voucher.h"

#include <algorithm>

#include "framework/core/app_context.h"
#include "framework/core/bill_discount_share.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/amount_text.h"
#include "platform/core/xhelpers.h"
#include "platform/db/folded_code.h"
#include "platform/db/insert_batch.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"

namespace {

// Reversed rows of a debit line are numbered after the voucher's own rows.
constexpr int kReversedDebitLineOffset = 100;

// Gives false so that a caller can return it directly; error may be null, and the reason is then
// dropped.
bool voucherFailed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// A negative amount counts as an amount too; a row is empty when both sides are 0 at decimals.
bool hasAmount(const CPosVoucherRow& row, int decimals)
{
    return !AmountsEqual(row.Debit, 0.0, decimals) || !AmountsEqual(row.Credit, 0.0, decimals);
}

}  // namespace

CPosFormat LoadPosFormat(CZDataSource& db, const QString& formatCode)
{
    CPosFormat format;
    CZRowset rows(&db);
    // Found stays false when the format has no row or this read fails; the lines are read in
    // either case.
    if (rows.Open(QStringLiteral("SELECT GLBookCode FROM KXGLFormat WHERE Code = ?"), {formatCode}) && !rows.IsEOF()) {
        format.Found = true;
        format.BookCode = rows.GetFieldValue(QStringLiteral("GLBookCode")).trimmed();
    }
    if (!rows.Open(QStringLiteral("SELECT AccountCode, IsDebit, Condition FROM KXGLFormatSub WHERE Code = ? "
                                  "ORDER BY IsDebit, LineNumber"),
                   {formatCode}))
        return format;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CPosFormatLine line;
        line.AccountCode = rows.GetFieldValue(QStringLiteral("AccountCode")).trimmed();
        line.IsDebit = rows.GetFieldValueInt(QStringLiteral("IsDebit"));
        line.Condition = rows.GetFieldValueInt(QStringLiteral("Condition"));
        format.Lines.push_back(line);
    }
    // Names are read after the walk, all lines' in one statement of their own.
    QStringList codes;
    for (const CPosFormatLine& line : format.Lines)
        if (!line.AccountCode.isEmpty())
            codes << line.AccountCode;
    // The hash is keyed by folded codes, so the lookup has to fold the line's code as well; a code
    // it lacks gives an empty name.
    const QHash<QString, QString> names = GetAccountNames(db, codes);
    for (CPosFormatLine& line : format.Lines)
        if (!line.AccountCode.isEmpty())
            line.AccountName = names.value(FoldedCode(line.AccountCode));
    return format;
}

// A difference of -0.25 gives 0.25 on condition 15 and nothing on 14, so a format can hold a line
// for both and at most one of them is filled.
std::optional<double> DiffConditionAmount(int condition, double diffAmount, int decimals)
{
    if (AmountsEqual(diffAmount, 0.0, decimals))
        return std::nullopt;
    if (condition == kConditionDiffAbove && diffAmount > 0)
        return diffAmount;
    if (condition == kConditionDiffBelow && diffAmount < 0)
        return -diffAmount;
    return std::nullopt;
}

double CPosSaleFigures::UntaxedDiscount(int decimals) const
{
    if (AmountsEqual(discount, 0.0, decimals))
        return 0.0;
    // The taxable items' share is their total less what remains as before-tax amount and VAT; the
    // rest of the discount is untaxed. Taxable 107, exempt 107 and a discount of 21.40 are stored
    // with 90 before tax and 6.30 VAT: the taxable share is 10.70, the untaxed part 21.40 - 10.70
    // = 10.70.
    return XRound(discount - (taxableItems - beforeTax - tax), decimals);
}

double CPosSaleFigures::NetSales(int decimals) const
{
    // With those figures 90 + 107 - 10.70 = 186.30, and the VAT of 6.30 brings it to 192.60, which
    // is 214 - 21.40.
    return XRound(beforeTax + exempt + zeroRated - UntaxedDiscount(decimals), decimals);
}

double CPosSaleFigures::NetExempt(int decimals) const
{
    // The untaxed part of the discount is shared by the one rule the till and the goods
    // returns share it by.
    const CTaxClassAmounts untaxedGoods{0.0, exempt, zeroRated};
    // The taxable class is passed as 0 so that the untaxed part is shared by the exempt and
    // zero-rated goods alone.
    return XRound(exempt - ShareBillDiscount(untaxedGoods, UntaxedDiscount(decimals), decimals).exempt, decimals);
}

double CPosSaleFigures::NetZeroRated(int decimals) const
{
    // Taken by subtraction instead of a second share, so that the parts add up to NetSales
    // whatever the rounding did.
    return XRound(NetSales(decimals) - beforeTax - NetExempt(decimals), decimals);
}

double CPosSaleFigures::CouponLeftOver(double netDebt, double coupon, double takenOtherwise, double roundingDiff,
                                       int decimals)
{
    if (coupon <= 0 || coupon < netDebt)
        return 0.0;
    // A coupon of 500 on a bill of 450, with nothing else taken and no rounding, leaves 50; a
    // coupon of exactly 450 leaves 0. The floor covers a rounding difference larger than the
    // surplus.
    return std::max(0.0, XRound(coupon + takenOtherwise - roundingDiff - netDebt, decimals));
}

double CPosVoucher::DebitTotal(int decimals) const
{
    double total = 0;
    for (const CPosVoucherRow& row : Rows)
        total += row.Debit;
    // Rounded once, after adding; rounding row by row could give another total.
    return XRound(total, decimals);
}

double CPosVoucher::CreditTotal(int decimals) const
{
    double total = 0;
    for (const CPosVoucherRow& row : Rows)
        total += row.Credit;
    return XRound(total, decimals);
}

bool CPosVoucher::Balances(int decimals) const { return AmountsEqual(DebitTotal(decimals), CreditTotal(decimals), 2); }

CPosVoucher CPosVoucher::Reversal() const
{
    CPosVoucher reversal = *this;
    reversal.DocNo = DocNo + QStringLiteral("-C");
    for (CPosVoucherRow& row : reversal.Rows) {
        // Tested before the swap, while Debit still holds the original side: debit row 3 becomes
        // credit row 103, and a credit row keeps its number.
        if (row.Debit != 0)
            row.LineNumber += kReversedDebitLineOffset;
        std::swap(row.Debit, row.Credit);
        std::swap(row.FDebit, row.FCredit);
    }
    return reversal;
}

bool DeletePosVouchers(CZDataSource& db, const QStringList& docNos, const QString& bookCode, QString* error)
{
    QVariantList key(docNos.begin(), docNos.end());
    // The values must follow the order of the marks: the numbers, then the book, then the source.
    // The IN list is built from docNos, which needs at least one number.
    key << bookCode << kPosVoucherSource;
    QStringList marks;
    for (int i = 0; i < docNos.size(); ++i)
        marks << QStringLiteral("?");
    for (const char* table : {"KXTrans", "KXTransSub"}) {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE DocNo IN (%2) AND BookCode = ? AND Source = ?")
                                .arg(QLatin1String(table), marks.join(QLatin1Char(',')));
        if (db.Execute(sql, key) < 0)
            return voucherFailed(error, db.lastError());
    }
    return true;
}

bool WritePosVoucher(CZDataSource& db, const CPosVoucher& voucher, int decimals, QString* error)
{
    // Checked before the first insert, so an unbalanced voucher writes nothing; the message
    // carries both totals and debit less credit.
    if (!voucher.Balances(decimals)) {
        const double debit = voucher.DebitTotal(decimals);
        const double credit = voucher.CreditTotal(decimals);
        return voucherFailed(error,
                             AppText("GL_VOUCHER_UNBALANCED")
                                 .arg(QString::number(debit, 'f', decimals), QString::number(credit, 'f', decimals),
                                      QString::number(XRound(debit - credit, decimals), 'f', decimals)));
    }
    CMakeSQLScript row;
    row.ClearFieldDataTemp();
    row.AddFieldForSave(QStringLiteral("DocNo"), voucher.DocNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("BookCode"), voucher.BookCode, kFieldText);
    row.AddFieldValue(QStringLiteral("DocDate"), voucher.DocDate);
    row.AddFieldForSave(QStringLiteral("Amount"), voucher.DebitTotal(decimals), decimals);
    row.AddFieldForSave(QStringLiteral("Source"), kPosVoucherSource);
    row.AddFieldForSave(QStringLiteral("TransType"), 0);
    row.AddFieldForSave(QStringLiteral("MyDescription"), voucher.Description, kFieldText);
    row.AddFieldForSave(QStringLiteral("IsConfirm"), 0);
    if (!row.InsertDB(db, QStringLiteral("KXTrans")))
        return voucherFailed(error, row.lastError());

    // The rows go in together: one statement per column list instead of one per row.
    CInsertBatch rows(QStringLiteral("KXTransSub"));
    for (const CPosVoucherRow& line : voucher.Rows) {
        if (!hasAmount(line, decimals))
            continue;
        // One builder serves the header and the rows, so it has to be emptied here or fields set
        // earlier would be carried into this row.
        row.ClearFieldDataTemp();
        // These columns are left out for other rows, so a voucher with both kinds of row gives two
        // column lists.
        if (line.GroupRow) {
            row.AddFieldForSave(QStringLiteral("FDebit"), line.FDebit, decimals);
            row.AddFieldForSave(QStringLiteral("FCredit"), line.FCredit, decimals);
        }
        row.AddFieldForSave(QStringLiteral("Debit"), line.Debit, decimals);
        row.AddFieldForSave(QStringLiteral("Credit"), line.Credit, decimals);
        row.AddFieldForSave(QStringLiteral("LineNumber"), line.LineNumber);
        row.AddFieldForSave(QStringLiteral("BookCode"), voucher.BookCode, kFieldText);
        row.AddFieldValue(QStringLiteral("DocDate"), voucher.DocDate);
        row.AddFieldForSave(QStringLiteral("DocNo"), voucher.DocNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("AccountCode"), line.AccountCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("DepartCode"), line.DepartCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("Source"), kPosVoucherSource);
        if (line.GroupRow)
            row.AddFieldForSave(QStringLiteral("IsConfirm"), 1);
        if (!rows.Add(row, db.yearType()))
            return voucherFailed(error, rows.lastError());
    }
    // Rows still held by the batch go to the table here, so success cannot be reported before it.
    if (!rows.Flush(db))
        return voucherFailed(error, rows.lastError());
    return true;
}

// The column names are fixed, so a query of sums has to give its columns these names, as the day
// posting does through kDaySumColumns.
CPosBillMoney ReadPosBillMoney(CZRowset& rows, int decimals)
{
    const auto amount = [&rows, decimals](const char* column) {
        return rows.GetFieldValueDouble(QLatin1String(column), decimals);
    };
    CPosBillMoney money;
    money.sold.taxableItems = amount("TotalAmount");
    money.sold.beforeTax = amount("BeforeTaxAmount");
    money.sold.zeroRated = amount("ZeroTaxAmount");
    money.sold.exempt = amount("ExceptTaxAmount");
    money.sold.tax = amount("TaxAmount");
    money.cash = amount("SumCashAmount");
    money.change = amount("ChangeAmount");
    money.credit = amount("SumCreditAmount");
    money.charge = amount("ChargeAmount");
    money.coupon = amount("CoupongAmount");
    money.sold.discount = amount("DisCountAmount");
    return money;
}
