#pragma once
// Whether the till's machine, department and warehouse are the company's. They are this
// workstation's settings, kept across a change of company; a till that sold under another
// company's values would write bills the company cannot post (the day's posting offers
// only its own machines) and stock of a department or warehouse it does not have. So is
// the company's default customer, which every bill starts with: a company made from
// nothing has none, and its till would take the cash for a bill it cannot save.

#include <QString>

class CZDataSource;

// The first of the machine number, department, warehouse and default customer (in that
// order) that is empty or that the company's tables do not hold; the customer is the
// company's own setting (TRmConfig.DefaultCustCode), read here. The message that names
// it and where to set it; empty when every value is one of the company's.
QString FindTillValueNotOfCompany(CZDataSource& db, const QString& machineNo, const QString& department,
                                            const QString& warehouse);
