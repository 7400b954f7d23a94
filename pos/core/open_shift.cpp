/*
 * Takes a cashier from the typed entry to an open shift. ValidateOpenShiftEntry comes first; when
 * it passes with a continueDocNo the caller goes on with ContinueShift, otherwise with OpenShift.
 * OpenShift inserts the shift row before anything else, then records it on the till, clears old
 * held bills and may remind of unposted sale days; none of these later steps takes the stored row
 * back. The shift queries identify the machine by the number in the till's registry settings.
 */
#include "open_shift.h"

#include <QSet>

#include "framework/core/app_context.h"
#include "framework/core/settings_values.h"
#include "framework/core/typed_number.h"
#include "masters/core/sale_password.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"
#include "pos/core/bill_numbers.h"
#include "posting/core/post_pos_day_gl.h"
#include "pos/core/shift_state.h"

namespace {

constexpr int kShiftStatusOpen = 0;
// Used both to pad a new run number and to pick out the run of the last one, so the two stay in
// step.
constexpr int kShiftRunWidth = 4;

QString tillValue(const char* name)
{
    return XGetRegistryKey(QString::fromLatin1(name), QString::fromLatin1(kRegSettingsKey));
}

// Text that is no date in the company's year type is refused through isValid() in
// ValidateOpenShiftEntry, so that check has to run before the date is used in a query.
QDate entryDate(const OpenShiftEntry& entry) { return dates::fromDisplay(entry.docDate, App().companyConfig.YearType); }

OpenShiftCheck refuse(const QString& message, OpenShiftField focus)
{
    ShowMessage(message);
    return {false, focus};
}

// The begin amount as typed: money in the drawer, never below zero, with the decimals of an
// amount. An empty field is caught by its own check.
TypedNumber beginAmount(const OpenShiftEntry& entry)
{
    return ReadTypedNumber(entry.beginAmount, App().companyConfig.AmountPoint, TypedSign::NotNegative);
}

QString beginAmountRefusal(const OpenShiftEntry& entry, const TypedNumber& begin)
{
    return FieldNumberMessage(AppText("BEGIN_CHANGE"), entry.beginAmount, begin);
}

// No other shift of this machine is dated the entry's day.
bool isFirstShiftOfDay(const OpenShiftEntry& entry)
{
    // Runs after the entry's own row is stored, which is why that DocNo is left out of the count.
    // A failed query answers false, and the reminder is then not shown.
    CZRowset rows(&App().MainDataSource);
    return rows.Open(QStringLiteral("SELECT COUNT(*) FROM TRMCashierShift WHERE MachineNo = ? AND DocDate = ?"
                                    " AND DocNo <> ?"),
                     {tillValue("MachineNo"), entryDate(entry), entry.docNo}) &&
           !rows.IsEOF() && rows.GetFieldValueInt(1) == 0;
}

QDate yesterday() { return CurrentDateTime().date().addDays(-1); }

// One open shift per cashier and machine: a shift still open is continued or closed first.
OpenShiftCheck checkStillOpen(const OpenShiftEntry& entry)
{
    const QString open = OpenShiftOfCashier(entry.cashierCode, tillValue("MachineNo"));
    if (open.isEmpty())
        return {true, OpenShiftField::None};
    if (!AskYesNo(AppText("MSG_SHIFT_STILL_OPEN").arg(open)))
        return refuse(AppText("MSG_CLOSE_OPEN_SHIFT_FIRST").arg(open), OpenShiftField::Shift);
    // The check passes, but the third member now carries the open shift's number: the caller has
    // to look at it before storing the entry as a new shift.
    return {true, OpenShiftField::None, open};
}

}  // namespace

QString ShiftCashier::text() const { return name.isEmpty() ? code : code + QStringLiteral(" / ") + name; }

QList<ShiftCashier> ShiftCashiers()
{
    QList<ShiftCashier> cashiers;
    CZRowset rows(&App().MainDataSource);
    if (rows.Open(QStringLiteral("SELECT Code, Name FROM KXSale ORDER BY Code")))
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            cashiers.push_back({rows.GetFieldValue(1), rows.GetFieldValue(2).trimmed()});
    return cashiers;
}

QString FindShiftCashier(const QList<ShiftCashier>& cashiers, const QString& typed)
{
    const QString text = typed.trimmed();
    // Both sides are compared trimmed and without regard to case. Codes and shown texts of all
    // cashiers are tried before any bare name, so a code wins over a name: with cashiers 01 named
    // "02" and 02 named "Ann", typing "02" gives 02, although 01 stands first in the list.
    const auto same = [&text](const QString& value) { return value.trimmed().compare(text, Qt::CaseInsensitive) == 0; };
    for (const ShiftCashier& cashier : cashiers)
        if (same(cashier.code) || same(cashier.text()))
            return cashier.code;
    // Cashiers without a name are passed over, or else empty text would match the first of them.
    // Of two cashiers with the same name, the one earlier in the list is returned.
    for (const ShiftCashier& cashier : cashiers)
        if (!cashier.name.isEmpty() && same(cashier.name))
            return cashier.code;
    return typed;
}

OpenShiftCheck ValidateOpenShiftEntry(const OpenShiftEntry& entry)
{
    if (XIsStringEmpty(entry.docNo))
        return refuse(AppText("MESS_OPENWORD_03"), OpenShiftField::DocNo);
    const QDate date = entryDate(entry);
    if (!date.isValid())
        return refuse(AppText("MESS_OPENWORD_04"), OpenShiftField::DocDate);
    if (XIsStringEmpty(entry.shiftCode))
        return refuse(AppText("MESS_OPENWORD_05"), OpenShiftField::Shift);
    // Needs the valid date and the shift code established above. It looks for this exact shift
    // code; a different shift left open is dealt with at the end.
    if (ShiftExists(date, entry.cashierCode, tillValue("MachineNo"), entry.shiftCode))
        return refuse(AppText("MSG_SHIFT_OPENED_TODAY"), OpenShiftField::Shift);
    const TypedNumber begin = beginAmount(entry);
    if (begin.refused())
        return refuse(beginAmountRefusal(entry, begin), OpenShiftField::BeginAmount);
    if (XIsStringEmpty(entry.beginAmount))
        return refuse(AppText("MESS_OPENWORD_09"), OpenShiftField::BeginAmount);
    if (XIsStringEmpty(entry.cashierCode))
        return refuse(AppText("MSG_EMPTY_USERID"), OpenShiftField::Cashier);
    if (XIsStringEmpty(entry.password))
        return refuse(AppText("MSG_EMPTY_USERPASSWORD"), OpenShiftField::Password);
    CSalePassword cashier;
    cashier.SaleCode = entry.cashierCode;
    cashier.Password = entry.password;
    // This function adds no message of its own for a failed password check, and None leaves the
    // focus where it is.
    if (!cashier.CheckPassword())
        return {false, OpenShiftField::None};
    // Comes last because it may ask a question: only an entry that is otherwise complete, with its
    // password accepted, gets that far.
    return checkStillOpen(entry);
}

QString OpenShiftOfCashier(const QString& cashierCode, const QString& machineNo)
{
    // Should several rows be open, the latest by date and then by document number is taken. A
    // query that fails gives the same empty text as no open shift.
    CZRowset rows(&App().MainDataSource);
    return rows.Open(QStringLiteral("SELECT DocNo FROM TRMCashierShift WHERE CashierCode = ? AND MachineNo = ?"
                                    " AND ShiftStatus = ? ORDER BY DocDate DESC, DocNo DESC"),
                     {cashierCode, machineNo, kShiftStatusOpen}) &&
                   !rows.IsEOF()
               ? rows.GetFieldValue(1)
               : QString();
}

bool ContinueShift(const QString& cashierCode, const QString& docNo)
{
    if (RecordOpenedShift(cashierCode, docNo))
        return true;
    ShowMessage(AppText("MSG_TILL_STATE_NOT_SAVED"));
    return false;
}

bool ShiftExists(const QDate& date, const QString& cashierCode, const QString& machineNo, const QString& shiftCode)
{
    // ShiftStatus is not part of the condition, so a closed shift blocks its code for that date
    // just as an open one does.
    CZRowset rows(&App().MainDataSource);
    return rows.Open(QStringLiteral("SELECT DocNo FROM TRMCashierShift WHERE DocDate = ? AND CashierCode = ?"
                                    " AND MachineNo = ? AND ShiftCode = ?"),
                     {date, cashierCode, machineNo, shiftCode}) &&
           !rows.IsEOF();
}

bool OpenShift(const OpenShiftEntry& entry)
{
    // The entry holds the amount as text, so it is read again here with the same rules as in the
    // check, and a refused amount stops the shift before anything is written.
    const TypedNumber begin = beginAmount(entry);
    if (begin.refused()) {
        ShowMessage(beginAmountRefusal(entry, begin));
        return false;
    }
    CZDataSource& db = App().MainDataSource;
    // The values are bound by position: their order must follow the column list of the INSERT
    // below, and a new column needs its place in both.
    const QVariantList values = {
        XRound(begin.value, App().companyConfig.AmountPoint),
        entry.cashierCode,
        entryDate(entry),
        entry.docNo,
        tillValue("MachineNo"),
        tillValue("MachineCode"),
        entry.remark,
        entry.shiftCode,
        kShiftStatusOpen,
    };
    // The error is shown once, in the message below, rather than also by the layer.
    const bool traceErrors = db.traceErrors();
    db.SetTraceErrors(false);
    const int stored =
        db.Execute(QStringLiteral("INSERT INTO TRMCashierShift (BeginAmount, CashierCode, DocDate, DocNo,"
                                  " MachineNo, MachineCode, MyDescription, ShiftCode, ShiftStatus)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
    db.SetTraceErrors(traceErrors);
    // Exactly one row must have gone in; any other result ends here, before the till's state or
    // the held bills are touched.
    if (stored != 1) {
        ShowMessage(AppText("MSG_SHIFT_NOT_SAVED") + QLatin1Char('\n') + db.lastError());
        return false;
    }
    // The shift row is already stored, so a till state that cannot be written only brings a
    // message and the shift still counts as opened.
    if (!RecordOpenedShift(entry.cashierCode, entry.docNo))
        ShowMessage(AppText("MSG_TILL_STATE_NOT_SAVED"));
    DeleteOldHeldBills();
    // The reminder comes with the till's first shift of the day, not again at each shift.
    if (isFirstShiftOfDay(entry))
        CheckGlPosting();
    return true;
}

void DeleteOldHeldBills()
{
    if (App().posConfig.AutoClear == 0)
        return;
    // Together with the <= in the queries this keeps today's held bills: on the 15th, bills dated
    // the 14th or earlier go.
    const QDate before = yesterday();
    CZDataSource& db = App().MainDataSource;
    // Opened before the count so that counting and deleting belong to one transaction. The early
    // returns below leave without a commit.
    CZTransaction transaction(db);
    if (!transaction.StartTransaction())
        return;
    // Every till's old held bills go, not only this one's: the message names whose they were.
    CZRowset held(&db);
    if (!held.Open(QStringLiteral("SELECT MachineNo, COUNT(*) FROM TRMHoldingBill WHERE DocDate <= ?"
                                  " GROUP BY MachineNo ORDER BY MachineNo"),
                   {before}))
        return;
    int count = 0;
    QStringList tills;
    for (; !held.IsEOF(); held.FetchRow()) {
        const QString till = held.GetFieldValue(1).trimmed();
        const int bills = held.GetFieldValueInt(2);
        count += bills;
        // Each till adds one piece to the list and its bills to the total: 2 bills on one till and
        // 3 on another make a count of 5 and two pieces. A blank machine number is shown as "-".
        tills << AppText("MESS_DELETE_HOLD_TILL").arg(till.isEmpty() ? QStringLiteral("-") : till).arg(bills);
    }
    if (count == 0)
        return;
    transaction.Execute(QStringLiteral("DELETE FROM TRMHoldingBillSub WHERE DocDate <= ?"), {before});
    transaction.Execute(QStringLiteral("DELETE FROM TRMHoldingBill WHERE DocDate <= ?"), {before});
    // The cashier is told only after the commit, so the message does not announce bills that are
    // still there.
    if (transaction.Commit())
        ShowMessage(AppText("MESS_DELETE_HOLD").arg(count).arg(tills.join(QStringLiteral(", "))));
}

QList<QDate> UnpostedSaleDays(CZDataSource& db, const QString& machineNo, const QDate& today, int yearType)
{
    // The result is the sold days minus those whose voucher exists. With sales on the 3rd, 4th and
    // 5th and a voucher for the 4th, the 3rd and 5th remain, in the order the query sorted them. A
    // blank machine number gives an empty list.
    const QString machine = machineNo.trimmed();
    QList<QDate> days;
    if (machine.isEmpty())
        return days;
    CZRowset sold(&db);
    if (!sold.Open(QStringLiteral("SELECT DISTINCT DocDate AS SaleDay FROM KXArInvoice WHERE MachineNo = ? AND DocDate < ?"
                                  " AND IsCancel = 0 AND (PosStatus = 1 OR PosStatus = 2) ORDER BY SaleDay"),
                   {machine, today}))
        return days;
    QList<QDate> soldDays;
    for (; !sold.IsEOF(); sold.FetchRow())
        soldDays << sold.dateValue(QStringLiteral("SaleDay"));
    if (soldDays.isEmpty())
        return days;
    QSet<QString> vouchers;
    // One query fetches the candidate vouchers for all days. The prefix only narrows them down; a
    // day counts as posted when its full voucher number is in the set, so the numbers must be
    // built by the same VoucherNoOf that posting uses.
    CZRowset posted(&db);
    if (posted.Open(QStringLiteral("SELECT DocNo FROM KXTrans WHERE Source = -1 AND DocNo LIKE ? ESCAPE '\\'"),
                    {LikePrefix(machine)}))
        for (; !posted.IsEOF(); posted.FetchRow())
            vouchers.insert(posted.GetFieldValue(1).trimmed());
    for (const QDate& day : soldDays)
        if (!vouchers.contains(CPostPosDayGL::VoucherNoOf(machine, day, yearType)))
            days << day;
    return days;
}

void CheckGlPosting()
{
    const int yearType = App().companyConfig.YearType;
    const QList<QDate> days =
        UnpostedSaleDays(App().MainDataSource, App().posConfig.MachineNo, CurrentDateTime().date(), yearType);
    if (days.isEmpty())
        return;
    // A till left unposted for weeks counts its days and names the latest. Each date stands
    // on a line of its own, so none is broken over two: in a Thai sentence the line breaker
    // takes the digits and slashes for Thai text and breaks after a slash, whatever joins them.
    constexpr int kDaysNamed = 7;
    QStringList named;
    // Starts at the seventh day from the end: 10 days begin at index 3 and name 3 to 9. With 4
    // days the difference is -3, which qMax lifts to 0; the signed type is needed for that.
    for (qsizetype i = qMax<qsizetype>(0, days.size() - kDaysNamed); i < days.size(); ++i)
        named << dates::toDisplay(days[i], yearType);
    const QString list = named.join(QLatin1Char('\n'));
    if (days.size() > kDaysNamed)
        ShowMessage(AppText("MESS_NOT_POST_GL_MORE").arg(days.size()).arg(list));
    else
        ShowMessage(AppText("MESS_NOT_POST_GL").arg(list));
}

QString NextShiftDocNo(const QDate& date)
{
    return NextShiftDocNo(App().MainDataSource, date, App().companyConfig.YearType);
}

QString NextShiftDocNo(CZDataSource& db, const QDate& date, int yearType)
{
    // The shown date gives the four digits of year and month, so the prefix is 7 characters long,
    // as in "SH6701-", and a full number 11.
    const QString prefix =
        QStringLiteral("SH") + ShownDateCode(dates::toDisplay(date, yearType)).left(4) + QLatin1Char('-');
    CZRowset rows(&db);
    int last = 0;
    // MAX compares text, which matches number order only because the runs are zero-padded and the
    // length condition admits a single width. From "SH6701-0004" the last four characters give 4,
    // and the next number becomes "SH6701-0005".
    if (rows.Open(QStringLiteral("SELECT MAX(DocNo) FROM TRMCashierShift WHERE DocNo LIKE ? ESCAPE '\\'"
                                 " AND LENGTH(DocNo) = ?"),
                  {LikePrefix(prefix), int(prefix.size()) + kShiftRunWidth}) &&
        !rows.IsEOF())
        last = SettingInt(rows.GetFieldValue(1).right(kShiftRunWidth));
    return prefix + QStringLiteral("%1").arg(last + 1, kShiftRunWidth, 10, QLatin1Char('0'));
}
