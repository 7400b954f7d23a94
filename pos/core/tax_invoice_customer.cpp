/*
 * Fills in the name and address for a full tax invoice, either from what was typed on the bill or
 * by looking the record's customer up in KXAR. The record's Customer must therefore be set before
 * the call.
 */
#include "pos/core/tax_invoice_customer.h"

#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "platform/db/field_lookup.h"
#include "pos/core/pos_bill.h"
#include "pos/core/sale_rows.h"
#include "pos/core/till_context.h"

void SetTaxInvoiceCustomer(CSaleRecord& record, const CPosBill& bill, const CTillContext& till)
{
    if (!till.Pos.IssuesTaxInvoice())
        return;
    // The typed name alone decides: once it is there, the typed address is taken too, even when
    // empty, and is not mixed with the stored one.
    if (record.Customer == till.Pos.DefaultCustCode && !bill.BillCustomerName.isEmpty()) {
        record.ArName = bill.BillCustomerName;
        record.ArAddress = bill.BillCustomerAddress;
        return;
    }
    const QString kxar = QStringLiteral("KXAR");
    const QString code = QStringLiteral("Code");
    record.ArName = GetFieldByKey(till.Source, kxar, code, NameColumn(till.Company.DefaultArName), record.Customer);
    record.ArAddress = GetFieldByKey(till.Source, kxar, code, QStringLiteral("BillAddress"), record.Customer);
}
