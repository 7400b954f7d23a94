/*
 * Posts the bills of one date and till that have PosStatus 3 to the ledger, one voucher per bill
 * and each in its own transaction; a cancelled bill gets its voucher and the reversal of it.
 * OnPostGL runs PostBills, which checks the input and then makes two passes, bills in force first
 * and cancelled ones second. For each bill postBill locks it, reads its amounts, builds the
 * voucher from the format lines, writes it and marks the bill. Lines and BookCode must be filled
 * beforehand, since posting does not load the format itself. The cost and group sums of the
 * current bill are passed between the steps in members.
 */
#include "posting/core/post_pos_gl.h"

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/user_log.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/core/xhelpers.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/dates.h"
#include "platform/db/replan_as_tables_grow.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_helpers.h"
#include "posting/stockjob/sale_locks.h"

#include <utility>

const QString CPostPosGL::kFormatCode = QStringLiteral("POSCS");

namespace {

// The one PosStatus this class lists, reads and marks. The day posting takes 1 and 2, so a bill
// does not fall under both.
constexpr int kFullTaxBill = 3;

// Conditions of the format "POSCS" (13 to 15 are shared with the day posting).
enum PosBillCondition {
    // These numbers are compared with the Condition of the loaded format lines, so renumbering one
    // would make existing formats take a different amount.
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

// The bill's amounts are read from the rowset by column name, so a field that the reading code
// asks for has to stay in this list.
const char* const kBillColumns =
    "DocNo, DocDate, BeforeTaxAmount, ZeroTaxAmount, ExceptTaxAmount, TaxAmount, SumCashAmount, ChangeAmount, "
    "SumCreditAmount, ChargeAmount, CoupongAmount, DisCountAmount, TaxNo, PosStatus, DiffAmount, TotalAmount, "
    "NetDebtAmount";

}  // namespace

// One bill's figures as read under the lock. Its cost is not among them: readBill leaves that in
// m_cost, and billVoucher hands it to amountOf.
struct CPostPosGL::Bill : CPosBillMoney {
    QString docNo;
    QDate docDate;
    // DiffAmount plus what was left over on a coupon, both added up in readBill. It serves only
    // the conditions that have no case of their own in amountOf.
    double diff = 0;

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
            // With 80 kept and 20 given back as change, this condition yields 100, kBillChange 20
            // and kBillNetCash 80. A format can therefore show cash received and change on two
            // lines or the net on one.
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

// Keeps only format lines that carry an account code, so needs() and billVoucher never see the
// others. When the format is not found Lines ends up without the previous format's lines, while
// BookCode keeps its value.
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

// Returns false when at least one bill of the day has a line in force whose cost is null, zero or
// negative, and PostBills then stops before any bill is posted. The check applies only under
// InventoryMethod 1; otherwise it passes at once.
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
    // The values follow the order of the headings passed to showList, not that of the SELECT: the
    // description comes before the machine code.
    for (; !rows.IsEOF(); rows.FetchRow())
        list << QStringList{rows.GetFieldValue(QStringLiteral("DocNo")), rows.GetFieldValue(QStringLiteral("DocDate")),
                            rows.GetFieldValue(QStringLiteral("MyDescription")),
                            rows.GetFieldValue(QStringLiteral("MachineCode")),
                            rows.GetFieldValue(QStringLiteral("TotalAmount"))}
                    .join(QLatin1Char('\t'));
    if (hooks.showList)
        hooks.showList(AppText("POS_EMPTY_COST"), AppText("POS_EMPTY_COST_BILLS_NOTE"),
                       QStringList{AppText("DOCNO"), AppText("DOCDATE"), AppText("DESCRIPTION"), AppText("SERIAL_NO"),
                                   AppText("TOTAL_SUM")}
                           .join(QLatin1Char('\t')),
                       QStringLiteral("120\t100\t250\t100\t100"), list);
    // The run is held back even when no showList hook is set to tell the user why.
    return false;
}

// Takes the bill numbers of a pass without locking them, so a bill may change before its turn
// comes. That is why readBill repeats the same conditions once the bill is locked.
QStringList CPostPosGL::billsOfPass(bool cancelled)
{
    QStringList docNos;
    CZRowset rows(&m_db);
    rows.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE PosStatus = ? AND IsCancel = ? AND DocDate = ? "
                             "AND MachineNo = ? ORDER BY DocNo"),
              {kFullTaxBill, cancelled ? 1 : 0, Day, MachineNo});
    for (; !rows.IsEOF(); rows.FetchRow())
        docNos << rows.GetFieldValue(1).trimmed();
    return docNos;
}

// Has three outcomes: false when a query failed, true with found empty when the bill no longer
// meets the pass's conditions, and true with found set. In the last case m_cost and m_groups also
// belong to this bill, so billVoucher has to run before the next bill is read.
bool CPostPosGL::readBill(const QString& docNo, bool cancelled, std::optional<Bill>* found)
{
    found->reset();
    // With the cost of the bill's lines in force, when the format takes it.
    const bool withCost = needs(kBillCost) || needs(kBillCostAgain);
    CZRowset rows(&m_db);
    if (!rows.Open(QStringLiteral("SELECT %1, %2 AS LinesCost FROM KXArInvoice h WHERE h.DocNo = ? "
                                  "AND h.PosStatus = ? AND h.IsCancel = ? AND h.DocDate = ? AND h.MachineNo = ?")
                       .arg(QLatin1String(kBillColumns),
                            withCost ? QStringLiteral("(SELECT SUM(s.SumOfCost) FROM KXArInvoiceSub s "
                                                      "WHERE s.DocNo = h.DocNo AND s.PosStatus = %1 AND s.IsCancel = 0)")
                                           .arg(kFullTaxBill)
                                     : QStringLiteral("0")),
                   {docNo, kFullTaxBill, cancelled ? 1 : 0, Day, MachineNo}))
        return false;
    if (rows.IsEOF())
        return true;
    const auto amount = [&rows, this](const char* column) {
        return rows.GetFieldValueDouble(QLatin1String(column), m_decimals);
    };
    Bill bill;
    // Fills just the inherited money part of the bill; the number, date and difference are set
    // separately below.
    static_cast<CPosBillMoney&>(bill) = ReadPosBillMoney(rows, m_decimals);
    bill.docNo = rows.GetFieldValue(QStringLiteral("DocNo")).trimmed();
    bill.docDate = rows.dateValue(QStringLiteral("DocDate"));
    // What the customer left on a coupon worth more than the bill goes where a positive
    // difference goes.
    bill.diff = amount("DiffAmount") + CPosSaleFigures::CouponLeftOver(amount("NetDebtAmount"), bill.coupon,
                                                                       bill.cash + bill.credit, amount("DiffAmount"),
                                                                       m_decimals);
    m_cost = AmountFromText(rows.GetFieldValue(QStringLiteral("LinesCost")), m_decimals, false);
    *found = bill;
    return readGroups(docNo);
}

// Tells whether a kept format line uses the condition, so that the cost subquery and the group
// query are run only for formats that take their result.
bool CPostPosGL::needs(int condition) const
{
    for (const CPosFormatLine& line : Lines)
        if (line.Condition == condition)
            return true;
    return false;
}

bool CPostPosGL::readGroups(const QString& docNo)
{
    // Cleared before the early return, so that sums of the previous bill cannot end up in this
    // bill's voucher.
    m_groups.clear();
    if (!needs(kConditionItemGroups))
        return true;
    // The bill's lines summed by item accounting group; lines of an item without a group
    // take no part.
    CZRowset rows(&m_db);
    if (!rows.Open(QStringLiteral("SELECT g.CODE AS ACCGROUP, SUM(s.NetAmount) AS SumNet, "
                                  "SUM(s.HomeAmount) AS SumHome, COUNT(*) AS LineCount "
                                  "FROM KXArInvoiceSub s, KXItem i, KXITEMACCGROUP g "
                                  "WHERE s.DocNo = ? AND s.TransState = 0 AND s.ItemCode = i.Code "
                                  "AND i.ACCGROUPCODE = g.CODE GROUP BY g.CODE ORDER BY g.CODE"),
                   {docNo}))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        GroupSum sum;
        sum.code = rows.GetFieldValue(QStringLiteral("ACCGROUP"));
        sum.net = rows.value(QStringLiteral("SumNet")).toDouble();
        sum.home = rows.value(QStringLiteral("SumHome")).toDouble();
        sum.lines = rows.GetFieldValueInt(QStringLiteral("LineCount"));
        m_groups.push_back(sum);
    }
    return true;
}

// Looks up a group's item account once per run and keeps it in m_itemAccounts. An empty account is
// remembered too, so a group without one is not looked up again for each bill.
QString CPostPosGL::itemAccount(const QString& group)
{
    const auto known = m_itemAccounts.find(group);
    if (known != m_itemAccounts.end())
        return known->second;
    QString item, revenue, cost;
    GetItemAccGroupAccounts(m_db, group, item, revenue, cost);
    return m_itemAccounts[group] = item.trimmed();
}

// Builds the voucher in memory from Lines, m_cost and m_groups and writes nothing. The group
// counter is advanced in the caller's variable, which postBill keeps only when the bill is posted.
CPosVoucher CPostPosGL::billVoucher(const Bill& bill, int& groupCounter)
{
    CPosVoucher voucher;
    voucher.DocNo = bill.docNo;
    voucher.BookCode = BookCode;
    voucher.DocDate = bill.docDate;
    voucher.Description = Description;
    for (size_t position = 0; position < Lines.size(); ++position) {
        const CPosFormatLine& line = Lines[position];
        if (line.Condition == kConditionItemGroups) {
            // Only the group rows are written; they count on the line's side.
            for (const GroupSum& group : m_groups) {
                // The counter moves on by the group's number of bill lines and then by one for the
                // row. Starting at 0, groups of 3 and 2 lines get the numbers 3 and 6 and leave
                // the counter at 7. A group without an account still moves it by its line count.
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
        const std::optional<double> amount = bill.amountOf(line.Condition, m_cost, m_decimals);
        // Only a condition with no amount drops the line; an amount of zero still adds a row.
        if (!amount)
            continue;
        CPosVoucherRow row;
        row.AccountCode = line.AccountCode;
        // The number is the line's position in Lines, so dropped lines leave gaps: if the second
        // of three gives no amount, the rows are numbered 0 and 2.
        row.LineNumber = int(position);
        (line.DebitSide() ? row.Debit : row.Credit) = *amount;
        voucher.Rows.push_back(row);
    }
    return voucher;
}

// Posts one bill as a unit that either stands completely or leaves nothing behind. The outcome
// tells postPass how to count it, and error holds the text for a failed or unbalanced bill.
CPostPosGL::BillUnit CPostPosGL::postBill(const QString& docNo, bool cancelled, int& groupCounter, QString* error)
{
    BillUnit outcome = BillUnit::Failed;
    int counter = groupCounter;
    const UnitRun run = RunRetryingConflicts(m_db, [&] {
        // The unit may run more than once after a conflict, so the outcome and the counter are set
        // back at the start of each attempt. Otherwise a repeated attempt would number its group
        // rows from where the abandoned one stopped.
        outcome = BillUnit::Failed;
        counter = groupCounter;
        CZTransaction tx(m_db);
        if (!tx.StartTransaction()) {
            *error = tx.lastError();
            return false;
        }
        // The bill first, before its vouchers: in the order every writer of a sale takes
        // them. Its voucher is worked out from it as locked, so that the voucher and the
        // mark describe the bill as it stands.
        std::optional<Bill> bill;
        if (!LockSalesWhere(m_db, QStringLiteral("DocNo = ?"), {docNo}) || !readBill(docNo, cancelled, &bill)) {
            *error = m_db.lastError();
            tx.Abort();
            return false;
        }
        if (!bill) {
            // Cancelled or changed since the pass began: the other pass, or the next run,
            // takes it as it is now.
            outcome = BillUnit::Gone;
            tx.Abort();
            // True means that the unit is settled and needs no further attempt, although nothing
            // was written. The same holds for an unbalanced bill below.
            return true;
        }
        const CPosVoucher voucher = billVoucher(*bill, counter);
        if (!voucher.Balances(m_decimals)) {
            // Said in the text the voucher's write refuses it with; asked about outside
            // the unit, with nothing held.
            WritePosVoucher(m_db, voucher, m_decimals, error);
            outcome = BillUnit::Unbalanced;
            tx.Abort();
            return true;
        }
        const CPosVoucher reversal = voucher.Reversal();
        // Both numbers are deleted first whether or not the bill is cancelled, so posting again
        // replaces the earlier vouchers. A bill posted while in force and cancelled later thus
        // gets its voucher anew, together with the reversal. The chain stops at the first step
        // that fails, and the whole unit is then rolled back.
        const bool written = DeletePosVouchers(m_db, {voucher.DocNo, reversal.DocNo}, voucher.BookCode, error) &&
                             WritePosVoucher(m_db, voucher, m_decimals, error) &&
                             (!cancelled || WritePosVoucher(m_db, reversal, m_decimals, error)) &&
                             markPosted(voucher.DocNo, error) && (!m_logPending || writeRunLog(error));
        if (!written || !tx.Commit()) {
            // A step that failed has already put its own text in error; only a failed commit still
            // needs one.
            if (written)
                *error = tx.lastError();
            tx.Abort();
            return false;
        }
        outcome = BillUnit::Posted;
        return true;
    });
    if (run == UnitRun::Conflicted)
        *error = AppText("MSG_UNIT_CONFLICT").arg(docNo);
    // Done only after the commit. If the bill was rolled back its user-log row went with it, so
    // m_logPending stays set and the next bill writes the row.
    if (outcome == BillUnit::Posted) {
        groupCounter = counter;
        m_logPending = false;
    }
    return outcome;
}

// Counts as successful without writing anything when LogBookUse is 0. A negative result from
// WriteUserLog is a failure, which inside postBill rolls the bill back as well.
bool CPostPosGL::writeRunLog(QString* error)
{
    const int logBookUse = App().companyConfig.LogBookUse;
    if (logBookUse == 0 || WriteUserLog(m_db, logBookUse, App().UserCode, AppText("76000"), 0, 0,
                                        kCmdPostSalesToGlByBill, QString(), QString(), 0) >= 0)
        return true;
    *error = m_db.lastError();
    return false;
}

// An update that touches no row is a success too, as happens when the bill was already marked;
// only a negative result is an error.
bool CPostPosGL::markPosted(const QString& docNo, QString* error)
{
    // A bill already marked is left as it is: rewritten unchanged it would still stand as
    // changed to the stock job's snapshot, which would then have to run again.
    if (m_db.Execute(QStringLiteral("UPDATE KXArInvoice SET IsPostGL = 1 WHERE DocNo = ? AND PosStatus = ? "
                                    "AND COALESCE(IsPostGL, 0) <> 1"),
                     {docNo, kFullTaxBill}) >= 0)
        return true;
    *error = m_db.lastError();
    return false;
}

// Works through the bills of one kind, each committed on its own. When the user stops the run, the
// bills posted so far stay in the ledger and only the rest are left out.
void CPostPosGL::postPass(bool cancelled, const CPosPostHooks& hooks, CZReplanAsTablesGrow& replan,
                          CPosPostCounts& counts)
{
    const QStringList bills = billsOfPass(cancelled);
    // Group row numbers run on through all bills of a pass and begin again at 0 in the second one.
    int groupCounter = 0;
    int done = 0;
    for (const QString& docNo : bills) {
        if (hooks.cancelled && hooks.cancelled()) {
            counts.cancelled = true;
            return;
        }
        QString error;
        switch (postBill(docNo, cancelled, groupCounter, &error)) {
        case BillUnit::Posted:
            ++counts.posted;
            replan.UnitDone();
            break;
        case BillUnit::Gone:
            // Counted neither as posted nor as failed, since the bill simply no longer belongs to
            // this pass.
            break;
        case BillUnit::Unbalanced:
            // Yes to the question does not store the bill unbalanced: the voucher's write
            // refuses it with both sides and the difference.
            if (!AskYesNo(docNo + QStringLiteral("  ") + AppText("DEBIT_NETEQOUL_CERDIT_1"))) {
                ++counts.skipped;
                break;
            }
            [[fallthrough]];
        case BillUnit::Failed:
            ++counts.failed;
            if (counts.firstError.isEmpty())
                counts.firstError = docNo + QStringLiteral(": ") + error;
            break;
        }
        // Reached for each bill handled, whatever its outcome, so the progress still arrives at
        // the full number when some were skipped or failed.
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
    // Set before any bill is read, because reading, rounding and the balance test all use
    // m_decimals.
    m_decimals = App().companyConfig.AmountPoint;
    // Accounts remembered from an earlier run are dropped, so a change made to a group's account
    // since then takes effect.
    m_itemAccounts.clear();
    if (!CheckMissingCost(hooks)) {
        counts.stopped = true;
        return counts;
    }
    // The passes delete vouchers by bill while they add more to the same tables.
    CZReplanAsTablesGrow replan(m_db);
    postPass(false, hooks, replan, counts);
    // The second pass lists its bills only now, so a bill cancelled during the first pass, and
    // found gone there, is picked up here.
    if (!counts.cancelled)
        postPass(true, hooks, replan, counts);
    return counts;
}

CPosPostCounts CPostPosGL::OnPostGL(const CPosPostHooks& hooks)
{
    // The run's user-log row goes in with its first bill that stands; a run with none
    // writes it on its own.
    m_logPending = true;
    const CPosPostCounts counts = PostBills(hooks);
    // Still set when no bill was posted, including when a check stopped the run, so the row is
    // written in those cases too. The exchange also clears the flag for whatever follows.
    if (std::exchange(m_logPending, false)) {
        QString error;
        writeRunLog(&error);
    }
    // PostBills has already told the user the reason through a message or the list of bills
    // without cost, so no totals are shown.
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
