#pragma once
// A stored sale bill on a printed-form layout: its lines fill the detail table
// "MAIN_DETAIL", and the variables the common resolver does not know (the customer, the
// items total in words, the salesperson, the receipt remark) come from the bill.

#include <QString>

class CKXTableItem;
class CZRowset;

// The name of the one table a bill fills, exactly as the layout must write it.
inline constexpr char kBillDetailTable[] = "MAIN_DETAIL";

// The lines of the bill that print (not cancelled).
int BillPrintDetailCount(const QString& billNo);
// Fills the table named tableName with the bill's lines when it is "MAIN_DETAIL"; any other
// table is left untouched. Always 1.
int FillBillPrintTable(const QString& billNo, CKXTableItem& table, const QString& tableName);
// Replaces name by its value on the bill (the current row of bill, a KXArInvoice row);
// a name of no rule gives the bill's column of that name. Always true.
bool GetBillFormVariable(const CZRowset& bill, QString& name);
