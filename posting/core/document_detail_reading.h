#pragma once
// What the detail-row operations share: the amount decimals of every read, the stamps
// of a write, and the check of a table a caller names.

#include <QDateTime>
#include <QString>
#include <QStringList>

class CZRowset;

namespace document_detail {

// An amount column of the rowset's row at the company's amount decimals.
double ReadAmount(const CZRowset& rowset, const QString& column);
// The logged-on user and the time now, as creation and change stamps write them.
QString StampUser();
QDateTime StampTime();
// The one of the names that table is (letter case aside); empty when none.
QString OneOfTables(const QString& table, const QStringList& names);

}  // namespace document_detail
