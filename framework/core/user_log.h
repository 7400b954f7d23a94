#pragma once
// Rows that record what a user did: the user log book and the stock-process queue. They
// go into App().MainDataSource, or into the data source they are given.

#include <QString>
#include <QStringList>

class CZDataSource;

// Adds a row to KXUserLogBook when the company logs work (LogBookUse): -1 when logging
// is off, else the rows written (1) or -1 when the INSERT failed.
int WriteUserLog(const QString& shortWord, int workMode, int workType, int menuId, const QString& docDate,
                 const QString& docNo, int detailCount);
// The same for the user userCode of a company whose LogBookUse is logBookUse.
int WriteUserLog(CZDataSource& source, int logBookUse, const QString& userCode, const QString& shortWord, int workMode,
                 int workType, int menuId, const QString& docDate, const QString& docNo, int detailCount);

// Queues a stock-process request for an item (ProcessStock, FlowStatus 1). Runs inside
// the caller's open transaction, if any, so a document line and its request are stored
// together. False when the row was not written.
bool QueueStockProcess(const QString& itemCode, const QString& docDate, int processType, int processCase,
                       int processFlag);
bool QueueStockProcess(CZDataSource& source, const QString& itemCode, const QString& docDate, int processType,
                       int processCase, int processFlag);
// The requests of several items of one date in one statement, in the order given; true
// when there are none.
bool QueueStockProcesses(CZDataSource& source, const QStringList& itemCodes, const QString& docDate, int processType,
                         int processCase, int processFlag);
