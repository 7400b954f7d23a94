#include "shift_state.h"

#include "framework/core/app_context.h"
#include "framework/core/settings_values.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"

namespace {

const QString kWorkStatus = QStringLiteral("WorkStatus");
const QString kCashierCode = QStringLiteral("CashierCode");
const QString kWorkNo = QStringLiteral("WorkNo");
const QString kMachineLock = QStringLiteral("MachineLock");

QString tillValue(const QString& name) { return XGetRegistryKey(name, QString::fromLatin1(kRegSettingsKey)); }

bool setTillValue(const QString& name, const QString& value)
{
    return XSetRegistryKey(name, QString::fromLatin1(kRegSettingsKey), value);
}

}  // namespace

bool IsShiftOpenOnTill()
{
    const QString status = tillValue(kWorkStatus);
    return !status.isEmpty() && SettingInt(status) == 0;
}

QString TillShiftCashier() { return tillValue(kCashierCode); }

QString TillShiftDocNo() { return tillValue(kWorkNo); }

// The till's shift state is written in one go: a crash never leaves half of it, and the
// store is synced to disk once (each sync waits for the disk, which may be busy with the
// database server's writes).
bool RecordOpenedShift(const QString& cashierCode, const QString& docNo)
{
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
