#pragma once
// What the till's prices and sale rows read of the program around them: the company
// database and its settings, the till's settings, who works the till and the texts its
// rows carry. The till at the counter takes all of it from the application context;
// sales made without a till screen (the sample company's history) bring their own, on
// the database they fill.

#include <QString>

class CCompanyConfig;
class CPosConfig;
class CZDataSource;

struct CTillContext {
    CZDataSource& Source;
    const CCompanyConfig& Company;
    const CPosConfig& Pos;
    QString Cashier;      // the cashier of the open shift
    QString User;         // the logged-on user, who creates the rows
    QString TillText;     // what the till's money and card rows say they came from
    QString SaleLogText;  // the user-log text of a front-store sale
};

// The till at the counter: the application's company database, settings, shift cashier,
// logged-on user and texts.
CTillContext AppTillContext();
