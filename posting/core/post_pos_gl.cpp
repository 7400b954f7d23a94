#include "posting/core/post_pos_gl.h"

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_log.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/custom_plans.h"
#include "platform/db/dates.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_helpers.h"
#include "posting/stockjob/sale_locks.h"

const QString CPostPosGL::kFormatCode = QStringLiteral("POSCS");

namespace {

constexpr int kFullTaxBill = 3;

// Conditions of the format "POSCS" (13 to 15 are shared with the day posting).
enum PosBillCondition {
    kBillBase = 1,
    kBillTax = 2,
    kBillCash = 3,
    kBillChange = 4,
    kBillNetCash = 5,
    kBillCredit = 6,
    kBillCharge = 7,
    kBillCoupon = 8,
    kBillBaseAgain = 9,
    kBillDiscount = 10,
    kBillCost = 11,
    kBillCostAgain = 12,
};

const char* const kBillColumns =
    "DocNo, DocDate, BeforeTaxAmount, ZeroTaxAmount, ExceptTaxAmount, TaxAmount, SumCashAmount, ChangeAmount, "
    "SumCreditAmount, ChargeAmount, CoupongAmount, DisCountAmount, TaxNo, PosStatus, DiffAmount, TotalAmount, "
    "NetDebtAmount";

}  // namespace

struct CPostPosGL::Bill {
    QString docNo;
    QDate docDate;
    CPosSaleFigures sold;
    double cash = 0, change = 0, credit = 0, charge = 0, coupon = 0, diff = 0;

    // The amount a format line of the condition takes from this bill; none when it has none.
    std::optional<double> amountOf(int condition, double cost, int decimals) const
    {
        switch (condition) {
        case kBillBase:
        case kBillBaseAgain:
            return sold.NetSales(decimals);
        case kBillTax:
            return sold.tax;
        // The till stores the cash it kept: what was received less the change.
        case kBillCash:
            return XRound(cash + change, decimals);
        case kBillChange:
            return change;
        case kBillNetCash:
            return cash;
        case kBillCredit:
            return credit;
        case kBillCharge:
            return charge;
        case kBillCoupon:
            return coupon;
        case kBillDiscount:
            return sold.discount;
        case kBillCost:
        case kBillCostAgain:
            return XRound(cost, decimals);
        default:
            return DiffConditionAmount(condition, diff, decimals);
        }
    }
};

CPostPosGL::CPostPosGL(CZDataSource& db) : m_db(db) {}

bool CPostPosGL::LoadFormatLines()
{
    const CPosFormat format = LoadPosFormat(m_db, kFormatCode);
    Lines.clear();
    for (const CPosFormatLine& line : format.Lines)
        if (!line.AccountCode.isEmpty())
            Lines.push_back(line);
    if (format.Found)
        BookCode = format.BookCode;
    return format.Found;
}

bool CPostPosGL::CheckMissingCost(const CPosPostHooks& hooks)
{
    if (App().companyConfig.InventoryMethod != 1)
        return true;
    CZRowset rows(&m_db);
    rows.Open(QStringLiteral("SELECT DocNo, DocDate, MachineCode, TotalAmount, MyDescription FROM KXArInvoice "
                             "WHERE DocNo IN (SELECT DISTINCT DocNo FROM KXArInvoiceSub WHERE PosStatus = ? "
                             "AND TransState = 0 AND IsCancel = 0 AND (SumOfCost IS NULL OR SumOfCost <= 0)) "
                             "AND DocDate = ? AND MachineNo = ? ORDER BY DocNo"),
              {kFullTaxBill, Day, MachineNo});
    if (rows.IsEOF())
        return true;
    QStringList list;
    for (; !rows.IsEOF(); rows.FetchRow())
        list << QStringList{rows.GetFieldValue(QStringLiteral("DocNo")), rows.GetFieldValue(QStringLiteral("DocDate")),
                            rows.GetFieldValue(QStringLiteral("MyDescription")),
                            rows.GetFieldValue(QStringLiteral("MachineCode")),
                            rows.GetFieldValue(QStringLiteral("TotalAmount"))}
                    .join(QLatin1Char('\t'));
    if (hooks.showList)
        hooks.showList(AppText("POS_EMPTY_COST"),
                       QStringList{AppText("DOCNO"), AppText("DOCDATE"), AppText("DESCRIPTION"), AppText("SERIAL_NO"),
                                   AppText("TOTAL_SUM")}
                           .join(QLatin1Char('\t')),
                       QStringLiteral("120\t100\t250\t100\t100"), list);
    return false;
}

std::vector<CPostPosGL::Bill> CPostPosGL::readBills(bool cancelled)
{
    std::vector<Bill> bills;
    CZRowset rows(&m_db);
    if (!rows.Open(QStringLiteral("SELECT %1 FROM KXArInvoice WHERE PosStatus = ? AND IsCancel = ? AND DocDate = ? "
                                  "AND MachineNo = ? ORDER BY DocNo")
                       .arg(QLatin1String(kBillColumns)),
                   {kFullTaxBill, cancelled ? 1 : 0, Day, MachineNo}))
        return bills;
    const auto amount = [&rows, this](const char* column) {
        return rows.GetFieldValueDouble(QLatin1String(column), m_decimals);
    };
    for (; !rows.IsEOF(); rows.FetchRow()) {
        Bill bill;
        bill.docNo = rows.GetFieldValue(QStringLiteral("DocNo")).trimmed();
        bill.docDate = rows.dateValue(QStringLiteral("DocDate"));
        bill.sold.taxableItems = amount("TotalAmount");
        bill.sold.beforeTax = amount("BeforeTaxAmount");
        bill.sold.zeroRated = amount("ZeroTaxAmount");
        bill.sold.exempt = amount("ExceptTaxAmount");
        bill.sold.tax = amount("TaxAmount");
        bill.cash = amount("SumCashAmount");
        bill.change = amount("ChangeAmount");
        bill.credit = amount("SumCreditAmount");
        bill.charge = amount("ChargeAmount");
        bill.coupon = amount("CoupongAmount");
        bill.sold.discount = amount("DisCountAmount");
        // What the customer left on a coupon worth more than the bill goes where a positive
        // difference goes.
        bill.diff = amount("DiffAmount") + CPosSaleFigures::CouponLeftOver(amount("NetDebtAmount"), bill.coupon,
                                                                           bill.cash + bill.credit,
                                                                           amount("DiffAmount"), m_decimals);
        bills.push_back(bill);
    }
    return bills;
}

bool CPostPosGL::needs(int condition) const
{
    for (const CPosFormatLine& line : Lines)
        if (line.Condition == condition)
            return true;
    return false;
}

void CPostPosGL::readCosts()
{
    m_costs.clear();
    if (!needs(kBillCost) && !needs(kBillCostAgain))
        return;
    // The cost of the lines in force of every bill of the day, in one statement.
    CZRowset rows(&m_db);
    rows.Open(QStringLiteral("SELECT DocNo, SUM(SumOfCost) AS SumSumOfCost FROM KXArInvoiceSub WHERE PosStatus = ? "
                             "AND IsCancel = 0 AND DocDate = ? AND MachineNo = ? GROUP BY DocNo"),
              {kFullTaxBill, Day, MachineNo});
    for (; !rows.IsEOF(); rows.FetchRow())
        m_costs[rows.GetFieldValue(QStringLiteral("DocNo")).trimmed()] =
            AmountFromText(rows.GetFieldValue(QStringLiteral("SumSumOfCost")), m_decimals, false);
}

void CPostPosGL::readGroups(bool cancelled)
{
    m_groups.clear();
    if (!needs(kConditionItemGroups))
        return;
    // The lines of every bill of the pass summed by item accounting group; lines of an
    // item without a group take no part.
    CZRowset rows(&m_db);
    rows.Open(
        QStringLiteral("SELECT s.DocNo AS DocNo, g.CODE AS ACCGROUP, SUM(s.NetAmount) AS SumNet, "
                       "SUM(s.HomeAmount) AS SumHome, COUNT(*) AS LineCount "
                       "FROM KXArInvoice h, KXArInvoiceSub s, KXItem i, KXITEMACCGROUP g "
                       "WHERE h.PosStatus = ? AND h.IsCancel = ? AND h.DocDate = ? AND h.MachineNo = ? "
                       "AND s.DocNo = h.DocNo AND s.TransState = 0 AND s.ItemCode = i.Code AND i.ACCGROUPCODE = g.CODE "
                       "GROUP BY s.DocNo, g.CODE ORDER BY s.DocNo, g.CODE"),
        {kFullTaxBill, cancelled ? 1 : 0, Day, MachineNo});
    for (; !rows.IsEOF(); rows.FetchRow()) {
        GroupSum sum;
        sum.code = rows.GetFieldValue(QStringLiteral("ACCGROUP"));
        sum.net = rows.value(QStringLiteral("SumNet")).toDouble();
        sum.home = rows.value(QStringLiteral("SumHome")).toDouble();
        sum.lines = rows.GetFieldValueInt(QStringLiteral("LineCount"));
        m_groups[rows.GetFieldValue(QStringLiteral("DocNo")).trimmed()].push_back(sum);
    }
}

QString CPostPosGL::itemAccount(const QString& group)
{
    const auto known = m_itemAccounts.find(group);
    if (known != m_itemAccounts.end())
        return known->second;
    QString item, revenue, cost;
    GetItemAccGroupAccounts(m_db, group, item, revenue, cost);
    return m_itemAccounts[group] = item.trimmed();
}

CPosVoucher CPostPosGL::billVoucher(const Bill& bill, int& groupCounter)
{
    CPosVoucher voucher;
    voucher.DocNo = bill.docNo;
    voucher.BookCode = BookCode;
    voucher.DocDate = bill.docDate;
    voucher.Description = Description;
    const auto cost = m_costs.find(bill.docNo);
    for (size_t position = 0; position < Lines.size(); ++position) {
        const CPosFormatLine& line = Lines[position];
        if (line.Condition == kConditionItemGroups) {
            // Only the group rows are written; they count on the line's side.
            const auto groups = m_groups.find(bill.docNo);
            if (groups == m_groups.end())
                continue;
            for (const GroupSum& group : groups->second) {
                groupCounter += group.lines;
                const QString account = itemAccount(group.code);
                if (account.isEmpty())
                    continue;
                CPosVoucherRow row;
                row.GroupRow = true;
                row.AccountCode = account;
                row.LineNumber = groupCounter++;
                (line.DebitSide() ? row.Debit : row.Credit) = XRound(group.home, m_decimals);
                (line.DebitSide() ? row.FDebit : row.FCredit) = group.net;
                voucher.Rows.push_back(row);
            }
            continue;
        }
        const std::optional<double> amount =
            bill.amountOf(line.Condition, cost == m_costs.end() ? 0.0 : cost->second, m_decimals);
        if (!amount)
            continue;
        CPosVoucherRow row;
        row.AccountCode = line.AccountCode;
        row.LineNumber = int(position);
        (line.DebitSide() ? row.Debit : row.Credit) = *amount;
        voucher.Rows.push_back(row);
    }
    return voucher;
}

bool CPostPosGL::writeBill(const CPosVoucher& voucher, bool withReversal, QString* error)
{
    const CPosVoucher reversal = voucher.Reversal();
    const UnitRun run = RunRetryingConflicts(m_db, [&] {
        CZTransaction tx(m_db);
        if (!tx.StartTransaction()) {
            *error = tx.lastError();
            return false;
        }
        // The bill first, before its vouchers: in the order every writer of a sale takes them.
        const bool written =
            (LockSalesWhere(m_db, QStringLiteral("DocNo = ?"), {voucher.DocNo}) || (*error = m_db.lastError(), false)) &&
            DeletePosVouchers(m_db, {voucher.DocNo, reversal.DocNo}, voucher.BookCode, error) &&
            WritePosVoucher(m_db, voucher, m_decimals, error) &&
            (!withReversal || WritePosVoucher(m_db, reversal, m_decimals, error)) && markPosted(voucher.DocNo, error);
        if (!written) {
            tx.Abort();
            return false;
        }
        return tx.Commit() || (*error = tx.lastError(), false);
    });
    if (run == UnitRun::Conflicted)
        *error = AppText("MSG_UNIT_CONFLICT").arg(voucher.DocNo);
    return run == UnitRun::Done;
}

bool CPostPosGL::markPosted(const QString& docNo, QString* error)
{
    if (m_db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsPostGL = 1 WHERE DocNo = ? AND PosStatus = ?"),
                     {docNo, kFullTaxBill}) >= 0)
        return true;
    *error = m_db.lastError();
    return false;
}

void CPostPosGL::postPass(bool cancelled, const CPosPostHooks& hooks, CPosPostCounts& counts)
{
    const std::vector<Bill> bills = readBills(cancelled);
    if (bills.empty())
        return;
    readCosts();
    readGroups(cancelled);
    int groupCounter = 0;
    int done = 0;
    for (const Bill& bill : bills) {
        if (hooks.cancelled && hooks.cancelled()) {
            counts.cancelled = true;
            return;
        }
        const CPosVoucher voucher = billVoucher(bill, groupCounter);
        // Yes to the question does not store the bill unbalanced: the voucher write refuses
        // it with both sides and the difference.
        if (!voucher.Balances(m_decimals) &&
            !AskYesNo(bill.docNo + QStringLiteral("  ") + AppText("DEBIT_NETEQOUL_CERDIT_1"))) {
            ++counts.skipped;
        } else {
            QString error;
            if (writeBill(voucher, cancelled, &error)) {
                ++counts.posted;
            } else {
                ++counts.failed;
                if (counts.firstError.isEmpty())
                    counts.firstError = bill.docNo + QStringLiteral(": ") + error;
            }
        }
        if (hooks.step)
            hooks.step(++done, int(bills.size()));
    }
}

CPosPostCounts CPostPosGL::PostBills(const CPosPostHooks& hooks)
{
    CPosPostCounts counts;
    if (MachineNo.trimmed().isEmpty()) {
        ShowMessage(AppText("MESS_NOT_MACHINE"));
        counts.stopped = true;
        return counts;
    }
    if (BookCode.trimmed().isEmpty()) {
        ShowMessage(AppText("BOOKCODE_ISEMPTY_1"));
        counts.stopped = true;
        return counts;
    }
    m_decimals = App().companyConfig.AmountPoint;
    m_itemAccounts.clear();
    if (!CheckMissingCost(hooks)) {
        counts.stopped = true;
        return counts;
    }
    // The passes delete vouchers by bill while they add more to the same tables.
    const CZCustomPlans plansForTheGrowingVouchers(m_db);
    postPass(false, hooks, counts);
    if (!counts.cancelled)
        postPass(true, hooks, counts);
    return counts;
}

CPosPostCounts CPostPosGL::OnPostGL(const CPosPostHooks& hooks)
{
    const CPosPostCounts counts = PostBills(hooks);
    WriteUserLog(m_db, App().companyConfig.LogBookUse, App().UserCode, AppText("76000"), 0, 0, kCmdPostSalesToGlByBill,
                 QString(), QString(), 0);
    if (counts.stopped)
        return counts;
    // A bill that did not go in keeps the run from being reported as finished.
    QString message = AppText(counts.failed > 0 ? "MESS_POST_GL_NOT_COMPLETE" : "MESS_POST_GL_COMPLETE") +
                      QLatin1Char('\n') +
                      AppText("MESS_POST_GL_COUNTS").arg(counts.posted).arg(counts.skipped).arg(counts.failed);
    if (!counts.firstError.isEmpty())
        message += QLatin1Char('\n') + counts.firstError;
    ShowMessage(message);
    return counts;
}
