#pragma once
// A company of a large shop for benchmarks: many items with their barcodes, list prices,
// promotion types and attributes (group, format, size, grade, weight), the item list's
// configuration ("ItemTransConfig"), dated promotion prices, promotions over item groups, promotion
// sets with their rewards, members, and a year of saved bills, each till's day of them
// in one open shift of its own ("SH", the till, the date as yyMMdd). Made the same on
// every run (a fixed seed), on an empty company database made from the schema, in one
// transaction. The sizes are a parameter, so a quick run can make a small company.

#include <QDate>
#include <QString>

#include "platform/db/zoledb.h"

// The rows the generators send in one statement: a round trip per few hundred rows, not
// per row, so a server company is made as quickly as a file.
inline constexpr int kGeneratedRowsPerStatement = 500;

struct LargeCompanySize {
    int items = 100000;
    int barcodes = 200000;  // the first per item for its piece, the rest for packs of six
    int promotionPrices = 50000;
    int promotionGroups = 200;
    // One set for each item of promotion type 3 (every twentieth item, from the fourth),
    // up to this many.
    int promotionSets = 5000;
    int members = 20000;
    int billLines = 1000000;
    int linesPerBill = 5;
    QDate firstDay = QDate(2025, 12, 14);
    int days = 365;
    int tills = 4;
    QString tillPrefix = QStringLiteral("L");  // the bills' tills are L1, L2, ...
};

// False, with the reason, when a row is refused; the database is then left as it was.
// The promotion type of the n-th item (its code is LargeItemCode(n)): of every twenty
// items the second is priced by the bill's quantity (1), the third by the running
// quantity (2), the fourth starts a promotion set (3); the others have none.
int LargeItemPromoType(int n);
QString LargeItemCode(int n);

// In a smoke run the generators make no more than size as this gives it: a few hundred
// items and rows of each kind.
LargeCompanySize SmokeSized(LargeCompanySize size);
bool GenerateLargeCompany(CZDataSource& company, const LargeCompanySize& size, QString* error = nullptr);
// A company whose weight is its bill lines (a year of them; POS_BENCH_REPORT_LINES makes
// them fewer): few items, no promotions, a hundred members, as the reports over the lines
// are measured on.
LargeCompanySize BillLinesCompanySize();
// Adds size.billLines lines of bills, over the same days, to a company that
// GenerateLargeCompany made with the same item count: a history grows without making the
// masters again. Give the new bills tills of their own (tillPrefix), so their numbers are
// new.
bool AddLargeCompanyBills(CZDataSource& company, const LargeCompanySize& size, QString* error = nullptr);
