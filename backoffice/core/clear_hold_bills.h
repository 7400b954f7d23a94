#pragma once
// Clearing held bills: the back office lists the bills that the till parked
// (TRMHoldingBill with its lines in TRMHoldingBillSUB), narrowed by a number range and a
// date range, and deletes the ones the user ticks, lines and headers together in one
// transaction with the user-log row.
//
// A range takes part only when its from value is filled: a from value alone selects that
// one value, a to value alone is ignored.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class CZDataSource;

struct CHoldBillRanges {
    QString fromDocNo;
    QString toDocNo;
    QDate fromDate;
    QDate toDate;
};

// The statement of the list with its bound values.
struct CHoldBillQuery {
    QString sql;
    QVariantList values;
};
CHoldBillQuery HoldBillListQuery(const CHoldBillRanges& ranges);

// One held bill as the list shows it: the values as the database gives them.
struct CHoldBillRow {
    QString DocNo;
    QString DocDate;
    QString ArCode;
    QString ArName;
    QString NetDebtAmount;
};

// The held bills of the ranges, by number; empty when the query cannot be read.
QList<CHoldBillRow> ReadHoldBills(CZDataSource& db, const CHoldBillRanges& ranges);

struct CClearHoldResult {
    bool ok = false;
    int deleted = 0;      // headers deleted
    QString failedWrite;  // the table whose write failed
    QString error;        // the database's message
};

// What the user log needs; the program's are ClearHoldLogFromApp().
struct CClearHoldLog {
    int logBookUse = 0;
    QString userCode;
    QString shortWord;
};
CClearHoldLog ClearHoldLogFromApp();

// Deletes the held bills docNos (empty numbers are skipped), each one's lines before its
// header, and writes the user-log row when a header went, with listedRows as its count.
// All or nothing; a delete the server aborted for another's sake runs again whole.
CClearHoldResult DeleteHoldBills(CZDataSource& db, const QStringList& docNos, int listedRows, const CClearHoldLog& log);
