#include "pos/core/till_company_values.h"

#include "framework/core/app_context.h"
#include "masters/core/workstation_till.h"
#include "platform/db/field_lookup.h"
#include "platform/db/zoledb.h"

namespace {

const char* const kMachineTable = "TRmMachine";

QString defaultCustomer(CZDataSource& db)
{
    CZRowset rows(&db);
    return rows.Open(QStringLiteral("SELECT DefaultCustCode FROM TRmConfig")) && !rows.IsEOF()
               ? rows.GetFieldValue(1).trimmed()
               : QString();
}

}  // namespace

QString FindTillValueNotOfCompany(CZDataSource& db, const QString& machineNo, const QString& department,
                                            const QString& warehouse)
{
    struct Value {
        const char* table;
        const char* column;
        QString value;
        const char* messageKey;
        const char* emptyKey = nullptr;  // the message when there is none; else messageKey's
    };
    const Value values[] = {
        {kMachineTable, "MachineNo", machineNo.trimmed(), "MSG_TILL_MACHINE_NOT_OF_COMPANY"},
        {"KXDepartment", "Code", department.trimmed(), "MSG_TILL_DEPARTMENT_NOT_OF_COMPANY"},
        {"KXWarehouse", "Code", warehouse.trimmed(), "MSG_TILL_WAREHOUSE_NOT_OF_COMPANY"},
        {"KXAr", "Code", defaultCustomer(db), "MSG_TILL_CUSTOMER_NOT_OF_COMPANY", "MSG_CANT_OPEN_POS_NO_CUSTOMER"},
    };
    for (const Value& v : values) {
        const QString column = QString::fromLatin1(v.column);
        if (v.value.isEmpty() && v.emptyKey)
            return AppText(v.emptyKey);
        // The machine is the company's by the rule every user of the stored machine applies
        // (TillMachineIsCompanys); a till needs one, so none is refused here all the same.
        const bool held = v.table == kMachineTable
                              ? TillMachineIsCompanys(db, v.value)
                              : !GetFieldByKey(db, QString::fromLatin1(v.table), column, column, v.value).isEmpty();
        if (v.value.isEmpty() || !held)
            return AppText(v.messageKey).arg(v.value);
    }
    return {};
}
