#pragma once
// Whom a full tax invoice issued at the till names: the name and bill address the cashier
// typed in for the till's default customer, else the customer's own. The till and the
// sample company's tills store bills through this one rule.

class CPosBill;
struct CSaleRecord;
struct CTillContext;

// Sets the record's ArName and ArAddress when the till issues full tax invoices; leaves
// them empty otherwise.
void SetTaxInvoiceCustomer(CSaleRecord& record, const CPosBill& bill, const CTillContext& till);
