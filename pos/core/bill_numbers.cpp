#include "bill_numbers.h"

#include <QSet>
#include <optional>

#include "framework/core/app_context.h"
#include "framework/core/pos_config.h"
#include "framework/core/settings_values.h"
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

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// True when the two codes differ only in ASCII digits standing at the same places: every
// collation orders such codes alike, by their first differing digit.
bool differInDigitsOnly(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i) && !(isAsciiDigit(a.at(i)) && isAsciiDigit(b.at(i))))
            return false;
    return true;
}

// What a search for the highest number read: the number found and every stored number of
// the prefix that sorts above it, so that whether a number above the highest is stored is
// known without asking the table again.
struct NumbersRead {
    QString prefix;       // folded
    QString highest;      // folded, blanks kept; empty when none fitted
    QSet<QString> seen;   // folded
    bool fromTop = true;  // read from the top of the prefix's range down, without failing

    // Whether the number is stored, when the read answers it: with no number fitting, every
    // number of the prefix was read; else one that sorts above the highest was read.
    std::optional<bool> knownStored(const QString& number) const
    {
        const QString folded = FoldedCode(number);
        if (!fromTop || !folded.startsWith(prefix))
            return std::nullopt;
        if (!highest.isEmpty() && (!differInDigitsOnly(folded, highest) || folded <= highest))
            return std::nullopt;
        return seen.contains(folded);
    }
};

// The highest stored number the filter lets through, blanks at both ends removed; empty
// when none. The numbers that begin with the prefix are read from the highest down, a
// page at a time, through the number's index alone: no condition the index cannot answer
// is left to the server, whose planner would otherwise read a machine's whole history
// and sort it. The first number that fits is nearly always on the first page. The rows
// read on the way go into read, when given.
QString highestNumber(CZDataSource& db, const NumberFilter& filter, NumbersRead* read = nullptr)
{
    constexpr int kPage = 32;
    const KeyRange range = PrefixKeyRange(filter.prefix);
    QString upper =
        filter.below.isEmpty() || filter.below.compare(range.high, Qt::CaseInsensitive) > 0 ? range.high : filter.below;
    NumbersRead ignored;
    NumbersRead& numbers = read ? *read : ignored;
    numbers = {range.low, {}, {}, upper == range.high};
    for (;;) {
        CZRowset rows(&db);
        if (!rows.Open(QStringLiteral("SELECT DocNo, PosStatus FROM KXArInvoice WHERE DocNo >= ? AND DocNo < ?"
                                      " ORDER BY DocNo DESC LIMIT %1")
                           .arg(kPage),
                       {range.low, upper})) {
            numbers.fromTop = false;
            return {};
        }
        if (rows.IsEOF())
            return {};
        for (bool more = true; more; more = rows.FetchRow()) {
            upper = rows.GetFieldValue(1);
            const QString folded = FoldedCode(upper);
            numbers.seen.insert(folded);
            if (filter.fits(upper, rows.GetFieldValueInt(2))) {
                numbers.highest = folded;
                return upper.trimmed();
            }
        }
        if (rows.GetRecordCount() < kPage)
            return {};
    }
}

bool isStored(CZDataSource& db, const QString& number, const NumbersRead& read)
{
    if (const std::optional<bool> known = read.knownStored(number))
        return *known;
    CZRowset rows(&db);
    return rows.Open(QStringLiteral("SELECT COUNT(*) FROM KXArInvoice WHERE DocNo = ?"), {number}) &&
           rows.GetFieldValueInt(1) > 0;
}

// The run's number when it is not stored yet, else the next free one of the same width;
// usedUp when the width has no number left.
BillNumberResult firstFree(CZDataSource& db, const Run& run, const NumbersRead& read, const QString& usedUp)
{
    if (run.value > run.last())
        return {{}, usedUp};
    if (!isStored(db, run.text(run.value), read))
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

BillNumberResult numberByDate(CZDataSource& db, const QString& machine, int format, const QString& workDateText)
{
    Run run{machine + ShownDateCode(workDateText) + QLatin1Char('-'), 0, kDateRunWidth};
    const int shortLength = int(run.prefix.size()) + kShortRunWidth;
    NumberFilter filter{run.prefix, -1, {shortLength, run.length()}};
    if (format == kFormatAcrossDays) {
        filter.prefix = machine;
        filter.anyDayAt = int(machine.size()) + kDateCodeWidth;
    }
    NumbersRead read;
    const QString highest = highestNumber(db, filter, &read);
    if (highest.size() == shortLength) {
        run.width = kShortRunWidth;
        const int value = runPart(highest, kShortRunWidth);
        run.value = value >= run.last() ? 1 : value + 1;
    } else {
        int value = highest.isEmpty() ? 0 : runPart(highest, kDateRunWidth);
        if (value >= run.last() && format == kFormatAcrossDays) {
            const QString below =
                highestNumber(db, {run.prefix, -1, {run.length()}, true, run.text(kRestartBelow)}, &read);
            value = below.isEmpty() ? 0 : runPart(below, kDateRunWidth);
        }
        run.value = value + 1;
    }
    BillNumberResult next = firstFree(db, run, read, QString());
    // The program's text is looked up only for a day whose numbers are used up, so that
    // numbering needs no application context until then.
    if (next.number.isEmpty())
        next.message = App().GetText(QStringLiteral("MSG_BILL_NO_USED_UP"));
    return next;
}

BillNumberResult numberByBook(CZDataSource& db, const QString& machine, const QString& runningValue)
{
    Run run{machine + (runningValue.isEmpty() ? kEmptyBook : runningValue) + QLatin1Char('-'), 0, kBookRunWidth};
    NumbersRead read;
    const QString highest = highestNumber(db, {run.prefix, -1, {run.length()}, false}, &read);
    run.value = (highest.isEmpty() ? 0 : runPart(highest, kBookRunWidth)) + 1;
    return firstFree(db, run, read, AppText("MSG_BILL_BOOK_FULL"));
}

}  // namespace

QString ShownDateCode(const QString& shownDate) { return shownDate.right(2) + shownDate.mid(3, 2) + shownDate.left(2); }

BillNumbering TillBillNumbering(const CPosConfig& config)
{
    return {config.MachineNo, config.RunningFormat, config.RunningValue};
}

BillNumberResult NextBillNo(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText)
{
    const QString machine = numbering.machineNo.trimmed();
    if (numbering.runningFormat == kFormatBook)
        return numberByBook(db, machine, numbering.runningValue);
    return numberByDate(db, machine, numbering.runningFormat, workDateText);
}

QString BillNumberLockName(const BillNumbering& numbering)
{
    return QStringLiteral("KXArInvoice.DocNo ") + numbering.machineNo.trimmed();
}

BillNumberResult SaveUnderNewBillNo(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText,
                                    const BillRowsWriter& writeRows)
{
    CZTransaction transaction(db);
    // Under the numbering's lock no other till reads the highest number until this bill
    // is stored or given up, so the number taken is still free at the insert.
    if (!transaction.StartTransaction())
        return {{}, db.lastError(), true};
    if (!transaction.Lock(BillNumberLockName(numbering)))
        return {{}, AppText("MSG_BILL_NUMBER_LOCK_WAIT").arg(numbering.machineNo.trimmed()), true};
    const BillNumberResult next = NextBillNo(db, numbering, workDateText);
    if (next.number.isEmpty())
        return next;
    if (writeRows(next.number) && transaction.Commit())
        return next;
    const QString error = db.lastError();
    transaction.Abort();
    return {{}, error, true};
}
