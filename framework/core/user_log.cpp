/*
 * Writes two kinds of record through a data source: log book entries and queued stock requests. In
 * each family the short overload fills in the session's data source (and, for the log, the
 * company's switch and the user code) from App() and hands over to the overload that does the
 * work. A single stock request goes through the list version as a list of one, so the date check
 * and the insert live in one place.
 */
#include "framework/core/user_log.h"

#include <QSysInfo>

#include "framework/core/app_context.h"
#include "framework/core/document_date.h"
#include "platform/core/ui_services.h"
#include "platform/db/insert_batch.h"

namespace {

// A date that is empty or not a date is stored as NULL.
QVariant dateValue(const QString& text)
{
    // The text passes through DocumentDateFromText, so a log entry with an unreadable document
    // date is still written, just without that date.
    const QDate date = DocumentDateFromText(text);
    return date.isValid() ? QVariant(date) : QVariant();
}

}  // namespace

int WriteUserLog(const QString& shortWord, int workMode, int workType, int menuId, const QString& docDate,
                 const QString& docNo, int detailCount)
{
    return WriteUserLog(App().MainDataSource, App().companyConfig.LogBookUse, App().UserCode, shortWord, workMode,
                        workType, menuId, docDate, docNo, detailCount);
}

int WriteUserLog(CZDataSource& source, int logBookUse, const QString& userCode, const QString& shortWord, int workMode,
                 int workType, int menuId, const QString& docDate, const QString& docNo, int detailCount)
{
    // With logging off the database is not touched; the -1 is the same value a failed INSERT
    // gives, so callers cannot tell the two apart.
    if (logBookUse == 0)
        return -1;
    const QDateTime now = CurrentDateTime();
    // The ten values are bound by position and must stay in the order of the column list.
    return source.Execute(
        QStringLiteral("INSERT INTO KXUserLogBook (WorkMode,WorkType,MenuID,WorkDate,ComputerName,DocDate,DocNo,"
                       "UserID,DetailCount,ShortWord) VALUES (?,?,?,?,?,?,?,?,?,?)"),
        {workMode, workType, menuId, now, QSysInfo::machineHostName(), dateValue(docDate), docNo, userCode, detailCount,
         shortWord});
}

bool QueueStockProcess(const QString& itemCode, const QString& docDate, int processType, int processCase,
                       int processFlag)
{
    return QueueStockProcess(App().MainDataSource, itemCode, docDate, processType, processCase, processFlag);
}

bool QueueStockProcess(CZDataSource& source, const QString& itemCode, const QString& docDate, int processType,
                       int processCase, int processFlag)
{
    return QueueStockProcesses(source, {itemCode}, docDate, processType, processCase, processFlag);
}

bool QueueStockProcesses(CZDataSource& source, const QStringList& itemCodes, const QString& docDate, int processType,
                         int processCase, int processFlag)
{
    if (itemCodes.isEmpty())
        return true;
    // The stock processor cannot place a request without its date.
    const QDate date = DocumentDateFromText(docDate);
    // Checked once before any row is built, so a bad date queues none of the items.
    if (!date.isValid())
        return false;
    CInsertBatch requests(QStringLiteral("ProcessStock"));
    // The literal 1 is the FlowStatus; the items differ in their code alone.
    for (const QString& itemCode : itemCodes)
        requests.AddValues(QStringLiteral("ItemCode,DocDate,ProcessFlag,FlowStatus,ProcessType,ProcessCase"),
                           {itemCode, date, processFlag, 1, processType, processCase});
    return requests.Flush(source);
}
