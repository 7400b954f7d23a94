#include "bill_numbers.h"

#include <QSet>

#include "framework/core/app_context.h"
#include "framework/core/pos_config.h"
#include "framework/core/settings_values.h"
#include "platform/db/conflict_retry.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kFormatAcrossDays = 0;
constexpr int kFormatBook = 1;
constexpr int kDateCodeWidth = 6;  // "yymmdd"
constexpr int kDateRunWidth = 4;
constexpr int kShortRunWidth = 3;
constexpr int kBookRunWidth = 5;
constexpr int kRestartBelow = 9000;  // after 9999 the run goes on below this

const QString kEmptyBook = QStringLiteral("000000");

// A number to be formed: the prefix and a running part of a fixed width.
struct Run {
    QString prefix;
    int value = 0;
    int width = kDateRunWidth;

    int last() const
    {
        int largest = 1;
        for (int i = 0; i < width; ++i)
            largest *= 10;
        return largest - 1;
    }
    QString text(int v) const { return prefix + QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }
    int length() const { return int(prefix.size()) + width; }
};

// The running part of a stored number: the number its last width characters read as.
int runPart(const QString& number, int width) { return SettingInt(number.right(width)); }

// Which stored numbers count when the highest is looked for.
struct NumberFilter {
    QString prefix;          // the number begins with it (letters in any case)
    int anyDayAt = -1;       // else: a "-" here after the machine number and six characters
    QList<int> lengths;      // the stored text has one of these lengths
    bool postedOnly = true;  // only bills with PosStatus >= 1
    QString below;           // when not empty: only numbers below it

    bool fits(const QString& number, int posStatus) const
    {
        if (!lengths.contains(int(number.size())) || (postedOnly && posStatus < 1))
            return false;
        return anyDayAt < 0 || (number.size() > anyDayAt && number.at(anyDayAt) == QLatin1Char('-'));
    }
};

// The highest stored number of the machine that the filter lets through, blanks at both
// ends removed; empty when none. The machine's own bills are read from the highest number
// of the prefix down, a page at a time, through the index of the machine and the number
// alone: the walk stops at the first bill of another machine or below the prefix, so no
// more than one page of another machine's bills is ever read, however many there are and
// whatever their numbers begin with (T19's all begin with T1). The first number that fits
// is nearly always on the first page.
// The one bound compares the pair (machine, number), so only that index can answer it and
// give the order asked for: PostgreSQL, which settles on one plan for any value after a
// few runs of a kept statement, has no plan left that walks the number's own index
// through a neighbour's bills, however the machines stood when it settled. The server
// checks the bound on every entry of the index page it starts on (a page full of the
// machine's own numbers costs it a few hundred checks), so the statement carries no lower
// bound there: where the machine and the prefix end is seen here, on the rows read.
QString highestNumber(CZDataSource& db, const QString& machine, const NumberFilter& filter)
{
    constexpr int kPage = 32;
    const KeyRange range = PrefixKeyRange(filter.prefix);
    QString upper =
        filter.below.isEmpty() || filter.below.compare(range.high, Qt::CaseInsensitive) > 0 ? range.high : filter.below;
    for (;;) {
        CZRowset rows(&db);
        if (!rows.Open(
                QStringLiteral("SELECT MachineNo, DocNo, PosStatus FROM KXArInvoice WHERE (MachineNo, DocNo) < (?, ?)"
                               " ORDER BY MachineNo DESC, DocNo DESC LIMIT %1")
                    .arg(kPage),
                {machine, upper}) ||
            rows.IsEOF())
            return {};
        for (bool more = true; more; more = rows.FetchRow()) {
            upper = rows.GetFieldValue(2);
            if (!SameCode(rows.GetFieldValue(1), machine) || !FoldedCode(upper).startsWith(range.low))
                return {};
            if (filter.fits(upper, rows.GetFieldValueInt(3)))
                return upper.trimmed();
        }
        if (rows.GetRecordCount() < kPage)
            return {};
    }
}

// Whatever machine stored it: a number another machine took is never formed again.
bool isStored(CZDataSource& db, const QString& number)
{
    CZRowset rows(&db);
    return rows.Open(QStringLiteral("SELECT COUNT(*) FROM KXArInvoice WHERE DocNo = ?"), {number}) &&
           rows.GetFieldValueInt(1) > 0;
}

// The run's number when it is not stored yet, else the next free one of the same width;
// usedUp when the width has no number left.
BillNumberResult firstFree(CZDataSource& db, const Run& run, const QString& usedUp)
{
    if (run.value > run.last())
        return {{}, usedUp};
    if (!isStored(db, run.text(run.value)))
        return {run.text(run.value), {}};
    QSet<int> used;
    CZRowset rows(&db);
    const KeyRange range = PrefixKeyRange(run.prefix);
    if (rows.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE DocNo >= ? AND DocNo < ?"
                                 " AND DocNo LIKE ? ESCAPE '\\' AND LENGTH(DocNo) = ?"),
                  {range.low, range.high, LikePrefix(run.prefix), run.length()}))
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            used.insert(runPart(rows.GetFieldValue(1), run.width));
    for (int v = run.value + 1; v <= run.last(); ++v)
        if (!used.contains(v))
            return {run.text(v), {}};
    return {{}, usedUp};
}

// The machine's bills are found by the machine number they store, the number as the till
// writes it; the numbers begin with it without its blanks.
BillNumberResult numberByDate(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText)
{
    const QString machine = numbering.machineNo.trimmed();
    const int format = numbering.runningFormat;
    Run run{machine + ShownDateCode(workDateText) + QLatin1Char('-'), 0, kDateRunWidth};
    const int shortLength = int(run.prefix.size()) + kShortRunWidth;
    NumberFilter filter{run.prefix, -1, {shortLength, run.length()}};
    if (format == kFormatAcrossDays) {
        filter.prefix = machine;
        filter.anyDayAt = int(machine.size()) + kDateCodeWidth;
    }
    const QString highest = highestNumber(db, numbering.machineNo, filter);
    if (highest.size() == shortLength) {
        run.width = kShortRunWidth;
        const int value = runPart(highest, kShortRunWidth);
        run.value = value >= run.last() ? 1 : value + 1;
    } else {
        int value = highest.isEmpty() ? 0 : runPart(highest, kDateRunWidth);
        if (value >= run.last() && format == kFormatAcrossDays) {
            const QString below =
                highestNumber(db, numbering.machineNo, {run.prefix, -1, {run.length()}, true, run.text(kRestartBelow)});
            value = below.isEmpty() ? 0 : runPart(below, kDateRunWidth);
        }
        run.value = value + 1;
    }
    BillNumberResult next = firstFree(db, run, QString());
    // The program's text is looked up only for a day whose numbers are used up, so that
    // numbering needs no application context until then.
    if (next.number.isEmpty())
        next.message = App().GetText(QStringLiteral("MSG_BILL_NO_USED_UP"));
    return next;
}

BillNumberResult numberByBook(CZDataSource& db, const BillNumbering& numbering)
{
    const QString& book = numbering.runningValue;
    Run run{numbering.machineNo.trimmed() + (book.isEmpty() ? kEmptyBook : book) + QLatin1Char('-'), 0, kBookRunWidth};
    const QString highest = highestNumber(db, numbering.machineNo, {run.prefix, -1, {run.length()}, false});
    run.value = (highest.isEmpty() ? 0 : runPart(highest, kBookRunWidth)) + 1;
    return firstFree(db, run, AppText("MSG_BILL_BOOK_FULL"));
}

}  // namespace

QString ShownDateCode(const QString& shownDate) { return shownDate.right(2) + shownDate.mid(3, 2) + shownDate.left(2); }

BillNumbering TillBillNumbering(const CPosConfig& config)
{
    return {config.MachineNo, config.RunningFormat, config.RunningValue};
}

BillNumberResult NextBillNo(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText)
{
    if (numbering.runningFormat == kFormatBook)
        return numberByBook(db, numbering);
    return numberByDate(db, numbering, workDateText);
}

QString BillNumberLockName(const BillNumbering& numbering)
{
    return QStringLiteral("KXArInvoice.DocNo ") + numbering.machineNo.trimmed();
}

BillNumberResult SaveUnderNewBillNo(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText,
                                    const BillRowsWriter& writeRows)
{
    BillNumberResult result;
    // A try the server aborted for another's sake runs again whole, the number taken anew.
    const UnitRun run = RunRetryingConflicts(db, [&] {
        CZTransaction transaction(db);
        // Under the numbering's lock no other till reads the highest number until this bill
        // is stored or given up, so the number taken is still free at the insert.
        if (!transaction.StartTransaction()) {
            result = {{}, db.lastError(), true};
            return false;
        }
        if (!transaction.Lock(BillNumberLockName(numbering))) {
            result = {{}, AppText("MSG_BILL_NUMBER_LOCK_WAIT").arg(numbering.machineNo.trimmed()), true};
            return false;
        }
        result = NextBillNo(db, numbering, workDateText);
        if (result.number.isEmpty())
            return false;
        if (writeRows(result.number) && transaction.Commit())
            return true;
        const QString error = db.lastError();
        transaction.Abort();
        result = {result.number, error, true};
        return false;
    });
    if (run == UnitRun::Conflicted)
        return {{}, AppText("MSG_UNIT_CONFLICT").arg(result.number), true, true};
    if (run != UnitRun::Done)
        result.number.clear();
    return result;
}
