#pragma once
// The bill customer: the name and address a full tax invoice of the walk-in customer
// carries, typed by the cashier or taken from a customer row. The dialog
// (pos/screens/dlg_bill_customer.h) edits them; what a typed name asks to look up, the
// look-up and the lines of the sale screen's customer list are worked out here.

#include <QString>
#include <QStringList>

struct CBillCustomer {
    QString Code;     // the customer row chosen or found; empty while none was
    QString Name;     // Name2 or Name1, as the company's DefaultArName says
    QString Address;  // lines separated by CR LF
};

// The customer code or member number a typed name asks for: the text after its first
// "**", in lower case. A member card's text (holding "c110020" and "?") is first cut to
// what lies between its first seven and its last seven characters. A null text when the
// name asks for no look-up.
QString BillCustomerLookupCode(const QString& typedName);

// The customer whose code or member number the typed name asks for; false when it asks
// for none or none is stored (the typed text then stays the name).
bool LookUpBillCustomer(const QString& typedName, CBillCustomer* customer);

// The customer of the code (the one chosen from the customer list).
bool FindBillCustomer(const QString& code, CBillCustomer* customer);

// The lines of the sale screen's customer list for a bill customer: the name when it is
// not empty, then the address cut at every CR LF (a part before a CR LF stays even when
// empty, the part after the last one only when it is not).
QStringList BillCustomerInfoLines(const QString& name, const QString& address);
