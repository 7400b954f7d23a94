/*
 * Reads and writes the in-use status of a till in TRmMachine. The read makes one keyed lookup per
 * field; the write puts the UPDATE and its log row into one transaction and shows its own message
 * on failure, so a caller only has to act on the returned result.
 */
#include "pos/core/machine_status.h"

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "framework/core/settings_values.h"
#include "framework/core/user_log.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"

CMachineStatus ReadMachineStatus(const QString& machineNo)
{
    const QString table = QStringLiteral("TRmMachine");
    const QString key = QStringLiteral("MachineNo");
    CMachineStatus status;
    status.Description = GetFieldByKey(table, key, QStringLiteral("MyDescription"), machineNo);
    status.IsUse = SettingInt(GetFieldByKey(table, key, QStringLiteral("IsUse"), machineNo));
    return status;
}

MachineStatusUpdate UpdateMachineStatus(const QString& machineNo, int isUse)
{
    if (machineNo.isEmpty())
        return MachineStatusUpdate::NoMachine;
    CZDataSource& db = App().MainDataSource;
    const bool traceErrors = db.traceErrors();
    // The message at the end carries the database error, so the layer's own report is switched off
    // until then.
    db.SetTraceErrors(false);
    MachineStatusUpdate result = MachineStatusUpdate::Failed;
    CZTransaction tx(db);
    if (tx.StartTransaction()) {
        const int changed =
            tx.Execute(QStringLiteral("UPDATE TRmMachine SET IsUse = ? WHERE MachineNo = ?"), {isUse, machineNo});
        if (changed > 0)
            WriteUserLog(AppText("75000"), 0, 0, kCmdPosMachineStatus, QString(), QString(), 0);
        // Zero changed rows still commit and give Unchanged; a negative count skips the commit and
        // leaves Failed.
        if (changed >= 0 && tx.Commit())
            result = changed > 0 ? MachineStatusUpdate::Changed : MachineStatusUpdate::Unchanged;
    }
    if (result == MachineStatusUpdate::Failed)
        ShowMessage(AppText("MSG_MACHINE_STATUS_NOT_SAVED") + QLatin1Char('\n') + tx.lastError());
    db.SetTraceErrors(traceErrors);
    return result;
}
