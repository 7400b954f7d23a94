#pragma once
// A company for measuring the posting of goods returns: thirteen monthly accounting
// periods, items in three item accounting groups, the goods-return GL format of format
// group 35 ("POSCN") with its accounts and book, and many till returns of three lines
// each, spread evenly over the periods. Made the same on every run, on an empty company
// database made from the schema, in one transaction.

#include <QDate>
#include <QString>

#include "platform/db/zoledb.h"

// A smoke run (smoke_run.h) makes at most 300 returns.
struct LargeReturnsSize {
    int returns = 40000;
    int linesPerReturn = 3;
    int items = 600;
    QDate firstDay = QDate(2025, 12, 1);
    int periods = 13;  // monthly, from firstDay
};

// False, with the reason, when a row is refused; the database is then left as it was.
bool GenerateLargeReturns(CZDataSource& company, const LargeReturnsSize& size, QString* error = nullptr);
