#include "pos/core/till_company_values.h"

#include "platform/db/field_lookup.h"

CTillValueRefusal FindTillValueNotOfCompany(CZDataSource& db, const QString& machineNo, const QString& department,
                                            const QString& warehouse)
{
    struct Value {
        const char* table;
        const char* column;
        QString value;
        const char* messageKey;
    };
    const Value values[] = {
        {"TRmMachine", "MachineNo", machineNo.trimmed(), "MSG_TILL_MACHINE_NOT_OF_COMPANY"},
        {"KXDepartment", "Code", department.trimmed(), "MSG_TILL_DEPARTMENT_NOT_OF_COMPANY"},
        {"KXWarehouse", "Code", warehouse.trimmed(), "MSG_TILL_WAREHOUSE_NOT_OF_COMPANY"},
    };
    for (const Value& v : values) {
        const QString column = QString::fromLatin1(v.column);
        if (v.value.isEmpty() || GetFieldByKey(db, QString::fromLatin1(v.table), column, column, v.value).isEmpty())
            return {QString::fromLatin1(v.messageKey), v.value};
    }
    return {};
}
