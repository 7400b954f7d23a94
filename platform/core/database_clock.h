#pragma once
// The company database's own clock, for times that several tills compare (when a code's
// next password try may come): on PostgreSQL the server's, which every till sharing the
// company reads alike whatever its own clock says; on SQLite, whose database has no clock
// of its own, this machine's (CurrentDateTime()). Reached through UiServices().databaseNow,
// which the program's services set to it (platform/ui/widget_services.h), so that a test
// can script it.

#include <QDateTime>

class CZDataSource;

// The database's date and time now; this machine's when the server cannot be asked.
QDateTime DatabaseClockNow(CZDataSource& db);
