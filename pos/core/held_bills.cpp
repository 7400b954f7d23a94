/*
 * Writes a bill to the two held-bill tables and rebuilds it from them. StoreHeldBill opens a
 * transaction, takes the numbering lock, settles the number and lets HeldBillWriter write the
 * header, remove the old lines and insert the new ones, in that order; the first failing step ends
 * the chain. ReadHeldBill collects the header and the joined lines in a local CHeldBill and hands
 * it out only after the commit. PutHeldBillOnBill copies that to a bill and sets the number and
 * flag that make a later StoreHeldBill reuse the same held number.
 */
#include "pos/core/held_bills.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "framework/core/settings_values.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/db/make_sql_script.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/bill_numbers.h"
#include "pos/core/sale_line_items.h"
#include "pos/core/sale_rows.h"
#include "pos/core/till_context.h"

namespace {

// Change this together with kLastRun, the largest number that fits the width. The width also sets
// the length nextHeldBillNo searches for, so numbers stored with another width would not be found.
constexpr int kRunWidth = 4;
constexpr int kLastRun = 9999;
// Decimals of the tax rate stored with the header.
constexpr int kRateDecimals = 4;
// Every held line is a sale line.
constexpr int kHeldPosStatus = 1;
// What every held header carries in ExpireCredit.
constexpr int kExpireCredit = 1;

// kHeader and kLines serve both as table names and as the names given to the write check;
// kLinesDelete is only a name for the check.
const QString kHeader = QStringLiteral("TRMHoldingBill");
const QString kLines = QStringLiteral("TRMHoldingBillSUB");
const QString kLinesDelete = QStringLiteral("TRMHoldingBillSUB delete");

// The tax inside an amount that includes it.
double includedTax(double amount, double rate) { return rate == 0 ? 0.0 : amount * rate / (100.0 + rate); }

// P is text on the bill but a number in PriceStatus: "1" is stored as 1 and anything else as 0, so
// a blank P comes back from heldLine as "0".
bool isPromotionLine(const CPosBillLine& line) { return line.P.trimmed() == QLatin1String("1"); }

// The next number of the prefix, or an empty one when the day's numbers are used up.
QString nextHeldBillNo(CZDataSource& db, const QString& prefix, bool* readFailed)
{
    // The run has a fixed width with leading zeros, so among numbers of one prefix and length text
    // order is number order, and the first row in descending order holds the highest run.
    const KeyRange range = PrefixKeyRange(prefix);
    CZRowset rows(&db);
    *readFailed = !rows.Open(QStringLiteral("SELECT DocNo FROM TRMHoldingBill WHERE DocNo >= ? AND DocNo < ?"
                                            " AND LENGTH(DocNo) = ? ORDER BY DocNo DESC LIMIT 1"),
                             {range.low, range.high, int(prefix.size()) + kRunWidth});
    if (*readFailed)
        return {};
    // With "01240305-0041" as the highest number, the last four characters give 41 and the next
    // number ends in "0042". With no row the run starts at "0001".
    const int last = rows.IsEOF() ? 0 : SettingInt(rows.GetFieldValue(1).trimmed().right(kRunWidth));
    // A run of 10000 would make the number one character longer, and the length condition in the
    // query would then never find it again.
    if (last >= kLastRun)
        return {};
    return prefix + QStringLiteral("%1").arg(last + 1, kRunWidth, 10, QLatin1Char('0'));
}

// The writes of one hold, inside the caller's transaction; each answers false at the
// first failure, with error saying why.
class HeldBillWriter {
public:
    HeldBillWriter(const CTillContext& till, const CHeldBillSource& source, const QString& number,
                   const HeldBillWriteCheck& check)
        : m_till(till), m_source(source), m_number(number), m_check(check)
    {
    }

    // Inserts the header, or updates the held copy of a recalled bill; a held copy that
    // is gone meanwhile is written anew, so the lines never stand without a header.
    bool WriteHeader()
    {
        CMakeSQLScript row;
        addHeaderFields(row);
        if (!allowed(kHeader))
            return false;
        // A negative count is a failed statement. Zero means no header row was updated, and
        // control falls through to the insert, which uses the same fields and the same number.
        if (m_source.Bill.HeldBillRecalled) {
            const int changed = row.UpdateDB(m_till.Source, kHeader, QStringLiteral("DocNo = ?"), {m_number});
            if (changed < 0)
                return fail(row.lastError());
            if (changed > 0)
                return true;
        }
        return row.InsertDB(m_till.Source, kHeader) || fail(row.lastError());
    }

    // A bill under a new number has no old lines, so neither the check nor the statement runs for
    // it. Deleting zero rows counts as success; only a negative result is a failure.
    bool DeleteOldLines()
    {
        if (!m_source.Bill.HeldBillRecalled)
            return true;
        if (!allowed(kLinesDelete))
            return false;
        const int deleted =
            m_till.Source.Execute(QStringLiteral("DELETE FROM TRMHoldingBillSUB WHERE DocNo = ?"), {m_number});
        return deleted >= 0 || fail(m_till.Source.lastError());
    }

    bool WriteLines()
    {
        // Item data for the whole bill is read once before the loop. Each line then picks its
        // shelf, group, brand, type and format by item code and unit code.
        CSaleLineItems items;
        if (!items.Read(m_till.Source, m_source.Bill))
            return fail(m_till.Source.lastError());
        const QList<CPosBillLine>& lines = m_source.Bill.lines();
        // The row is the line's index on the bill and is stored as LineNumber, so lines that are
        // left out leave gaps: with the second of three lines voided, 0 and 2 are stored. Reading
        // back needs only the order, not a gapless count.
        for (int row = 0; row < lines.size(); ++row)
            if (IsHeldLine(lines[row]) &&
                !writeLine(row, lines[row], items.Of(lines[row].ItemCode, lines[row].UnitCode)))
                return false;
        return true;
    }

    const QString& error() const { return m_error; }

private:
    // Insert and update share these fields, so holding a recalled bill again also overwrites its
    // cashier, shift, creator and creation time with the present ones.
    void addHeaderFields(CMakeSQLScript& row) const
    {
        const CCompanyConfig& company = m_till.Company;
        const int decimals = company.AmountPoint;
        const double rate = company.DefaultTaxRate;
        const CPosBillTotals& totals = m_source.Bill.totals();
        const CPosPaymentState& payment = m_source.Payment;
        // Taxable includes the tax. With Taxable 107 and a rate of 7, the tax is 107 * 7 / 107 = 7
        // and BeforeTaxAmount becomes 100.
        const double tax = includedTax(totals.Taxable, rate);
        row.AddFieldForSave(QStringLiteral("DocNo"), m_number, kFieldText);
        row.AddFieldForSave(QStringLiteral("DocDate"), dates::toIsoDate(m_source.WorkDate), kFieldDate);
        row.AddFieldForSave(QStringLiteral("ExpireCredit"), kExpireCredit);
        row.AddFieldForSave(QStringLiteral("CashierCode"), m_till.Cashier, kFieldText);
        row.AddFieldForSave(QStringLiteral("MachineNo"), m_till.Pos.MachineNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("ShiftCode"), m_source.ShiftCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("MachineCode"), m_till.Pos.MachineCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("BillTime"), m_source.BillTime, kFieldText);
        row.AddFieldForSave(QStringLiteral("ArCode"), m_source.Bill.BillMember, kFieldText);
        row.AddFieldForSave(QStringLiteral("SaleCode"), m_source.Bill.BillSales, kFieldText);
        row.AddFieldForSave(QStringLiteral("TaxRate"), rate, kRateDecimals);
        row.AddFieldForSave(QStringLiteral("SumOfItemAmount"), totals.Taxable, decimals);
        row.AddFieldForSave(QStringLiteral("DiscountWord"), payment.m_BillDiscountWord, kFieldText);
        row.AddFieldForSave(QStringLiteral("DiscountAmount"), payment.m_DiscountAmount, decimals);
        row.AddFieldForSave(QStringLiteral("AfterDiscount"), payment.m_AfterDiscount, decimals);
        row.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), XRound(totals.Taxable - tax, decimals), decimals);
        row.AddFieldForSave(QStringLiteral("TaxAmount"), tax, decimals);
        // TotalAmount carries the taxable part only, the same figure as SumOfItemAmount. The total
        // of the whole bill goes to NetDebtAmount, and readHeader relies on this split.
        row.AddFieldForSave(QStringLiteral("TotalAmount"), totals.Taxable, decimals);
        row.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), totals.Exempt, decimals);
        row.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), totals.ZeroRated, decimals);
        row.AddFieldForSave(QStringLiteral("NetDebtAmount"), totals.Grand, decimals);
        row.AddFieldForSave(QStringLiteral("CreatorCode"), m_till.User, kFieldText);
        row.AddFieldForSave(QStringLiteral("CreateDateTime"), dates::toIsoDateTime(m_source.Now), kFieldDateTime);
    }

    bool writeLine(int row, const CPosBillLine& line, const SaleLineItem& item)
    {
        const CCompanyConfig& company = m_till.Company;
        const int decimals = company.AmountPoint;
        const double amount = AmountFromText(line.Total, decimals, false);
        const int exceptTax = int(AmountFromText(line.ExceptTax, 0, false));
        // Only a line with ExceptTax 0 has tax to take out: an amount of 53.50 at a rate of 7
        // holds 3.50 tax and gives 50.00. Any other ExceptTax value stores a net amount of 0.
        const double netAmount =
            exceptTax == 0 ? XRound(amount - includedTax(amount, company.DefaultTaxRate), decimals) : 0.0;
        const bool promotionMarked = line.Mark.trimmed().toUpper() == QLatin1String("P");

        CMakeSQLScript sqlRow;
        sqlRow.AddFieldForSave(QStringLiteral("DocNo"), m_number, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("ItemCode"), line.ItemCode, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("DocDate"), dates::toIsoDate(m_source.WorkDate), kFieldDate);
        sqlRow.AddFieldForSave(QStringLiteral("WHCode"), m_till.Pos.DefaultWH, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("ShelfCode"), item.shelf, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("Qty"), line.Quantity.Value(), line.Quantity.Decimals());
        AddLinePriceColumns(sqlRow, line, company, amount, netAmount);
        sqlRow.AddFieldForSave(QStringLiteral("UnitCode"), line.UnitCode, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("ExceptTax"), exceptTax);
        sqlRow.AddFieldForSave(QStringLiteral("LineNumber"), row);
        sqlRow.AddFieldForSave(QStringLiteral("PriceStatus"), isPromotionLine(line) ? 1 : 0);
        // Needs both the mark "P", in either case and with blanks ignored, and P equal to "1".
        // heldLine turns a nonzero PromoStatus back into the mark.
        sqlRow.AddFieldForSave(QStringLiteral("PromoStatus"), promotionMarked && isPromotionLine(line) ? 1 : 0);
        sqlRow.AddFieldForSave(QStringLiteral("GroupCode"), item.group, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("BrandCode"), item.brand, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("TypeCode"), item.type, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("FormatCode"), item.format, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("BillTime"), m_source.BillTime, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("PosStatus"), kHeldPosStatus);
        sqlRow.AddFieldForSave(QStringLiteral("BarCode"), line.BarCode, kFieldText);
        sqlRow.AddFieldForSave(QStringLiteral("CashierCode"), m_till.Cashier, kFieldText);
        // Asked again for each line, so a check can let the first lines through and refuse a later
        // one; the caller's Abort then takes back what was already written.
        if (!allowed(kLines))
            return false;
        return sqlRow.InsertDB(m_till.Source, kLines) || fail(sqlRow.lastError());
    }

    // An empty check, the default, allows every write. A refusal is recorded as the error, for
    // example "TRMHoldingBill: refused", and so takes the same path as a database error.
    bool allowed(const QString& write)
    {
        return !m_check || m_check(write) || fail(write + QStringLiteral(": refused"));
    }

    // Returns false in every case, so a write can be spelled as "ok || fail(why)": the reason is
    // recorded only when the write did not succeed.
    bool fail(const QString& why)
    {
        m_error = why;
        return false;
    }

    // The references point at what StoreHeldBill was given, so a writer must not outlive that
    // call. The number is a copy.
    const CTillContext& m_till;
    const CHeldBillSource& m_source;
    const QString m_number;
    const HeldBillWriteCheck& m_check;
    QString m_error;
};

// A held line as the bill shows it again.
CPosBillLine heldLine(const CTillContext& till, const CZRowset& row)
{
    const CCompanyConfig& company = till.Company;
    // Columns are fetched by name, so the names used below must match the columns and aliases of
    // the query in readLines.
    const auto text = [&row](const char* column) { return row.GetFieldValue(QLatin1String(column)); };
    const auto number = [&row](const char* column) { return row.value(QLatin1String(column)).toDouble(); };

    CPosBillLine line;
    line.ItemCode = text("ItemCode");
    line.BarCode = text("BarCode");
    // ShowBarCode 1 selects the item code and any other value the barcode. If the selected one is
    // empty the other is shown, so a line entered without a barcode still has a code.
    const bool showsItemCode = till.Pos.ShowBarCode == 1;
    line.Code = showsItemCode ? line.ItemCode : line.BarCode;
    if (line.Code.isEmpty())
        line.Code = showsItemCode ? line.BarCode : line.ItemCode;
    // Item and unit names are joined in at recall rather than stored with the line, so an item
    // renamed since the hold shows its present name, while price and amounts stay as held.
    line.Name = text(company.DefaultItemName == 0 ? "ItemName1" : "ItemName2");
    line.SecondName = text("ItemName2");
    line.Quantity = CBillNumber(number("Qty"), QuantityWriteDecimals());
    line.Unit = text("UnitName");
    line.Price = CBillNumber(number("Price"), company.PricePoint);
    line.Total = CBillNumber(number("Amount"), company.AmountPoint);
    // Any status other than 0 or 1 leaves P as a new line has it.
    const int priceStatus = row.GetFieldValueInt(QStringLiteral("PriceStatus"));
    if (priceStatus == 0 || priceStatus == 1)
        line.P = QString::number(priceStatus);
    if (row.GetFieldValueInt(QStringLiteral("PromoStatus")) != 0)
        line.Mark = QStringLiteral("P");
    line.RowOrder = text("RowOrder");
    line.ExceptTax = QString::number(row.GetFieldValueInt(QStringLiteral("ExceptTax")));
    // Derived from ExceptTax, so it has to follow the line that sets it.
    line.TaxKind = TaxKindOf(line.ExceptTax);
    line.GroupCode = text("GroupCode");
    line.UnitCode = text("UnitCode");
    line.NetAmount = CBillNumber(number("NetAmount"), company.AmountPoint);
    line.DiscountAmount = CBillNumber(number("DiscountAmount"), company.AmountPoint);
    line.ShelfCode = text("ShelfCode");
    line.ModiPrice = QString::number(row.GetFieldValueInt(QStringLiteral("UserModify")));
    line.User = text("USERCODE");
    line.DISCOUNTM = text("DiscountWord");
    line.PromoType = QString::number(row.GetFieldValueInt(QStringLiteral("ItemPromoType")));
    return line;
}

// False when the read failed; found tells whether the bill is still held.
bool readHeader(CZDataSource& db, const QString& docNo, CHeldBill* held, bool* found)
{
    CZRowset row(&db);
    if (!row.Open(QStringLiteral("SELECT DocNo, DocDate, ArCode, SaleCode, DiscountWord, DiscountAmount,"
                                 " AfterDiscount, TotalAmount, ExceptTaxAmount, ZeroTaxAmount, NetDebtAmount"
                                 " FROM TRMHoldingBill WHERE DocNo = ?"),
                  {docNo}))
        return false;
    *found = !row.IsEOF();
    if (!*found)
        return true;
    const auto number = [&row](const char* column) { return row.value(QLatin1String(column)).toDouble(); };
    held->DocNo = row.GetFieldValue(QStringLiteral("DocNo"));
    held->DocDate = row.dateValue(QStringLiteral("DocDate"));
    held->ArCode = row.GetFieldValue(QStringLiteral("ArCode"));
    held->SaleCode = row.GetFieldValue(QStringLiteral("SaleCode"));
    held->DiscountWord = row.GetFieldValue(QStringLiteral("DiscountWord"));
    held->DiscountAmount = number("DiscountAmount");
    held->AfterDiscount = number("AfterDiscount");
    // Mirrors addHeaderFields: TotalAmount goes back to Taxable, and the bill's grand total comes
    // from NetDebtAmount.
    held->Totals.Taxable = number("TotalAmount");
    held->Totals.Exempt = number("ExceptTaxAmount");
    held->Totals.ZeroRated = number("ZeroTaxAmount");
    held->Totals.Grand = number("NetDebtAmount");
    return true;
}

bool readLines(const CTillContext& till, const QString& docNo, CHeldBill* held)
{
    CZRowset rows(&till.Source);
    // The left joins keep a held line whose item or unit no longer exists; inner joins would drop
    // it from the bill without a word. RowOrder settles the order of lines with equal LineNumber.
    if (!rows.Open(QStringLiteral("SELECT s.RowOrder, s.ItemCode, s.BarCode, s.Qty, s.Price, s.Amount, s.PriceStatus,"
                                  " s.PromoStatus, s.ExceptTax, s.GroupCode, s.UnitCode, s.NetAmount,"
                                  " s.DiscountAmount, s.ShelfCode, s.UserModify, s.USERCODE, s.DiscountWord,"
                                  " i.Name1 AS ItemName1, i.Name2 AS ItemName2, i.PromoType AS ItemPromoType,"
                                  " u.Name AS UnitName"
                                  " FROM TRMHoldingBillSUB s LEFT JOIN KXItem i ON i.Code = s.ItemCode"
                                  " LEFT JOIN KXItemUnit u ON u.Code = s.UnitCode"
                                  " WHERE s.DocNo = ? ORDER BY s.LineNumber, s.RowOrder"),
                   {docNo}))
        return false;
    // Open already stands on the first row, so that row is used before FetchRow moves on. A bill
    // without lines gives an empty list and still succeeds.
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        held->Lines << heldLine(till, rows);
    return true;
}

}  // namespace

QString HeldBillPrefix(const QString& machineNo, const QString& workDateText)
{
    return machineNo.trimmed() + ShownDateCode(workDateText) + QLatin1Char('-');
}

// HoldBillCommand and WriteLines use this same test, so a bill accepted for holding has at least
// one line to write.
bool IsHeldLine(const CPosBillLine& line) { return !line.ItemCode.isEmpty() && !line.IsVoided(); }

HeldBillResult StoreHeldBill(const CTillContext& till, const CHeldBillSource& source, const HeldBillWriteCheck& check)
{
    CZDataSource& db = till.Source;
    CZTransaction transaction(db);
    // The lock must be held before the highest number is read. Otherwise two tills could both find
    // 0041 and both take 0042.
    if (!transaction.StartTransaction() || !transaction.Lock(BillNumberLockName(TillBillNumbering(till.Pos))))
        return {{}, db.lastError(), true};

    // The HeldBillRecalled flag decides, not whether a number is present. A recalled bill keeps
    // its number and uses up none of the day's run.
    QString number = source.Bill.HeldBillNo;
    if (!source.Bill.HeldBillRecalled) {
        bool readFailed = false;
        number = nextHeldBillNo(
            db, HeldBillPrefix(till.Pos.MachineNo, dates::toDisplay(source.WorkDate, till.Company.YearType)),
            &readFailed);
        if (number.isEmpty()) {
            // Saved before Abort, since rolling back may replace the connection's last error.
            const QString error = db.lastError();
            transaction.Abort();
            return readFailed ? HeldBillResult{{}, error, true}
                              : HeldBillResult{{}, AppText("MSG_HELD_BILL_NO_USED_UP")};
        }
    }

    HeldBillWriter writer(till, source, number, check);
    // Commit is part of the chain, so a commit that fails is handled like a failed write, and the
    // number is returned only once the rows are stored.
    if (writer.WriteHeader() && writer.DeleteOldLines() && writer.WriteLines() && transaction.Commit())
        return {number, {}};
    // The writer has no error when all writes succeeded and only the commit failed; the reason
    // then comes from the connection.
    const QString error = writer.error().isEmpty() ? db.lastError() : writer.error();
    transaction.Abort();
    return {{}, error, true};
}

bool ReadHeldBill(const CTillContext& till, const QString& docNo, CHeldBill* held, QString* why)
{
    CZTransaction transaction(till.Source);
    // Filled apart from the caller's object, so *held stays untouched unless the bill was found
    // and the transaction committed.
    CHeldBill read;
    bool found = false;
    if (!transaction.StartReadTransaction() || !readHeader(till.Source, docNo, &read, &found) ||
        (found && !readLines(till, docNo, &read)) || !transaction.Commit()) {
        *why = till.Source.lastError();
        return false;
    }
    // Reached after a successful read that found no header, so the message is that the bill is
    // gone and not a database error.
    if (!found) {
        *why = AppText("MSG_HELD_BILL_GONE");
        return false;
    }
    *held = read;
    return true;
}

void PutHeldBillOnBill(const CHeldBill& held, CPosBill& bill)
{
    bill.HeldBillNo = held.DocNo;
    // Lines are appended to whatever the bill already has, which is why it must be empty;
    // RecallHeldBill starts a new bill first.
    for (const CPosBillLine& line : held.Lines)
        bill.AppendLine(line);
    // Set after the lines, so that the totals left on the bill are the held ones.
    bill.SetTotals(held.Totals);
    bill.HeldBillRecalled = true;
    bill.DeleteHeldBill = true;
}
