/*
 * Posts one till's sales of one day to the ledger as a single voucher, together with the VAT rows
 * and the posted marks on the bills. CalculateVoucher sums the bills, spreads the sums over the
 * lines of the GL format and keeps the result with its date and till, so it has to run before a
 * post. OnPostGL checks that result and writes it in one transaction, in which the bills are
 * locked and the day is worked out again. If the two differ, nothing is posted and the new figures
 * take the place of the shown ones.
 */
#include "posting/core/post_pos_day_gl.h"

#include <utility>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/shown_name.h"
#include "framework/core/user_log.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/dates.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "posting/core/sale_output_tax.h"
#include "posting/gl/gl_helpers.h"
#include "posting/stockjob/sale_locks.h"

const QString CPostPosDayGL::kFormatCode = QStringLiteral("POS");

namespace {

// ValidateVoucher refuses a voucher number or book code longer than these before anything is
// written.
constexpr int kLongestVoucherNo = 20;
constexpr int kLongestBookCode = 15;
constexpr int kDayTaxPos = 2;  // IsPos of the output-tax rows a day posting writes
// Goes into IsCancel of a cancelled bill's VAT row; on the bill itself the value is 1.
constexpr int kTaxOfCancelledBill = 2;

// Conditions of the format "POS" (13 to 15 are shared with the bill-by-bill posting).
enum PosDayCondition {
    // These numbers are compared with the Condition stored in KXGLFormatSub, so renumbering one
    // would change what existing formats post.
    kDayNetSales = 1,
    kDayTax = 2,
    kDayCashReceived = 3,
    kDayChange = 4,
    kDayCash = 5,
    kDayCardWithCharge = 6,
    kDayCharge = 7,
    kDayCoupon = 8,
    kDaySalesBeforeDiscount = 9,
    kDayDiscount = 10,
    kDayCost = 11,
    kDayCostAgain = 12,
};

// The bills a day posting takes: kept at the till (1) or made into a full tax invoice (2).
const char* const kDayBills = "(PosStatus = 1 OR PosStatus = 2)";
// A bill, not cancelled, paid by a coupon worth its bill or more: the customer may have
// left some of the coupon, a gain of the shop.
const char* const kCouponOverBill = "(IsCancel = 0 AND CoupongAmount > 0 AND CoupongAmount >= NetDebtAmount)";
// The day's sums: the bills' columns and the names ReadPosBillMoney and the day read them by.
const std::pair<const char*, const char*> kDaySumColumns[] = {{"BeforeTaxAmount", "BeforeTaxAmount"},
                                                              {"ZeroTaxAmount", "ZeroTaxAmount"},
                                                              {"ExceptTaxAmount", "ExceptTaxAmount"},
                                                              {"TaxAmount", "TaxAmount"},
                                                              {"SumCashAmount", "SumCashAmount"},
                                                              {"ChangeAmount", "ChangeAmount"},
                                                              {"SumCreditAmount", "SumCreditAmount"},
                                                              {"ChargeAmount", "ChargeAmount"},
                                                              {"CoupongAmount", "CoupongAmount"},
                                                              {"DisCountAmount", "DisCountAmount"},
                                                              {"DiffAmount", "SumDiff"},
                                                              {"TotalAmount", "TotalAmount"}};

// The day's figures that format lines can ask for. The stored sums come from the queries in
// workOutDay, and the three derived ones are filled there from them; amountOf merely picks one, so
// it must not be called before they are set.
struct DaySums : CPosBillMoney {
    double diff = 0, cost = 0;
    double netSales = 0, salesBeforeDiscount = 0, discountWithoutTax = 0;

    std::optional<double> amountOf(int condition, int decimals) const
    {
        switch (condition) {
        case kDayNetSales:
            return netSales;
        case kDayTax:
            return sold.tax;
        case kDayCashReceived:
            // The cash figure is what the shop kept, so the change is added back to get what was
            // handed over: a bill of 80 paid with 100 has cash 80 and change 20, and gives 100
            // here.
            return cash + change;
        case kDayChange:
            return change;
        case kDayCash:
            return cash;
        case kDayCardWithCharge:
            return charge + credit;
        case kDayCharge:
            return charge;
        case kDayCoupon:
            return coupon;
        case kDaySalesBeforeDiscount:
            return salesBeforeDiscount;
        case kDayDiscount:
            return discountWithoutTax;
        case kDayCost:
        case kDayCostAgain:
            return cost;
        default:
            // Conditions 14 and 15 are answered here. Any other number gives no amount, and its
            // row then stands with 0 on both sides.
            return DiffConditionAmount(condition, diff, decimals);
        }
    }
};

double discountWithoutTax(double discount, double rate, int decimals)
{
    // Takes the VAT out of an amount that includes it: 10.70 at rate 7 is 10.70 - 10.70 * 7 / 107
    // = 10.00.
    return XRound(discount - discount * rate / (rate + 100), decimals);
}

}  // namespace

CPostPosDayGL::CPostPosDayGL(CZDataSource& db) : m_db(db) {}

// Builds the number from the till and the date as yymmdd: till 01 on 05/03/2024 gives 01240305.
// The year digits are those of the displayed date, so they follow yearType. A blank till, or a
// date whose display is shorter than ten characters, gives an empty number, which ValidateVoucher
// refuses.
QString CPostPosDayGL::VoucherNoOf(const QString& machine, const QDate& date, int yearType)
{
    const QString till = machine.trimmed();
    const QString shown = dates::toDisplay(date, yearType);  // dd/mm/yyyy
    if (till.isEmpty() || shown.size() < 10)
        return QString();
    return till + shown.right(2) + shown.mid(3, 2) + shown.left(2);
}

QString CPostPosDayGL::VoucherNo() const { return VoucherNoOf(MachineNo, SaleDate, App().companyConfig.YearType); }

// Names the day's range of bills: A1-0001 and A1-0042 give A1-0001-0042. When the last four
// characters contain a hyphen, three are taken, so A1-001 and A1-042 give A1-001-042 and not a
// doubled hyphen. A last number under four characters, such as the empty one of a day without
// bills, is returned as it is.
QString CPostPosDayGL::MakeDayTaxNo(const QString& firstBillNo, const QString& lastBillNo)
{
    if (lastBillNo.size() < 4)
        return lastBillNo;
    if (lastBillNo.right(4).contains(QLatin1Char('-')))
        return firstBillNo + QLatin1Char('-') + lastBillNo.right(3);
    return firstBillNo + QLatin1Char('-') + lastBillNo.right(4);
}

// Lists the format's lines without amounts, those with an empty account included. It also sets
// BookCode, which CalculateVoucher leaves alone. It does not count as showing the day: a post
// still needs CalculateVoucher for its date and till.
bool CPostPosDayGL::LoadFormatLines()
{
    const CPosFormat format = LoadPosFormat(m_db, kFormatCode);
    BookCode = format.BookCode;
    Rows.clear();
    for (const CPosFormatLine& line : format.Lines)
        Rows.push_back({line.AccountCode, line.AccountName, line.IsDebit, line.Condition, 0, 0});
    return format.Found;
}

// Informs and does not block: it returns nothing, and CalculateVoucher carries on whatever is
// listed. It does nothing for an inventory method other than 1 or when the window gave no list
// hook.
void CPostPosDayGL::CheckMissingCost(const CPosPostHooks& hooks)
{
    if (App().companyConfig.InventoryMethod != 1 || !hooks.showList)
        return;
    CZRowset rows(&m_db);
    // The left join keeps sale lines whose item is not in KXItem; with an inner join they would be
    // missing from the list. A cost that is NULL, 0 or negative counts as missing.
    rows.Open(QStringLiteral("SELECT s.DocNo, s.DocDate, s.ArCode, s.MachineCode, s.ItemCode, s.ItemName, "
                             "i.Name2 AS ItemName2, s.Qty, s.Price "
                             "FROM KXArInvoiceSub s LEFT JOIN KXItem i ON i.Code = s.ItemCode "
                             "WHERE %1 AND s.TransState = 0 AND s.IsCancel = 0 "
                             "AND (s.SumOfCost IS NULL OR s.SumOfCost <= 0) AND s.DocDate = ? AND s.MachineNo = ? "
                             "ORDER BY s.DocNo, s.LineNumber")
                  .arg(QLatin1String(kDayBills)),  // PosStatus: the item has none
              {SaleDate, MachineNo});
    if (rows.IsEOF())
        return;
    QStringList list;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const auto cell = [&rows](const char* column) { return rows.GetFieldValue(QString::fromLatin1(column)); };
        list << QStringList{cell("DocNo"),       cell("DocDate"),  cell("ArCode"),
                            cell("MachineCode"), cell("ItemCode"), ShownName(cell("ItemName"), cell("ItemName2")),
                            cell("Qty"),         cell("Price")}
                    .join(QLatin1Char('\t'));
    }
    hooks.showList(AppText("POS_EMPTY_COST"), AppText("POS_EMPTY_COST_DAY_NOTE"),
                   QStringList{AppText("DOCNO"), AppText("DOCDATE"), AppText("ARCODE"), AppText("SERIAL_NO"),
                               AppText("ITEMCODE"), AppText("ITEMNAME"), AppText("ITEMQTY"), AppText("TOTAL")}
                       .join(QLatin1Char('\t')),
                   QStringLiteral("120\t100\t100\t100\t100\t100\t100\t90\t90"), list);
}

// Expands one format line of condition 13 into a row per item account group. The rows take the
// line's side and condition, but their account is the group's revenue account, not the line's own.
bool CPostPosDayGL::addGroupRows(const CPosFormatLine& line, std::vector<CPosDayRow>& dayRows)
{
    const int decimals = App().companyConfig.AmountPoint;
    CZRowset rows(&m_db);
    // The inner joins leave out sale lines whose item is unknown or belongs to no existing group.
    // The ORDER BY matters beyond display: SameAs compares rows by position, so two runs over the
    // same bills must list the groups in the same order.
    if (!rows.Open(QStringLiteral("SELECT SUM(s.NetAmount) AS SumNetAmount, g.CODE AS ACCGROUP "
                                  "FROM KXArInvoiceSub s, KXItem i, KXITEMACCGROUP g "
                                  "WHERE s.TransState = 0 AND s.ItemCode = i.Code AND i.ACCGROUPCODE = g.CODE "
                                  "AND s.IsCancel = 0 AND (s.PosStatus = 1 OR s.PosStatus = 2) "
                                  "AND s.DocDate = ? AND s.MachineNo = ? GROUP BY g.CODE ORDER BY g.CODE"),
                   {SaleDate, MachineNo}))
        return false;
    // The groups are gathered first, so that the account lookups below run once the rowset has
    // been walked to its end.
    std::vector<std::pair<QString, double>> groups;
    for (; !rows.IsEOF(); rows.FetchRow())
        groups.emplace_back(rows.GetFieldValue(QStringLiteral("ACCGROUP")),
                            rows.GetFieldValueDouble(QStringLiteral("SumNetAmount"), decimals));
    for (const auto& [group, amount] : groups) {
        // The lookup fills three accounts, of which the revenue account is the one used here.
        QString item, revenue, cost;
        GetItemAccGroupAccounts(m_db, group, item, revenue, cost);
        CPosDayRow row{revenue.trimmed(), QString(), line.IsDebit, line.Condition, 0, 0};
        // A group without a revenue account keeps its row with an empty code. RowsDebit,
        // RowsCredit and writeDay pass over such a row, so its amount is in neither the totals nor
        // the voucher.
        if (!row.AccountCode.isEmpty())
            GetAccountName(m_db, row.AccountCode, row.AccountName);
        (line.DebitSide() ? row.Debit : row.Credit) = amount;
        dayRows.push_back(row);
    }
    return true;
}

bool CPostPosDayGL::couponLeftOver(int decimals, double* leftOver)
{
    // What customers left on coupons worth more than their bills is a gain of the shop, on
    // the lines of a positive difference.
    *leftOver = 0;
    CZRowset rows(&m_db);
    if (!rows.Open(QStringLiteral("SELECT NetDebtAmount, CoupongAmount, SumCashAmount, SumCreditAmount, DiffAmount "
                                  "FROM KXArInvoice WHERE %1 AND %2 AND DocDate = ? AND MachineNo = ?")
                       .arg(QLatin1String(kDayBills), QLatin1String(kCouponOverBill)),
                   {SaleDate, MachineNo}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        // Columns are counted from 1 in the order of the SELECT: 3 and 4, cash and credit, are
        // what was taken besides the coupon. A bill of 450 paid by a coupon of 500 with no
        // rounding difference adds 50.
        const auto amount = [&rows, decimals](int column) { return rows.GetFieldValueDouble(column, decimals); };
        *leftOver +=
            CPosSaleFigures::CouponLeftOver(amount(1), amount(2), amount(3) + amount(4), amount(5), decimals);
    }
    return true;
}

// Works out the day's voucher from the bills as the database gives them now, into day alone,
// leaving the shown rows untouched. CalculateVoucher calls it for display and writeDay calls it
// again under the lock, so the same bills and format must lead to the same rows in the same order.
// On failure error holds the database's message and day may be partly filled.
bool CPostPosDayGL::workOutDay(const CPosFormat& format, CPosDayVoucher* day, QString* error)
{
    const int decimals = App().companyConfig.AmountPoint;
    const auto failed = [this, error] {
        *error = m_db.lastError();
        return false;
    };
    DaySums sums;
    CZRowset rows(&m_db);
    const QVariantList dayKey = {SaleDate, MachineNo};
    // One pass over the day's bills: the sums of those not cancelled, the range of bill
    // numbers of them all, and how many were paid by a coupon worth their bill or more
    // (only those need reading one by one for what was left on the coupon).
    QString daySums;
    // Each pair adds one sum followed by a comma and a space, which is why MAX follows %1 directly
    // in the statement below. The cancelled test sits inside each sum and not in the WHERE, where
    // it would also take cancelled bills out of the range of numbers.
    for (const auto& [column, name] : kDaySumColumns)
        daySums += QStringLiteral("SUM(CASE WHEN IsCancel = 0 THEN %1 END) AS %2, ")
                       .arg(QLatin1String(column), QLatin1String(name));
    if (!rows.Open(QStringLiteral("SELECT %1MAX(DocNo) AS MaxDocNo, MIN(DocNo) AS MinDocNo, SUM(CASE WHEN %2 THEN 1 "
                                  "ELSE 0 END) AS CouponOverBills FROM KXArInvoice WHERE %3 AND DocDate = ? AND "
                                  "MachineNo = ?")
                       .arg(daySums, QLatin1String(kCouponOverBill), QLatin1String(kDayBills)),
                   dayKey))
        return failed();
    *day = {};
    int couponOverBills = 0;
    // An aggregate without GROUP BY gives one row even for a day without bills, with NULL as the
    // smallest and largest number, so this branch does not show that there were sales.
    if (!rows.IsEOF()) {
        // The cast assigns the part shared with the bill-by-bill figures and leaves the day's own
        // members as they are.
        static_cast<CPosBillMoney&>(sums) = ReadPosBillMoney(rows, decimals);
        sums.diff = rows.value(QStringLiteral("SumDiff")).toDouble();
        day->LastBillNo = rows.GetFieldValue(QStringLiteral("MaxDocNo")).trimmed();
        day->FirstBillNo = rows.GetFieldValue(QStringLiteral("MinDocNo")).trimmed();
        couponOverBills = rows.GetFieldValueInt(QStringLiteral("CouponOverBills"));
    }
    double leftOver = 0;
    // The per-bill query runs only when the count above found such a bill; otherwise leftOver
    // stays 0.
    if (couponOverBills > 0 && !couponLeftOver(decimals, &leftOver))
        return failed();
    // Both go to the difference conditions as one net figure: a rounding difference of -0.25 and
    // 50 left on coupons give 49.75, which lands on condition 14 and leaves 15 without an amount.
    sums.diff += leftOver;
    // The exempt and zero-rated items' share of the bill discounts carries no VAT; the sales
    // are taken net of the whole discount, so that they and the VAT add up to what was paid.
    const double rate = App().companyConfig.DefaultTaxRate;
    // The two parts of the discount are treated apart, since VAT is contained in the taxable one
    // alone. With a discount of 21.40, of which 10.70 is untaxed, and rate 7, the taxable 10.70
    // becomes 10.00 and the discount without tax is 20.70. Net sales of 186.30 plus 20.70 give
    // sales before discount of 207.00, which is 100 taxable without VAT and 107 exempt.
    const double untaxedDiscount = sums.sold.UntaxedDiscount(decimals);
    sums.discountWithoutTax =
        XRound(discountWithoutTax(sums.sold.discount - untaxedDiscount, rate, decimals) + untaxedDiscount, decimals);
    sums.netSales = sums.sold.NetSales(decimals);
    sums.salesBeforeDiscount = XRound(sums.netSales + sums.discountWithoutTax, decimals);

    // The cost is stored on the sale lines and not on the bill, so it needs a query of its own
    // over the same date, till and statuses.
    if (!rows.Open(QStringLiteral("SELECT SUM(SumOfCost) AS SumSumOfCost FROM KXArInvoiceSub WHERE %1 "
                                  "AND IsCancel = 0 AND DocDate = ? AND MachineNo = ?")
                       .arg(QLatin1String(kDayBills)),
                   dayKey))
        return failed();
    if (!rows.IsEOF())
        sums.cost = rows.value(QStringLiteral("SumSumOfCost")).toDouble();

    for (const CPosFormatLine& line : format.Lines) {
        // This test comes before the one for item groups, so a condition 13 line needs some
        // account code to be expanded, even though its rows do not use that code.
        if (line.AccountCode.isEmpty())
            continue;
        if (line.Condition == kConditionItemGroups) {
            if (!addGroupRows(line, day->Rows))
                return failed();
            continue;
        }
        CPosDayRow row{line.AccountCode, line.AccountName, line.IsDebit, line.Condition, 0, 0};
        // The amount goes to the line's side with its sign kept, so a negative figure stays
        // negative there and is not moved across. A line without an amount still gets its row, and
        // WritePosVoucher leaves it out when storing.
        if (const std::optional<double> amount = sums.amountOf(line.Condition, decimals))
            (line.DebitSide() ? row.Debit : row.Credit) = *amount;
        day->Rows.push_back(row);
    }
    return true;
}

// Decides whether a voucher worked out again still matches the shown one. Rows are compared by
// position and amounts at the given decimals; account names are ignored, since they are display
// text that is not stored with the voucher.
bool CPosDayVoucher::SameAs(const CPosDayVoucher& other, int decimals) const
{
    // The numbers are compared as well as the amounts because they form the tax number. A new last
    // bill that was cancelled adds nothing to the sums but still moves LastBillNo.
    if (FirstBillNo != other.FirstBillNo || LastBillNo != other.LastBillNo || Rows.size() != other.Rows.size())
        return false;
    for (size_t i = 0; i < Rows.size(); ++i) {
        const CPosDayRow &mine = Rows[i], &theirs = other.Rows[i];
        if (mine.AccountCode != theirs.AccountCode || mine.IsDebit != theirs.IsDebit ||
            mine.Condition != theirs.Condition || !AmountsEqual(mine.Debit, theirs.Debit, decimals) ||
            !AmountsEqual(mine.Credit, theirs.Credit, decimals))
            return false;
    }
    return true;
}

// Makes a worked-out day the one on display. The copy in m_shownDay is what writeDay compares
// with, while Rows is what gets totalled and written. Date and till are kept with it so that
// ValidateVoucher can tell when either was changed afterwards.
void CPostPosDayGL::takeShown(const CPosDayVoucher& day)
{
    m_shownDay = day;
    Rows = day.Rows;
    FirstBillNo = day.FirstBillNo;
    LastBillNo = day.LastBillNo;
    m_shown = true;
    m_shownDate = SaleDate;
    m_shownMachine = MachineNo;
}

// Shows the day and writes nothing. When the day cannot be worked out, takeShown is not reached
// and the rows of the earlier Show stay.
bool CPostPosDayGL::CalculateVoucher(const CPosPostHooks& hooks)
{
    if (MachineNo.trimmed().isEmpty()) {
        ShowMessage(AppText("MESS_NOT_MACHINE"));
        return false;
    }
    CheckMissingCost(hooks);
    // Kept in a member so that writeDay works the day out again by this same format.
    m_shownFormat = LoadPosFormat(m_db, kFormatCode);
    CPosDayVoucher day;
    QString error;
    if (!workOutDay(m_shownFormat, &day, &error)) {
        ShowMessage(error);
        return false;
    }
    takeShown(day);
    return true;
}

// Rows with an empty account are left out because writeDay does not put them in the voucher;
// counting them would let the checks pass on a total that is not written.
double CPostPosDayGL::RowsDebit() const
{
    double total = 0;
    for (const CPosDayRow& row : Rows)
        if (!row.AccountCode.isEmpty())
            total += row.Debit;
    return XRound(total, App().companyConfig.AmountPoint);
}

double CPostPosDayGL::RowsCredit() const
{
    double total = 0;
    for (const CPosDayRow& row : Rows)
        if (!row.AccountCode.isEmpty())
            total += row.Credit;
    return XRound(total, App().companyConfig.AmountPoint);
}

// Refuses at the first rule broken, with a single message. It reads no bills, so whether the shown
// figures are still current is settled later, in writeDay.
bool CPostPosDayGL::ValidateVoucher()
{
    const auto refuse = [](const char* key) {
        ShowMessage(AppText(key));
        return false;
    };
    if (MachineNo.trimmed().isEmpty())
        return refuse("MESS_NOT_MACHINE");
    // The lines belong to the date and till of the last Show; a post for another day
    // would mark and tax that day's bills with these lines.
    if (!m_shown || SaleDate != m_shownDate || MachineNo.trimmed() != m_shownMachine.trimmed())
        return refuse("MSG_POSTGL_SHOW_AGAIN");
    const QString voucherNo = VoucherNo();
    if (voucherNo.isEmpty() || voucherNo.size() > kLongestVoucherNo)
        return refuse("DOCNO_EMPTY");
    if (BookCode.trimmed().isEmpty() || BookCode.trimmed().size() > kLongestBookCode)
        return refuse("BOOKCODE_ISEMPTY");
    // Testing the credit side is enough: CheckBalance, which follows, requires the debit side to
    // equal it, so a voucher of zeros cannot pass both.
    if (AmountsEqual(RowsCredit(), 0.0, App().companyConfig.AmountPoint))
        return refuse("DEBIT_CERDIT_ZERO");
    return true;
}

// Both totals are stored before the comparison, so they are up to date after a refusal too. They
// must agree at the company's amount decimals; WritePosVoucher later makes its own test at two.
bool CPostPosDayGL::CheckBalance()
{
    DebitTotal = RowsDebit();
    CreditTotal = RowsCredit();
    if (AmountsEqual(DebitTotal, CreditTotal, App().companyConfig.AmountPoint))
        return true;
    ShowMessage(AppText("DEBIT_NETEQOUL_CERDIT"));
    return false;
}

// Writes the one VAT row that stands for the day's ordinary bills. DayTaxNo has to be set before
// the call, which writeDay does from the locked bills. The row carries the voucher's number, book
// and source, the three values by which writeDay deletes it when the day is posted again.
bool CPostPosDayGL::writeDayTax(const QString& docNo, const QString& stamp, QString* error)
{
    // The bills made full tax invoices stand in their invoices' own rows.
    CSaleTaxFigures sums;
    // The VAT figures are read from the sales and not taken from the voucher rows, whose content
    // depends on how the format is set up.
    if (!DayOutputTaxFigures(m_db, SaleDate, MachineNo, false, App().companyConfig.AmountPoint, &sums, error))
        return false;
    const CCompanyConfig& company = App().companyConfig;
    CMakeSQLScript row;
    row.ClearFieldDataTemp();
    row.AddFieldForSave(QStringLiteral("BookCode"), BookCode, kFieldText);
    row.AddFieldForSave(QStringLiteral("SaveFrom"), kPosVoucherSource);
    row.AddFieldForSave(QStringLiteral("DocNo"), docNo, kFieldText);
    row.AddFieldForSave(QStringLiteral("Source"), kPosVoucherSource);
    row.AddFieldValue(QStringLiteral("DocDate"), SaleDate);
    row.AddFieldForSave(QStringLiteral("TaxNo"), DayTaxNo, kFieldText);
    row.AddFieldValue(QStringLiteral("TaxDate"), SaleDate);
    // One row covers bills of many customers, so it is entered under the till's default customer.
    row.AddFieldForSave(QStringLiteral("ArCode"), App().posConfig.DefaultCustCode, kFieldText);
    row.AddFieldForSave(QStringLiteral("TaxRate"), company.DefaultTaxRate, 4);
    row.AddFieldForSave(QStringLiteral("ShortTaxDesc"),
                        GetFieldByKey(m_db, QStringLiteral("TRmMachine"), QStringLiteral("MachineNo"),
                                      QStringLiteral("MachineCode"), MachineNo),
                        kFieldText);
    row.AddFieldForSave(QStringLiteral("Process"), 0);
    row.AddFieldForSave(QStringLiteral("IsPos"), kDayTaxPos);
    row.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), sums.beforeTax, company.AmountPoint);
    row.AddFieldForSave(QStringLiteral("TaxAmount"), sums.tax, company.AmountPoint);
    row.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), sums.exempt, company.AmountPoint);
    row.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), sums.zeroRated, company.AmountPoint);
    row.AddFieldForSave(QStringLiteral("CreatorCode"), App().UserCode, kFieldText);
    row.AddFieldForSave(QStringLiteral("CreateDateTime"), stamp, kFieldDateTime);
    if (!row.InsertDB(m_db, QStringLiteral("KXOutputTax"))) {
        *error = row.lastError();
        return false;
    }
    return true;
}

// Gives each cancelled bill of status 1 a VAT row of its own under its bill number; cancelled
// bills of status 2 are not selected. A day without such bills writes nothing and succeeds.
bool CPostPosDayGL::writeCancelledBillTaxes(const QString& stamp, QString* error)
{
    struct CancelledBill {
        QString docNo, arCode;
        double total;
    };
    // The bills are copied out first, so the deletes and inserts below do not run while the rowset
    // is being walked.
    std::vector<CancelledBill> bills;
    CZRowset rows(&m_db);
    if (!rows.Open(QStringLiteral("SELECT DocNo, ArCode, TotalAmount FROM KXArInvoice WHERE PosStatus = 1 "
                                  "AND IsCancel = 1 AND DocDate = ? AND MachineNo = ? ORDER BY DocNo"),
                   {SaleDate, MachineNo})) {
        *error = m_db.lastError();
        return false;
    }
    for (; !rows.IsEOF(); rows.FetchRow())
        bills.push_back({rows.GetFieldValue(QStringLiteral("DocNo")).trimmed(),
                         rows.GetFieldValue(QStringLiteral("ArCode")),
                         rows.value(QStringLiteral("TotalAmount")).toDouble()});
    const CCompanyConfig& company = App().companyConfig;
    CMakeSQLScript row;
    for (const CancelledBill& bill : bills) {
        // These rows are stored under the bill's number, so the delete by voucher number in
        // writeDay does not reach them. Without this one, posting the day again would add a second
        // row for the same bill.
        if (m_db.Execute(QStringLiteral("DELETE FROM KXOutputTax WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                         {bill.docNo, BookCode, kPosVoucherSource}) < 0) {
            *error = m_db.lastError();
            return false;
        }
        row.ClearFieldDataTemp();
        row.AddFieldForSave(QStringLiteral("BookCode"), BookCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("SaveFrom"), kPosVoucherSource);
        row.AddFieldForSave(QStringLiteral("DocNo"), bill.docNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("Source"), kPosVoucherSource);
        row.AddFieldValue(QStringLiteral("DocDate"), SaleDate);
        row.AddFieldForSave(QStringLiteral("TaxNo"), bill.docNo, kFieldText);
        row.AddFieldValue(QStringLiteral("TaxDate"), SaleDate);
        row.AddFieldForSave(QStringLiteral("TaxRate"), company.DefaultTaxRate, 4);
        row.AddFieldForSave(QStringLiteral("ArCode"), bill.arCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("ShortTaxDesc"), AppText("MESS_POS_1") + QLatin1Char(' ') + bill.docNo,
                            kFieldText);
        row.AddFieldForSave(QStringLiteral("Process"), 0);
        row.AddFieldForSave(QStringLiteral("IsPos"), kDayTaxPos);
        row.AddFieldForSave(QStringLiteral("IsCancel"), kTaxOfCancelledBill);
        // The bill's TotalAmount goes in whole as the before-tax amount with no VAT beside it: a
        // cancelled bill of 107 is entered as 107 and 0, not as 100 and 7.
        row.AddFieldForSave(QStringLiteral("BeforeTaxAmount"), bill.total, company.AmountPoint);
        row.AddFieldForSave(QStringLiteral("TaxAmount"), 0.0, company.AmountPoint);
        row.AddFieldForSave(QStringLiteral("ExceptTaxAmount"), 0.0, company.AmountPoint);
        row.AddFieldForSave(QStringLiteral("ZeroTaxAmount"), 0.0, company.AmountPoint);
        row.AddFieldForSave(QStringLiteral("CreatorCode"), App().UserCode, kFieldText);
        row.AddFieldForSave(QStringLiteral("CreateDateTime"), stamp, kFieldDateTime);
        if (!row.InsertDB(m_db, QStringLiteral("KXOutputTax"))) {
            *error = row.lastError();
            return false;
        }
    }
    return true;
}

// Does the whole post inside the transaction PostVoucher opened. A false return has three
// meanings, told apart by unit: Confirmed and Changed are set here, while any other stop leaves it
// at Failed with the reason in error. The caller must roll back on false, since the old voucher
// may already be deleted by then.
bool CPostPosDayGL::writeDay(const QString& docNo, DayUnit* unit, QString* error)
{
    const int decimals = App().companyConfig.AmountPoint;
    // The day's bills first, in number order, before the voucher and the marks: in the
    // order every writer of a sale takes them. The lock is the unit's first read, so its
    // snapshot holds the bills as locked: a bill a till saves after it is neither in the
    // voucher worked out below nor marked.
    if (!LockSalesWhere(
            m_db, QStringLiteral("%1 AND IsCancel = 0 AND DocDate = ? AND MachineNo = ?").arg(QLatin1String(kDayBills)),
            {SaleDate, MachineNo})) {
        *error = m_db.lastError();
        return false;
    }
    // A confirmed voucher must not be replaced, so this has to come before the deletes below.
    CZRowset confirmed(&m_db);
    if (!confirmed.Open(QStringLiteral("SELECT IsConfirm FROM KXTrans WHERE DocNo = ? AND BookCode = ? AND Source = ? "
                                       "AND IsConfirm = 1"),
                        {docNo, BookCode, kPosVoucherSource})) {
        *error = m_db.lastError();
        return false;
    }
    if (!confirmed.IsEOF()) {
        *unit = DayUnit::Confirmed;
        return false;
    }
    confirmed.Close();
    // The voucher, the VAT row and the marks describe the same bills: those locked. When
    // they are not the bills Show worked the voucher out from, nothing is written and the
    // voucher is shown again as they give it (by the format as Show read it: what changed
    // is the bills).
    CPosDayVoucher day;
    if (!workOutDay(m_shownFormat, &day, error))
        return false;
    if (!day.SameAs(m_shownDay, decimals)) {
        *unit = DayUnit::Changed;
        // Put aside and not shown yet, because the transaction is still open; PostVoucher hands it
        // to takeShown once the attempt has ended.
        m_changedDay = day;
        return false;
    }
    // Set before writeDayTax, which stores it as the tax number of the day's row.
    DayTaxNo = MakeDayTaxNo(day.FirstBillNo, day.LastBillNo);

    CPosVoucher voucher;
    voucher.DocNo = docNo;
    voucher.BookCode = BookCode;
    voucher.DocDate = SaleDate;
    voucher.Description = Description;
    const QString department = App().posConfig.Department.trimmed();
    for (size_t i = 0; i < Rows.size(); ++i) {
        const CPosDayRow& line = Rows[i];
        if (line.AccountCode.isEmpty())
            continue;
        CPosVoucherRow row;
        row.AccountCode = line.AccountCode;
        row.Debit = line.Debit;
        row.Credit = line.Credit;
        row.LineNumber = int(i);
        row.DepartCode = department;
        voucher.Rows.push_back(row);
    }
    const QString stamp = CurrentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
    // The old voucher and its VAT row go first, so that posting a day again replaces them instead
    // of adding a second set.
    if (!DeletePosVouchers(m_db, {docNo}, BookCode, error))
        return false;
    if (m_db.Execute(QStringLiteral("DELETE FROM KXOutputTax WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                     {docNo, BookCode, kPosVoucherSource}) < 0) {
        *error = m_db.lastError();
        return false;
    }
    // The voucher is tested for balance inside this call, after the deletes; a refusal there
    // relies on the caller's rollback to bring the old rows back.
    if (!WritePosVoucher(m_db, voucher, decimals, error) || !writeDayTax(docNo, stamp, error) ||
        !writeCancelledBillTaxes(stamp, error))
        return false;
    // Only the bills not marked yet: a bill rewritten unchanged would still stand as
    // changed to the stock job's snapshot, which would then have to run again.
    if (m_db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsPostGL = 1 WHERE %1 AND IsCancel = 0 AND DocDate = ? "
                                    "AND MachineNo = ? AND COALESCE(IsPostGL, 0) <> 1")
                         .arg(QLatin1String(kDayBills)),
                     {SaleDate, MachineNo}) < 0 ||
        !writePostLog()) {
        *error = m_db.lastError();
        return false;
    }
    *unit = DayUnit::Written;
    return true;
}

// With logging switched off there is nothing to write and that counts as success. Inside writeDay
// a false from here undoes the post, so a posted day has its log entry whenever logging is on.
bool CPostPosDayGL::writePostLog()
{
    const int logBookUse = App().companyConfig.LogBookUse;
    return logBookUse == 0 || WriteUserLog(m_db, logBookUse, App().UserCode, AppText("73000"), 0, 0,
                                           kCmdPostSalesToGlByDay, QString(), QString(), 0) >= 0;
}

// Runs writeDay in a snapshot transaction, repeated when it conflicts with another writer, and
// turns the outcome into one message and one result. It makes no checks of its own on the date,
// till or book, so ValidateVoucher and CheckBalance have to pass first.
PosDayPostResult CPostPosDayGL::PostVoucher()
{
    const QString docNo = VoucherNo();
    QString error;
    DayUnit unit = DayUnit::Failed;
    const UnitRun run = RunRetryingConflicts(m_db, [&] {
        // The lambda can run more than once, so the outcome is reset at each start; otherwise
        // Confirmed or Changed from an earlier attempt could be reported for a later one that
        // failed to open its transaction.
        unit = DayUnit::Failed;
        CZTransaction tx(m_db);
        if (!tx.StartSnapshotTransaction()) {
            error = tx.lastError();
            return false;
        }
        if (!writeDay(docNo, &unit, &error)) {
            tx.Abort();
            return false;
        }
        // When the commit fails, the comma expression sets unit back, keeps the error and yields
        // false. Without that unit would still say Written, and the log entry undone with the
        // transaction would not be written again.
        return tx.Commit() || (unit = DayUnit::Failed, error = tx.lastError(), false);
    });
    if (unit != DayUnit::Written)
        writePostLog();  // the post that did not stand is logged on its own
    // Confirmed and Changed are looked at before run, because writeDay returned false for them as
    // well and the test on run would report them as plain failures.
    if (unit == DayUnit::Confirmed) {
        ShowMessage(AppText("MESS_POST_GL_ERROR"));
        return PosDayPostResult::Confirmed;
    }
    if (unit == DayUnit::Changed) {
        // From here the new figures count as shown, so the user can look them over and post again
        // without another Show.
        takeShown(m_changedDay);
        ShowMessage(AppText("MSG_POSTGL_DAY_CHANGED"));
        return PosDayPostResult::Changed;
    }
    // The general conflict text with the voucher number takes the place of whatever error the last
    // attempt left.
    if (run == UnitRun::Conflicted)
        error = AppText("MSG_UNIT_CONFLICT").arg(docNo);
    if (run != UnitRun::Done) {
        ShowMessage(AppText("MSG_POSTGL_FAIL") + QLatin1Char('\n') + error);
        return PosDayPostResult::Failed;
    }
    ShowMessage(AppText("MSG_POSTGL_COMPLETE"));
    return PosDayPostResult::Posted;
}

// The balance is tested after the date and till, so the totals are compared only for rows that
// belong to the chosen day. Both checks show their own message, and Refused tells the caller that
// no transaction was started.
PosDayPostResult CPostPosDayGL::OnPostGL()
{
    if (!ValidateVoucher() || !CheckBalance())
        return PosDayPostResult::Refused;
    return PostVoucher();
}
