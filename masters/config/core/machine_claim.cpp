#include "masters/config/core/machine_claim.h"

#include "masters/core/line_codes.h"
#include "platform/db/zoledb.h"

#include <optional>

namespace {

// The machine's IsUse, or nothing without a row (or when the read failed: ok is false).
std::optional<int> MachineUse(CZDataSource& source, const QString& machineNo, bool& ok)
{
    CZRowset rowset(&source);
    ok = rowset.Open(QStringLiteral("SELECT COALESCE(IsUse, 0) AS IsUse FROM TRmMachine WHERE MachineNo = ?"),
                     {machineNo});
    if (!ok || rowset.IsEOF())
        return std::nullopt;
    return rowset.GetFieldValueInt(1);
}

}  // namespace

bool IsMachineHeldElsewhere(CZDataSource& source, const QString& machineNo, const QString& heldMachine)
{
    if (machineNo.isEmpty() || SameCode(machineNo, heldMachine))
        return false;
    bool ok = false;
    return MachineUse(source, machineNo, ok).value_or(0) == 1;
}

ClaimOutcome ClaimMachine(CZDataSource& source, const QString& heldMachine, const QString& chosenMachine,
                          QString& machineCode)
{
    machineCode.clear();
    const bool keepsHeld = SameCode(heldMachine, chosenMachine);
    if (!heldMachine.isEmpty() && !keepsHeld &&
        source.Execute(QStringLiteral("UPDATE TRmMachine SET IsUse = 0 WHERE MachineNo = ?"), {heldMachine}) < 0)
        return ClaimOutcome::Failed;
    if (chosenMachine.isEmpty())
        return ClaimOutcome::Claimed;
    // The guard and the change are one statement: of two tills claiming one free machine
    // at once, the second finds it taken and changes no row.
    const int claimed = source.Execute(
        QStringLiteral("UPDATE TRmMachine SET IsUse = 1 WHERE MachineNo = ? AND (COALESCE(IsUse, 0) <> 1 OR ? = 1)"),
        {chosenMachine, keepsHeld ? 1 : 0});
    if (claimed < 0)
        return ClaimOutcome::Failed;
    bool ok = false;
    if (claimed == 0) {
        const std::optional<int> use = MachineUse(source, chosenMachine, ok);
        if (!ok)
            return ClaimOutcome::Failed;
        if (use)
            return ClaimOutcome::InUse;
        return ClaimOutcome::Claimed;  // no such machine: nothing to claim, no code
    }
    CZRowset rowset(&source);
    if (!rowset.Open(QStringLiteral("SELECT MachineCode FROM TRmMachine WHERE MachineNo = ?"), {chosenMachine}))
        return ClaimOutcome::Failed;
    machineCode = rowset.IsEOF() ? QString() : rowset.GetFieldValue(1);
    return ClaimOutcome::Claimed;
}
