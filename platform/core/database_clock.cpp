#include "platform/core/database_clock.h"

#include "platform/core/ui_services.h"
#include "platform/db/zoledb.h"

QDateTime DatabaseClockNow(CZDataSource& db)
{
    if (db.engine() == DbEngine::PostgreSQL && db.IsConnect()) {
        // As text in UTC to the millisecond, so that no time zone of either side moves it.
        CZRowset rows(&db);
        if (rows.Open(QStringLiteral("SELECT to_char(clock_timestamp() AT TIME ZONE 'UTC',"
                                     " 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS ServerNow")) &&
            !rows.IsEOF()) {
            const QDateTime server =
                QDateTime::fromString(rows.GetFieldValue(QStringLiteral("ServerNow")).trimmed(), Qt::ISODateWithMs);
            if (server.isValid())
                return server;
        }
    }
    return CurrentDateTime();
}
