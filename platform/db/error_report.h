#pragma once
// How a database error leaves the layer: as a short text that repeats none of the
// statement's values, and to the user only through the display the application installed.

#include <QSqlError>
#include <QString>

namespace zoledb {

// The server's first line (PostgreSQL repeats the statement and the row's values in the
// lines after it) with its error code, or the driver's text when the server said nothing.
QString errorText(const QSqlError& error);

void showError(const QString& message);

}  // namespace zoledb
