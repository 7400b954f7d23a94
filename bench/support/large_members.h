#pragma once
// What the member reports read besides the large company's bills: the point counters the
// till stores on the members' bills (a point per 25 baht at normal price and per 50 at
// special price, the bill's amount as value at normal price and a tenth of it at special
// price), and four premium redemptions per member spread over the year, one from each
// accumulation, each a document with its line. Made the same on every run, in one
// transaction.

#include <QDate>
#include <QString>

#include "platform/db/zoledb.h"

// Fills in the figures on a company that GenerateLargeCompany made, whose year of bills
// starts on firstDay; false, with the reason, when a statement is refused (the company is
// then left as it was).
bool AddLargeMemberFigures(CZDataSource& company, const QDate& firstDay, QString* error = nullptr);
