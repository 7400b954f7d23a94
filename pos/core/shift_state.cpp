/*
 * Keeps the till's shift state in the settings store and matches it against the shift table. The
 * Record functions write the store and, for opening and closing, the application's current
 * cashier; they do not touch the database. The query functions read the store first and go to the
 * database only when it gives them enough to search by. Both shift searches share one statement,
 * which is always limited to open shifts of this machine.
 */
#include "shift_state.h"

#include "framework/core/app_context.h"
#include "framework/core/settings_values.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "platform/tool/registry.h"

namespace {

const QString kWorkStatus = QStringLiteral("WorkStatus");
const QString kCashierCode = QStringLiteral("CashierCode");
const QString kWorkNo = QStringLiteral("WorkNo");
const QString kMachineLock = QStringLiteral("MachineLock");

QString tillValue(const QString& name) { return XGetRegistryKey(name, QString::fromLatin1(kRegSettingsKey)); }

// The first open shift the statement's condition (after "ShiftStatus = 0 AND MachineNo = ?")
// finds, newest first.
CTillShift openShiftWhere(CZDataSource& db, const QString& condition, QVariantList values)
{
    // Without a machine number no shift can be told to be this till's, so the result is no shift,
    // and no query is run.
    const QString machineNo = tillValue(QStringLiteral("MachineNo")).trimmed();
    if (machineNo.isEmpty())
        return {};
    // The machine number fills the first placeholder, ahead of those in the added condition, so it
    // has to lead the values.
    values.prepend(machineNo);
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT DocNo, CashierCode, ShiftCode FROM TRMCashierShift"
                                  " WHERE ShiftStatus = 0 AND MachineNo = ?") +
                       condition + QStringLiteral(" ORDER BY DocDate DESC, DocNo DESC"),
                   values) ||
        rows.IsEOF())
        return {};
    // Fields are counted from 1, in the order of the SELECT list: DocNo, CashierCode, ShiftCode.
    return {rows.GetFieldValue(1), rows.GetFieldValue(2), rows.GetFieldValue(3)};
}

bool setTillValue(const QString& name, const QString& value)
{
    return XSetRegistryKey(name, QString::fromLatin1(kRegSettingsKey), value);
}

}  // namespace

bool IsShiftOpenOnTill()
{
    const QString status = tillValue(kWorkStatus);
    // The empty test comes first so that a missing WorkStatus is not taken for the number 0, which
    // means open.
    return !status.isEmpty() && SettingInt(status) == 0;
}

QString TillShiftCashier() { return tillValue(kCashierCode); }

QString TillShiftDocNo() { return tillValue(kWorkNo); }

CTillShift TillOpenShift(CZDataSource& db)
{
    const QString docNo = TillShiftDocNo().trimmed();
    const QString cashier = TillShiftCashier().trimmed();
    // All three recorded values must agree that a shift is open before the database is asked; a
    // blank number or cashier counts as none.
    if (!IsShiftOpenOnTill() || docNo.isEmpty() || cashier.isEmpty())
        return {};
    return openShiftWhere(db, QStringLiteral(" AND DocNo = ? AND CashierCode = ?"), {docNo, cashier});
}

CTillShift LatestOpenShiftOfMachine(CZDataSource& db) { return openShiftWhere(db, QString(), {}); }

// The till's shift state is written in one go: a crash never leaves half of it, and the
// store is synced to disk once (each sync waits for the disk, which may be busy with the
// database server's writes).
bool RecordOpenedShift(const QString& cashierCode, const QString& docNo)
{
    // Set whatever the store write then returns, so a false result does not mean that the current
    // cashier is unchanged.
    App().ShiftCashier = cashierCode;
    return SetRegValues(QString::fromLatin1(kRegSettingsKey),
                        {{kCashierCode, cashierCode}, {kWorkStatus, QStringLiteral("0")}, {kWorkNo, docNo}});
}

bool RecordClosedShift()
{
    App().ShiftCashier.clear();
    return SetRegValues(QString::fromLatin1(kRegSettingsKey), {{kCashierCode, QString()},
                                                               {kWorkNo, QString()},
                                                               {kWorkStatus, QStringLiteral("1")},
                                                               {kMachineLock, QStringLiteral("0")}});
}

bool RecordMachineLocked() { return setTillValue(kMachineLock, QStringLiteral("1")); }
