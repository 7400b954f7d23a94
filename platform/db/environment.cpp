/*
 * Free functions that check for Qt's SQLite driver, remove the error display and pass per-source
 * settings on to the data source's setters.
 */
#include <QSqlDatabase>

#include "platform/db/zoledb.h"

bool InitEnvironment() { return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")); }

// With an empty display installed, showError drops its messages.
void FreeEnvironment() { ZOleDb_SetErrorDisplay({}); }

void SetNullValue(CZDataSource& source, const QString& text) { source.SetNullText(text); }

void ZOleDb_SetDecimal(CZDataSource& source, int decimals) { source.SetDecimal(decimals); }

void ZOleDb_SetYearType(CZDataSource& source, int yearType) { source.SetYearType(yearType); }

void ZOleDb_TurnOffZero(CZDataSource& source) { source.SetTurnOffZero(true); }

void TRACEERR_OFF(CZDataSource& source) { source.SetTraceErrors(false); }

void TRACEERR_ON(CZDataSource& source) { source.SetTraceErrors(true); }
