/*
 * Shortens database errors to one line and hands messages to a single process-wide display,
 * guarded by a mutex because it can be replaced while another thread reports.
 */
#include "platform/db/error_report.h"

#include <QMutex>

#include "platform/db/zoledb.h"

namespace {

QMutex& displayMutex()
{
    static QMutex mutex;
    return mutex;
}

DbErrorDisplay& installedDisplay()
{
    static DbErrorDisplay display;
    return display;
}

}  // namespace

void ZOleDb_SetErrorDisplay(DbErrorDisplay display)
{
    QMutexLocker lock(&displayMutex());
    installedDisplay() = std::move(display);
}

namespace zoledb {

QString errorText(const QSqlError& error)
{
    const QString server = error.databaseText().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (server.isEmpty())
        return error.driverText();
    if (error.nativeErrorCode().isEmpty())
        return server;
    return QStringLiteral("%1 [%2]").arg(server, error.nativeErrorCode());
}

void showError(const QString& message)
{
    DbErrorDisplay display;
    {
        QMutexLocker lock(&displayMutex());
        display = installedDisplay();
    }
    // Called after the lock is released: the mutex is not recursive, so a display that reported
    // another error would otherwise deadlock.
    if (display)
        display(message);
}

}  // namespace zoledb
