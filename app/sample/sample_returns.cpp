/*
 * Gives back one line of each of twelve bills and stores what such a return leaves behind. write()
 * loads the company settings, the note's format and the coupon name once, picks the bills, then
 * takes them one by one: readReturnedLine gathers the bill line and writeReturn stores the note,
 * its single line, the link to the bill and the returned mark. Some returns also get a refund
 * coupon, written first so that the note can name it. The first refusal stops the run, and no
 * transaction is opened here, so undoing earlier rows is up to the caller.
 */
#include "app/sample/sample_returns.h"

#include <vector>

#include "app/sample/sample_failed.h"
#include "app/sample/sample_return_link.h"
#include "framework/core/company_config.h"
#include "framework/core/lookup_helpers.h"
#include "platform/core/running_number.h"
#include "platform/core/xhelpers.h"
#include "platform/db/field_lookup.h"
#include "platform/db/make_sql_script.h"

namespace {

// Also the least number of bills the sample must have. The places in kCouponReturns count from 0
// and must stay below it.
constexpr int kReturnCount = 12;
// The returns (by their place among the twelve) refunded with a coupon.
constexpr int kCouponReturns[] = {3, 8};
constexpr int kCouponDays = 30;
// The amounts contain their tax, which is why writeReturn takes the tax out of the amount instead
// of adding it.
constexpr int kTaxIncluded = 1;
// The goods-return format's group and the coupon type the till gives for a return.
constexpr int kReturnFormatGroup = 35;
constexpr int kReturnCouponType = 0;
// Taken in turn by index % 4; adding a reason means changing that divisor too.
const char* const kReasons[] = {"R01", "R02", "R03", "R04"};

// The bill line a return gives back, with what the note needs of its bill and item.
struct ReturnedLine {
    // Copied onto the note so that the return carries the same customer, department, warehouse and
    // shelf as the sale.
    QString billNo, arCode, departCode, cashier, itemCode, unitCode, whCode, shelfCode, barCode;
    QString categoryCode, groupCode, brandCode, typeCode, formatCode;
    QDate billDate;
    int billLine = 0;
    double taxRate = 0, qty = 0, price = 0, amount = 0, cost = 0, packingRate = 1;
};

// Bills spread evenly over the sample's weeks, so that the returns fall into both periods.
bool pickBills(CZDataSource& source, std::vector<QString>& bills, QString* error)
{
    CZRowset rows(&source);
    if (!rows.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE PosStatus >= 1 AND IsCancel = 0"
                                  " ORDER BY DocDate, DocNo")))
        return SampleFailed(error, "cannot read the sample bills: " + source.lastError());
    const int count = rows.GetRecordCount();
    if (count < kReturnCount)
        return SampleFailed(error, QStringLiteral("too few sample bills to return goods from"));
    // Whole-number division: 100 bills give a step of 8 and rows 4, 12 and so on up to 92. With
    // exactly 12 the step is 1, half of it is 0, and rows 0 to 11 are taken. The last row stays
    // below count, because half a step plus eleven steps is less than twelve.
    const int step = count / kReturnCount;
    for (int i = 0; i < kReturnCount; ++i) {
        rows.MoveTo(step / 2 + i * step);
        bills.push_back(rows.GetFieldValue("DocNo"));
    }
    return true;
}

// The first taxable line of the bill; its cost is the stored one, else the item's
// average cost for the quantity.
bool readReturnedLine(CZDataSource& source, const QString& billNo, int amountPoint, ReturnedLine& line, QString* error)
{
    // An unset ExceptTax counts as 0, and the join drops a line whose item is not in KXItem. A
    // bill without a fitting line fails the whole run, with the same message as a failed query.
    CZRowset row(&source);
    if (!row.Open(QStringLiteral("SELECT h.DocNo, h.DocDate, h.ArCode, h.DepartCode, h.CashierCode, h.TaxRate,"
                                 " s.LineNumber, s.ItemCode, s.UnitCode, s.Qty, s.Price, s.NetAmount, s.SumOfCost,"
                                 " s.WHCode, s.ShelfCode, s.BarCode, s.CategoryCode, s.GroupCode, s.BrandCode,"
                                 " s.TypeCode, s.FormatCode, s.PackingRate1, i.AverageCost"
                                 " FROM KXArInvoice h JOIN KXARInvoiceSub s ON s.DocNo = h.DocNo"
                                 " JOIN KXItem i ON i.Code = s.ItemCode"
                                 " WHERE h.DocNo = ? AND s.TransState = 0 AND s.Qty > 0"
                                 " AND COALESCE(s.ExceptTax, 0) = 0 ORDER BY s.LineNumber LIMIT 1"),
                  {billNo}) ||
        row.GetRecordCount() < 1)
        return SampleFailed(error, "no line to return on sample bill " + billNo);
    line.billNo = row.GetFieldValue("DocNo");
    line.billDate = row.dateValue("DocDate");
    line.arCode = row.GetFieldValue("ArCode");
    line.departCode = row.GetFieldValue("DepartCode");
    line.cashier = row.GetFieldValue("CashierCode");
    line.taxRate = row.GetFieldValueDouble("TaxRate", 2);
    line.billLine = row.GetFieldValueInt("LineNumber");
    line.itemCode = row.GetFieldValue("ItemCode");
    line.unitCode = row.GetFieldValue("UnitCode");
    line.qty = row.GetFieldValueDouble("Qty", 3);
    line.price = row.GetFieldValueDouble("Price", amountPoint);
    line.amount = row.GetFieldValueDouble("NetAmount", amountPoint);
    line.whCode = row.GetFieldValue("WHCode");
    line.shelfCode = row.GetFieldValue("ShelfCode");
    line.barCode = row.GetFieldValue("BarCode");
    line.categoryCode = row.GetFieldValue("CategoryCode");
    line.groupCode = row.GetFieldValue("GroupCode");
    line.brandCode = row.GetFieldValue("BrandCode");
    line.typeCode = row.GetFieldValue("TypeCode");
    line.formatCode = row.GetFieldValue("FormatCode");
    line.packingRate = row.GetFieldValueDouble("PackingRate1", 4);
    // Has to come before the cost below, which multiplies by this rate: a rate of 0 would make the
    // cost 0.
    if (line.packingRate <= 0)
        line.packingRate = 1;
    line.cost = row.GetFieldValueDouble("SumOfCost", amountPoint);
    // With an average cost of 12.50, a quantity of 2 and a packing rate of 6, the cost is 12.50 *
    // 2 * 6 = 150. A stored cost of 0 or less counts as not stored.
    if (line.cost <= 0)
        line.cost = XRound(row.GetFieldValueDouble("AverageCost", 4) * line.qty * line.packingRate, amountPoint);
    return true;
}

class SampleReturns {
public:
    SampleReturns(CZDataSource& source, QString* error) : m_source(source), m_error(error) {}

    bool write()
    {
        int decimals = 2;
        // Comes first, since the decimals for amounts and the year type for numbering are taken
        // from these settings.
        if (!m_company.Load(m_source, decimals))
            return SampleFailed(m_error, QStringLiteral("cannot read the sample company's settings"));
        m_format = GetGLFormatOfGroup(m_source, kReturnFormatGroup);
        m_couponName = FirstFieldValue(m_source, QStringLiteral("SELECT Name FROM KXCoupon WHERE CouponType = ?"),
                                       {kReturnCouponType}, QStringLiteral("Name"));
        std::vector<QString> bills;
        // The bills are chosen before the first return is stored, so the returns cannot shift the
        // choice.
        if (!pickBills(m_source, bills, m_error))
            return false;
        for (int i = 0; i < kReturnCount; ++i) {
            ReturnedLine line;
            if (!readReturnedLine(m_source, bills[size_t(i)], m_company.AmountPoint, line, m_error) ||
                !writeReturn(i, line))
                return false;
        }
        return true;
    }

private:
    // Counted from 0, so 3 and 8 are the fourth and ninth returns.
    static bool refundedByCoupon(int index)
    {
        for (int c : kCouponReturns)
            if (c == index)
                return true;
        return false;
    }

    // Reports the script's own error, not the source's, and yields false so that callers can
    // return it directly.
    bool refused(const CMakeSQLScript& row) const
    {
        return SampleFailed(m_error, "cannot store a sample return: " + row.lastError());
    }

    // The order matters: the coupon before the note that names it, the note and its line before
    // the link, whose points step reads the stored lines, and the mark on the bill at the end.
    bool writeReturn(int index, const ReturnedLine& line)
    {
        // Goods come back the day after they were bought.
        const QDate day = line.billDate.addDays(1);
        // The number is sought anew for each return, so a note has to be stored before the next
        // one is numbered.
        const QString docNo = NextRunningNumber(m_source, QStringLiteral("KXCreditNote"), QStringLiteral("DocNo"),
                                                QStringLiteral("CNYYMM-####"), day, m_company.YearType);
        if (docNo.isEmpty())
            return SampleFailed(m_error, "cannot number a sample return: " + m_source.lastError());
        // At 7 percent an amount of 107 holds 107 * 7 / 107 = 7 of tax, leaving 100 before tax.
        const double tax = XRound(line.amount * line.taxRate / (100.0 + line.taxRate), m_company.AmountPoint);
        QString couponCode;
        if (refundedByCoupon(index) && !writeCoupon(day, line.amount, couponCode))
            return false;
        const QString reason = QLatin1String(kReasons[index % 4]);
        // Spreads the notes over the hours 10 to 17 at a quarter past; the ninth return starts at
        // 10:15 again.
        const QDateTime madeAt(day, QTime(10 + index % 8, 15));

        CMakeSQLScript note;
        note.ClearFieldDataTemp();
        note.AddFieldForSave("DocNo", docNo, kFieldText);
        note.AddFieldValue("DocDate", day);
        note.AddFieldValue("TaxDate", day);
        note.AddFieldForSave("TaxType", kTaxIncluded);
        note.AddFieldForSave("ArCode", line.arCode, kFieldText);
        note.AddFieldForSave("DepartCode", line.departCode, kFieldText);
        note.AddFieldValue("TaxRate", line.taxRate);
        note.AddFieldForSave("MyDescription", reason, kFieldText);
        note.AddFieldValue("SumOldAmount", line.amount);
        note.AddFieldValue("SumofDiffAmount", line.amount);
        // Taken by subtraction rather than rounded on its own, so that this and the tax add up to
        // the amount.
        note.AddFieldValue("SumofBeforeTax", line.amount - tax);
        note.AddFieldValue("SumOfTaxAmount", tax);
        note.AddFieldValue("SumOfTotalTax", line.amount);
        note.AddFieldValue("NetDebtAmount", line.amount);
        note.AddFieldValue("ExchangeRate", 1.0);
        note.AddFieldForSave("GLFormat", m_format, kFieldText);
        note.AddFieldForSave("GLTransData", 0);
        note.AddFieldForSave("IsPos", 1);
        note.AddFieldForSave("PosDocNo", line.billNo, kFieldText);
        note.AddFieldForSave("CouponCode", couponCode, kFieldText);
        // couponCode is filled only by writeCoupon, so an empty one means a refund without a
        // coupon.
        note.AddFieldValue("CouponAmount", couponCode.isEmpty() ? 0.0 : line.amount);
        note.AddFieldForSave("CreatorCode", line.cashier, kFieldText);
        note.AddFieldValue("CreateDateTime", madeAt);
        note.AddFieldForSave("IsCompleteSave", 1);
        // The stock processor has taken every sample note up.
        note.AddFieldForSave("GLStartPosting", 1);
        note.AddFieldForSave("CashierCode", line.cashier, kFieldText);
        if (!note.InsertDB(m_source, QStringLiteral("KXCreditNote")))
            return refused(note);

        CMakeSQLScript sub;
        sub.ClearFieldDataTemp();
        sub.AddFieldForSave("DocNo", docNo, kFieldText);
        sub.AddFieldValue("DocDate", day);
        sub.AddFieldForSave("ArCode", line.arCode, kFieldText);
        sub.AddFieldForSave("ItemCode", line.itemCode, kFieldText);
        sub.AddFieldForSave("InvoiceNo", line.billNo, kFieldText);
        sub.AddFieldForSave("UnitCode", line.unitCode, kFieldText);
        sub.AddFieldValue("DiscQty", line.qty);
        sub.AddFieldValue("BillQty", line.qty);
        sub.AddFieldValue("Price", line.price);
        sub.AddFieldValue("Amount", line.amount);
        sub.AddFieldValue("NetAmount", line.amount);
        sub.AddFieldValue("HomeAmount", line.amount);
        sub.AddFieldValue("OLDAMOUNT", line.amount);
        sub.AddFieldValue("SumOfCost", line.cost);
        sub.AddFieldForSave("BarCode", line.barCode, kFieldText);
        sub.AddFieldForSave("CategoryCode", line.categoryCode, kFieldText);
        sub.AddFieldForSave("GroupCode", line.groupCode, kFieldText);
        sub.AddFieldForSave("BrandCode", line.brandCode, kFieldText);
        sub.AddFieldForSave("TypeCode", line.typeCode, kFieldText);
        sub.AddFieldForSave("FormatCode", line.formatCode, kFieldText);
        sub.AddFieldForSave("WHCode", line.whCode, kFieldText);
        sub.AddFieldForSave("ShelfCode", line.shelfCode, kFieldText);
        sub.AddFieldForSave("DepartCode", line.departCode, kFieldText);
        sub.AddFieldValue("ExchangeRate", 1.0);
        sub.AddFieldForSave("LineNumber", 0);
        sub.AddFieldForSave("TransState", 0);
        sub.AddFieldForSave("IsPos", 1);
        sub.AddFieldForSave("ReturnCode", reason, kFieldText);
        // Points at the line on the bill, while LineNumber above is the note's own and is 0 for
        // its single line.
        sub.AddFieldForSave("RefLineNumber", line.billLine);
        sub.AddFieldValue("PackingRate1", line.packingRate);
        sub.AddFieldForSave("IsProcess", 1);
        if (!sub.InsertDB(m_source, QStringLiteral("KXCreditNoteSub")))
            return refused(sub);
        // cancelled is left out and so stays false: the returns made here all stand.
        if (!LinkSampleReturn(m_source, {docNo, day, line.arCode, line.billNo, line.amount}, m_company.AmountPoint,
                              m_error))
            return false;
        // Exactly one row must change; any other result counts as a failure.
        return m_source.Execute(QStringLiteral("UPDATE KXArInvoice SET IsCreditnote = 1 WHERE DocNo = ?"),
                                {line.billNo}) == 1 ||
               SampleFailed(m_error, "cannot mark a sample bill as returned: " + m_source.lastError());
    }

    // A coupon worth the refund, good for a month from the return.
    bool writeCoupon(const QDate& day, double value, QString& code)
    {
        // code goes back to the caller for the note. An empty one is caught at the end, where the
        // insert is then skipped.
        code = NextRunningNumber(m_source, QStringLiteral("KXCoupon"), QStringLiteral("Code"), QStringLiteral("RC####"),
                                 day, m_company.YearType);
        CMakeSQLScript coupon;
        coupon.ClearFieldDataTemp();
        coupon.AddFieldForSave("Code", code, kFieldText);
        coupon.AddFieldForSave("Name", m_couponName, kFieldText);
        coupon.AddFieldForSave("CouponType", kReturnCouponType);
        coupon.AddFieldValue("CouponVal", value);
        coupon.AddFieldValue("BeginDate", day);
        // A return on 10 March gives a coupon that expires on 9 April.
        coupon.AddFieldValue("ExpireDate", day.addDays(kCouponDays));
        coupon.AddFieldForSave("CouponStatus", 0);
        return (!code.isEmpty() && coupon.InsertDB(m_source, QStringLiteral("KXCoupon"))) || refused(coupon);
    }

    CZDataSource& m_source;
    QString* m_error;
    CCompanyConfig m_company;
    QString m_format;
    QString m_couponName;
};

}  // namespace

bool WriteSampleReturns(CZDataSource& source, QString* error) { return SampleReturns(source, error).write(); }
