#pragma once
// One-value readers of the company database: App().MainDataSource, or the data source a
// reader is given. Each runs a single bound query and never reports an error: a failed query, a missing row or a table or
// column name the company schema does not know gives the helper's "miss" result.

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/field_lookup.h"

class CZDataSource;
class CZRowset;

// Column NAME of the row of table whose Code is code; "" on a miss.
QString GetNameByCode(const QString& table, const QString& code);
// Column field of the row of table whose keyColumn equals keyValue, as text; "" on a miss.
QString GetFieldByKey(const QString& table, const QString& keyColumn, const QString& field, const QString& keyValue);
// Names by the company's name-column settings (Name1 or Name2); "" on a miss.
QString GetArName(const QString& code);
QString GetApName(const QString& code);
QString GetItemName(const QString& code);
// The item's name as a screen shows it: GetItemName's, or, to a user working in a language
// other than Thai, the item's second name where it has one (ShownName). What is stored and
// printed takes GetItemName.
QString GetShownItemName(const QString& code);
// 0 with name set for a posting account, 1 (name untouched) for a header account,
// 2 (name untouched) when there is no such account.
int GetAccountName(const QString& code, QString& name);
int GetAccountName(CZDataSource& source, const QString& code, QString& name);
// GetAccountName's names of many codes in one statement: the posting accounts' names by
// code folded as the code column compares it (FoldedCode); a header account and a code
// no account has are left out, as GetAccountName leaves the name alone for them.
QHash<QString, QString> GetAccountNames(CZDataSource& source, const QStringList& codes);
// GL book of a GL format; "" on a miss.
QString GetGLBookOfFormat(const QString& formatCode);
QString GetGLBookOfFormat(CZDataSource& source, const QString& formatCode);
// Code of the first GL format of a format group; "" on a miss.
QString GetGLFormatOfGroup(int formatGroup);
QString GetGLFormatOfGroup(CZDataSource& source, int formatGroup);
// Accounting period holding date (read on the caller's rowset, closed afterwards);
// -1 for an empty date or a miss.
int GetPeriodNo(CZRowset* rowset, const QString& date);
// Packing rate of a unit of an item; 1 when either code is empty, on a miss or for rate 0.
double GetPackingRate(CZRowset* rowset, const QString& itemCode, const QString& unitCode);
// Closing stock of the period before periodNo; false with both outputs 0 on a miss or for
// a period below 1.
bool GetPeriodEndStock(CZRowset* rowset, int periodNo, const QString& itemCode, double* endQty, double* endAmount);
// Default stock unit of an item into unitCode ("" on a miss); true when the item's
// UnitType is 1.
bool GetItemStockUnit(const QString& itemCode, QString& unitCode);
// The server's time of day as HHMMs (hour, two-digit minute, tens of seconds: 14:05:37
// gives 14053); 0 on a miss.
int GetServerTime();
// For a statement that reads the server's time beside other columns: the expression of
// its time of day ('HH:MM:SS', NULL when the company has no configuration row), and the
// number GetServerTime makes of such a text.
QString ServerTimeColumn();
int ServerTimeNumber(const QString& timeOfDay);
// Tax rate for saving a line: kind 1 or 2 the packing's rate1 or rate2 (1 for a
// single-unit item), 3 a purchase order's, 4 a sale order's; -999 on a miss.
double GetTaxRate(const QString& itemCode, const QString& unitCode, int kind, const QString& docNo);
double GetTaxRate(CZDataSource& source, const QString& itemCode, const QString& unitCode, int kind,
                  const QString& docNo);
