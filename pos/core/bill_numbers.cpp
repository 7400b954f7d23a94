#include "bill_numbers.h"

#include <QSet>

#include "framework/core/app_context.h"
#include "framework/core/pos_config.h"
#include "framework/core/settings_values.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kFormatAcrossDays = 0;
constexpr int kFormatBook = 1;
constexpr int kDateRunWidth = 4;
constexpr int kShortRunWidth = 3;
constexpr int kBookRunWidth = 5;
constexpr int kRestartBelow = 9000;  // after 9999 the run goes on below this
constexpr int kSaveAttempts = 5;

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

// The highest stored number that begins with rangePrefix and meets the condition, blanks
// at both ends removed; empty when none. The range keeps the scan on the number's index
// (a LIKE on the case-insensitive column cannot use it on PostgreSQL), and the highest
// is the first row backwards, so the cost does not grow with the bill history.
QString highestNumber(CZDataSource& db, const QString& rangePrefix, const QString& condition, QVariantList values)
{
    const KeyRange range = PrefixKeyRange(rangePrefix);
    values.prepend(range.high);
    values.prepend(range.low);
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT DocNo FROM KXArInvoice WHERE DocNo >= ? AND DocNo < ? AND ") + condition +
                       QStringLiteral(" ORDER BY DocNo DESC LIMIT 1"),
                   values) ||
        rows.IsEOF())
        return {};
    return rows.GetFieldValue(1).trimmed();
}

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

// The numbers of a machine on any day: the machine number as it stands, six date
// characters and "-". A longer machine number that begins with this one (T19 for T1)
// has a digit where this pattern wants the "-".
QString anyDayPattern(const QString& machine)
{
    QString pattern = LikePrefix(machine);  // ends with the '%' wildcard
    pattern.insert(pattern.size() - 1, QStringLiteral("______-"));
    return pattern;
}

BillNumberResult numberByDate(CZDataSource& db, const QString& machine, int format, const QString& workDateText)
{
    Run run{machine + ShownDateCode(workDateText) + QLatin1Char('-'), 0, kDateRunWidth};
    const int shortLength = int(run.prefix.size()) + kShortRunWidth;
    const QString pattern = format == kFormatAcrossDays ? anyDayPattern(machine) : LikePrefix(run.prefix);
    const QString highest =
        highestNumber(db, format == kFormatAcrossDays ? machine : run.prefix,
                      QStringLiteral("DocNo LIKE ? ESCAPE '\\' AND LENGTH(DocNo) IN (?, ?) AND PosStatus >= 1"),
                      {pattern, shortLength, run.length()});
    if (highest.size() == shortLength) {
        run.width = kShortRunWidth;
        const int value = runPart(highest, kShortRunWidth);
        run.value = value >= run.last() ? 1 : value + 1;
    } else {
        int value = highest.isEmpty() ? 0 : runPart(highest, kDateRunWidth);
        if (value >= run.last() && format == kFormatAcrossDays) {
            const QString below = highestNumber(
                db, run.prefix,
                QStringLiteral("DocNo LIKE ? ESCAPE '\\' AND LENGTH(DocNo) = ? AND DocNo < ? AND PosStatus >= 1"),
                {LikePrefix(run.prefix), run.length(), run.text(kRestartBelow)});
            value = below.isEmpty() ? 0 : runPart(below, kDateRunWidth);
        }
        run.value = value + 1;
    }
    return firstFree(db, run, App().GetText(QStringLiteral("MSG_BILL_NO_USED_UP")));
}

BillNumberResult numberByBook(CZDataSource& db, const QString& machine, const QString& runningValue)
{
    Run run{machine + (runningValue.isEmpty() ? kEmptyBook : runningValue) + QLatin1Char('-'), 0, kBookRunWidth};
    const QString highest =
        highestNumber(db, run.prefix, QStringLiteral("DocNo LIKE ? ESCAPE '\\' AND LENGTH(DocNo) = ?"),
                      {LikePrefix(run.prefix), run.length()});
    run.value = (highest.isEmpty() ? 0 : runPart(highest, kBookRunWidth)) + 1;
    return firstFree(db, run, AppText("MSG_BILL_BOOK_FULL"));
}

}  // namespace

QString ShownDateCode(const QString& shownDate)
{
    return shownDate.right(2) + shownDate.mid(3, 2) + shownDate.left(2);
}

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

BillNumberResult SaveUnderNewBillNo(CZDataSource& db, const BillNumbering& numbering, const QString& workDateText,
                                    const BillRowsWriter& writeRows)
{
    QString error;
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        CZTransaction transaction(db);
        if (!transaction.StartTransaction())
            return {{}, db.lastError()};
        const BillNumberResult next = NextBillNo(db, numbering, workDateText);
        if (next.number.isEmpty())
            return next;
        if (writeRows(next.number) && transaction.Commit())
            return next;
        error = db.lastError();
        transaction.Abort();
        // Another till took the number between our reading and our insert: try the next.
        if (!isStored(db, next.number))
            break;
    }
    return {{}, error};
}
