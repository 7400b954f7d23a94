#pragma once
// The stock side of a company for the stock job's benchmarks: thirteen accounting
// periods of four weeks, items kept in pieces and packs of six, a purchase of every
// item in each period before the last, and a month of bills in the last period whose
// every line has queued its item's stock request, as the till leaves them. Made the same
// on every run (a fixed seed), in one transaction, on an empty company from the schema.

#include <QDate>
#include <QString>

#include "platform/db/zoledb.h"

// A smoke run (smoke_run.h) makes at most 20 items and 100 bill lines.
struct LargeStockSize {
    int items = 200;
    int periods = 13;
    QDate firstDay = QDate(2026, 1, 5);
    int billLines = 2000;  // of the month, each with its request
    int linesPerBill = 5;
};

// The day of the month of bills: they lie in the last period.
QDate LargeStockBillDay(const LargeStockSize& size, int n);

// False, with the reason, when a row is refused; the database is then left as it was.
bool GenerateLargeStock(CZDataSource& company, const LargeStockSize& size, QString* error = nullptr);

// Queues the requests of the month's bill lines again, one per line, as after the sales:
// a benchmark's next round has the same work as its first.
bool QueueLargeStockRequests(CZDataSource& company, QString* error = nullptr);
