/*
 * Answers single questions about master data and documents: names, accounts, GL formats, periods,
 * packing rates, stock balances, server time and tax rates. Several functions come in pairs, where
 * the short form passes the main data source to the one that does the work. Functions taking a
 * CZRowset pointer run their query in the caller's rowset and close it afterwards. Most misses
 * come back as an ordinary value rather than an error, so a caller has to know the miss value of
 * the function it uses.
 */
#include "framework/core/lookup_helpers.h"

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/document_date.h"
#include "framework/core/shown_name.h"
#include "platform/core/xhelpers.h"
#include "platform/db/field_lookup.h"
#include "platform/db/folded_code.h"

namespace {

// Miss values differ by use: -1 for a period, -999 for a tax rate, but 1 for a packing rate, which
// leaves a quantity unchanged when multiplied.
constexpr int kMissPeriod = -1;
constexpr double kMissPackingRate = 1;
constexpr double kMissTaxRate = -999;
// The results of GetAccountName: 0 the name was filled in, 1 the account is a header, 2 no row was
// found or the query failed.
constexpr int kAccountPosting = 0;
constexpr int kAccountHeader = 1;
constexpr int kAccountMissing = 2;

// The account of the rowset's row: a header account's name is no posting account's.
int readAccount(const CZRowset& rowset, const QString& nameColumn, QString& name)
{
    // Returns before name is assigned, so a header account leaves the caller's text as it was.
    if (rowset.GetFieldValueInt(QStringLiteral("IsHeader")) == 1)
        return kAccountHeader;
    name = rowset.GetFieldValue(nameColumn);
    return kAccountPosting;
}

// A number the rowset gives as text; a thousands comma in it is no part of the number.
double numberOfText(const CZRowset& rowset, const QString& column)
{
    return AmountFromText(rowset.GetFieldValue(column), 0, false);
}

}  // namespace

QString GetNameByCode(const QString& table, const QString& code)
{
    return GetFieldByKey(App().MainDataSource, table, QStringLiteral("Code"), QStringLiteral("NAME"), code);
}

// All four arguments are strings, so a swap compiles: the wanted field comes before the key's
// value.
QString GetFieldByKey(const QString& table, const QString& keyColumn, const QString& field, const QString& keyValue)
{
    return GetFieldByKey(App().MainDataSource, table, keyColumn, field, keyValue);
}

QString GetArName(const QString& code)
{
    return GetFieldByKey(QStringLiteral("KXAr"), QStringLiteral("Code"), NameColumn(App().companyConfig.DefaultArName),
                         code);
}

QString GetApName(const QString& code)
{
    return GetFieldByKey(QStringLiteral("KXAp"), QStringLiteral("Code"), NameColumn(App().companyConfig.DefaultApName),
                         code);
}

QString GetItemName(const QString& code)
{
    return GetFieldByKey(QStringLiteral("KXItem"), QStringLiteral("Code"),
                         NameColumn(App().companyConfig.DefaultItemName), code);
}

QString GetShownItemName(const QString& code)
{
    // Takes two lookups of the same item, one for the configured name column and one for Name2.
    return ShownName(GetItemName(code),
                     GetFieldByKey(QStringLiteral("KXItem"), QStringLiteral("Code"), QStringLiteral("Name2"), code));
}

int GetAccountName(const QString& code, QString& name) { return GetAccountName(App().MainDataSource, code, name); }

// Sets name only for a posting account. Callers that ignore the result should pass an empty name,
// or an old text would remain for a header or missing account.
int GetAccountName(CZDataSource& source, const QString& code, QString& name)
{
    const QString column = NameColumn(App().companyConfig.DefaultAccName);
    CZRowset rowset(&source);
    // The column name is joined into the statement because SQL cannot bind an identifier; the code
    // itself is bound.
    if (!rowset.Open("SELECT " + column + ",IsHeader FROM KXChartofAccount WHERE Code = ? LIMIT 1", {code}, 1) ||
        rowset.IsEOF())
        return kAccountMissing;
    return readAccount(rowset, column, name);
}

// Reads the names of many accounts in one query instead of one per code. Keys of the result are
// folded with FoldedCode, so look a code up in its folded form. Header and unknown accounts are
// absent from the hash, and a failed query gives an empty one.
QHash<QString, QString> GetAccountNames(CZDataSource& source, const QStringList& codes)
{
    QHash<QString, QString> names;
    QVariantList values;
    QStringList marks;
    // One mark per code keeps marks and values in step: three codes give "?,?,?".
    for (const QString& code : codes) {
        values << code;
        marks << QStringLiteral("?");
    }
    // An empty list would produce "IN ()", which is not valid standard SQL.
    if (values.isEmpty())
        return names;
    const QString column = NameColumn(App().companyConfig.DefaultAccName);
    CZRowset rowset(&source);
    if (!rowset.Open("SELECT Code," + column + ",IsHeader FROM KXChartofAccount WHERE Code IN (" +
                         marks.join(QLatin1Char(',')) + ')',
                     values))
        return names;
    for (; !rowset.IsEOF(); rowset.FetchRow()) {
        QString name;
        if (readAccount(rowset, column, name) == kAccountPosting)
            names.insert(FoldedCode(rowset.GetFieldValue(QStringLiteral("Code"))), name);
    }
    return names;
}

QString GetGLBookOfFormat(const QString& formatCode) { return GetGLBookOfFormat(App().MainDataSource, formatCode); }

QString GetGLBookOfFormat(CZDataSource& source, const QString& formatCode)
{
    return FirstFieldValue(source, QStringLiteral("SELECT GLBookCode FROM KXGLFormat WHERE Code = ? LIMIT 1"),
                           {formatCode}, QStringLiteral("GLBookCode"));
}

QString GetGLFormatOfGroup(int formatGroup) { return GetGLFormatOfGroup(App().MainDataSource, formatGroup); }

QString GetGLFormatOfGroup(CZDataSource& source, int formatGroup)
{
    return FirstFieldValue(source, QStringLiteral("SELECT CODE FROM KXGLFormat WHERE FormatGroup = ? LIMIT 1"),
                           {formatGroup}, QStringLiteral("CODE"));
}

// Finds the period whose dates enclose the day, both ends included: a period from 1 to 31 January
// holds the 31st. Gives -1 for a null rowset, an empty or unreadable date, or a day outside every
// period.
int GetPeriodNo(CZRowset* rowset, const QString& date)
{
    if (!rowset || XIsStringEmpty(date))
        return kMissPeriod;
    const QDate day = DocumentDateFromText(date);
    int period = kMissPeriod;
    // The day is bound twice because the statement has two marks. An invalid date skips the query
    // but still reaches the Close below, so the caller's rowset ends up closed then too.
    if (day.isValid() &&
        rowset->Open(QStringLiteral("SELECT PeriodNo FROM KXPeriod WHERE ? >= StartDate AND ? <= StopDate LIMIT 1"),
                     {day, day}) &&
        !rowset->IsEOF())
        period = rowset->GetFieldValueInt(QStringLiteral("PeriodNo"));
    rowset->Close();
    return period;
}

// Gives 1 whenever no usable rate exists: a missing argument, no packing row, a failed query or a
// stored rate of 0. Callers therefore never receive 0.
double GetPackingRate(CZRowset* rowset, const QString& itemCode, const QString& unitCode)
{
    if (!rowset || XIsStringEmpty(itemCode) || XIsStringEmpty(unitCode))
        return kMissPackingRate;
    // Starts at 0 so that a miss and a stored 0 take the same path to the default at the end.
    double rate = 0;
    if (rowset->Open(QStringLiteral("SELECT Rate FROM KXStkPacking WHERE ItemCode = ? AND UnitCode = ? LIMIT 1"),
                     {itemCode, unitCode}) &&
        !rowset->IsEOF())
        rate = numberOfText(*rowset, QStringLiteral("Rate"));
    rowset->Close();
    return rate == 0 ? kMissPackingRate : rate;
}

// Gives the opening stock of periodNo by reading the row of the period before: 5 reads period 4,
// and 1 reads period 0. Both outputs are zeroed before any check, so they must not be null and
// they hold 0 whenever the result is false.
bool GetPeriodEndStock(CZRowset* rowset, int periodNo, const QString& itemCode, double* endQty, double* endAmount)
{
    *endQty = 0;
    *endAmount = 0;
    if (!rowset || periodNo < 1)
        return false;
    // The opening balance of a period is the closing balance of the one before it.
    const bool found =
        rowset->Open(QStringLiteral("SELECT EndQty, EndAmount FROM KXStkPeriodBal WHERE PeriodNo = ? AND ItemCode = ? "
                                    "LIMIT 1"),
                     {periodNo - 1, itemCode}) &&
        !rowset->IsEOF();
    if (found) {
        *endQty = numberOfText(*rowset, QStringLiteral("EndQty"));
        *endAmount = numberOfText(*rowset, QStringLiteral("EndAmount"));
    }
    // The values must be copied out before this, as the row belongs to the open rowset.
    rowset->Close();
    return found;
}

// True only for an item whose UnitType is 1. False does not mean the item is missing: unitCode is
// filled for any item found, whatever its UnitType, and stays empty when there is no row.
bool GetItemStockUnit(const QString& itemCode, QString& unitCode)
{
    unitCode.clear();
    CZRowset rowset(&App().MainDataSource);
    if (!rowset.Open(QStringLiteral("SELECT DefStkUnitCode,UnitType FROM KXITEM WHERE Code = ? LIMIT 1"), {itemCode},
                     1) ||
        rowset.IsEOF())
        return false;
    unitCode = rowset.GetFieldValue(QStringLiteral("DefStkUnitCode"));
    return rowset.GetFieldValueInt(QStringLiteral("UnitType")) == 1;
}

QString ServerTimeColumn()
{
    // servertime() is the server's local time of day as 'HH:MM:SS' on every engine; read
    // through the company row, as a company without one has no time to give.
    return QStringLiteral("(SELECT servertime() FROM KXConfigurations LIMIT 1)");
}

// Packs a time of day into a number that grows through the day in steps of ten seconds. Leading
// zeros of the hour vanish: 09:05:37 gives 9053 and 00:05:37 gives 53. A text without exactly
// three parts gives 0, the same as the first ten seconds after midnight.
int ServerTimeNumber(const QString& timeOfDay)
{
    const QStringList parts = timeOfDay.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return 0;
    // Hour, two-digit minute and the tens of the seconds: 14:05:37 gives 14053.
    const QString text = QString::asprintf("%d%02d%d", parts[0].toInt(), parts[1].toInt(), parts[2].toInt() / 10);
    return text.left(5).toInt();
}

// Returns 0 when the time cannot be read, which midnight also gives.
int GetServerTime()
{
    CZRowset rowset(&App().MainDataSource);
    if (!rowset.Open(QStringLiteral("SELECT ") + ServerTimeColumn() + QStringLiteral(" AS T_time"), 1) ||
        rowset.IsEOF())
        return 0;
    return ServerTimeNumber(rowset.GetFieldValue(QStringLiteral("T_time")));
}

double GetTaxRate(const QString& itemCode, const QString& unitCode, int kind, const QString& docNo)
{
    return GetTaxRate(App().MainDataSource, itemCode, unitCode, kind, docNo);
}

// The kind selects the source: 1 and 2 read rate1 and rate2 of the item's packing row for the
// unit, 3 the purchase order's rate and 4 the sale order's. Only 3 and 4 use docNo. An unknown
// kind, a missing row or a failed query gives -999.
double GetTaxRate(CZDataSource& source, const QString& itemCode, const QString& unitCode, int kind,
                  const QString& docNo)
{
    // Text that is no number, an empty one included, converts to 0 and so counts as a single-unit
    // item.
    const int unitType =
        GetFieldByKey(source, QStringLiteral("kxitem"), QStringLiteral("code"), QStringLiteral("unittype"), itemCode)
            .toInt();
    // A single-unit item keeps its packing rate at 1.
    if (unitType == 0 && (kind == 1 || kind == 2))
        return 1;
    QString sql;
    // Filled together with sql in each case, since the values must match that statement's marks in
    // number and order.
    QVariantList values;
    switch (kind) {
    case 1:
        sql = QStringLiteral("SELECT rate1 AS taxrate FROM kxstkpacking WHERE itemcode = ? AND unitcode = ? LIMIT 1");
        values = {itemCode, unitCode};
        break;
    case 2:
        sql = QStringLiteral("SELECT rate2 AS taxrate FROM kxstkpacking WHERE itemcode = ? AND unitcode = ? LIMIT 1");
        values = {itemCode, unitCode};
        break;
    case 3:
        sql = QStringLiteral("SELECT taxrate FROM kxpurchaseorder WHERE docno = ? LIMIT 1");
        values = {docNo};
        break;
    case 4:
        sql = QStringLiteral("SELECT taxrate FROM kxsaleorder WHERE docno = ? LIMIT 1");
        values = {docNo};
        break;
    default:
        return kMissTaxRate;
    }
    CZRowset rowset(&source);
    if (!rowset.Open(sql, values, 1) || rowset.IsEOF())
        return kMissTaxRate;
    return rowset.GetFieldValueDouble(QStringLiteral("taxrate"), 2);
}
