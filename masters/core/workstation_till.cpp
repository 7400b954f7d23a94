/*
 * Tests a machine number against the company's TRmMachine rows and reads the number this
 * workstation has stored.
 */
#include "masters/core/workstation_till.h"

#include "platform/db/field_lookup.h"
#include "platform/tool/registry.h"

bool TillMachineIsCompanys(CZDataSource& company, const QString& machineNo)
{
    // Trimmed before the empty test, so blanks alone count as no machine.
    const QString number = machineNo.trimmed();
    return number.isEmpty() ||
           StoredCode(company, QStringLiteral("TRmMachine"), QStringLiteral("MachineNo"), number).has_value();
}

QString StoredTillMachine()
{
    // A missing setting reads as an empty number.
    return FindRegValue(QString::fromLatin1(kRegSettingsKey), QStringLiteral("MachineNo")).value_or(QString());
}
