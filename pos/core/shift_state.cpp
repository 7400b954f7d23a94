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

bool RecordOpenedShift(const QString& cashierCode, const QString& docNo)
{
    App().ShiftCashier = cashierCode;
    return setTillValue(kCashierCode, cashierCode) && setTillValue(kWorkStatus, QStringLiteral("0")) &&
           setTillValue(kWorkNo, docNo);
}

bool RecordClosedShift()
{
    App().ShiftCashier.clear();
    return setTillValue(kCashierCode, QString()) && setTillValue(kWorkNo, QString()) &&
           setTillValue(kWorkStatus, QStringLiteral("1")) && setTillValue(kMachineLock, QStringLiteral("0"));
}

bool RecordMachineLocked() { return setTillValue(kMachineLock, QStringLiteral("1")); }
