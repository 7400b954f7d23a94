#pragma once
// Whether the till's machine, department and warehouse are the company's. They are this
// workstation's settings, kept across a change of company; a till that sold under another
// company's values would write bills the company cannot post (the day's posting offers
// only its own machines) and stock of a department or warehouse it does not have.

#include <QString>

class CZDataSource;

struct CTillValueRefusal {
    QString messageKey;  // empty: every value is one of the company's
    QString value;       // the value the company lacks
};

// The first of the machine number, department and warehouse (in that order) that the
// company's tables do not hold.
CTillValueRefusal FindTillValueNotOfCompany(CZDataSource& db, const QString& machineNo, const QString& department,
                                            const QString& warehouse);
