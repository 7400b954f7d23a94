#include "backoffice/core/sale_price_import.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/line_word.h"
#include "masters/prices/core/sale_price.h"
#include "platform/core/amount_text.h"
#include "platform/db/insert_batch.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kQtyDecimals = 5;
constexpr int kPriceDecimals = 5;
constexpr int kVatInclusive = 1;

// The accounting product's price table, the till's, and the change log of its prices.
struct PriceTables {
    const char* source;
    const char* target;
    const char* changeLog;
    bool promotion;
};
constexpr PriceTables kPriceTables{"KXPriceList", "TRmPriceList", "KXPricelist_Log", false};
constexpr PriceTables kPromoTables{"KXPromoPrice", "TRMPromoPrice", "KXPromoPrice_log", true};

QVariant nullable(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// The custom mode's choice of price rows by tax type; empty for all of them.
QString taxChoiceCondition(const CPriceImportChoice& choice, const QString& alias)
{
    if (choice.Mode != PriceImportMode::Custom || choice.TaxChoice == kImportAllTaxTypes)
        return QString();
    return alias + (choice.TaxChoice == kImportPricesWithVat ? QStringLiteral("TaxType = 1")
                                                               : QStringLiteral("TaxType = 0"));
}

// The mode's conditions, the item named by itemColumn: the price row's item (a.ItemCode)
// for the set-based import, the item itself (c.Code) for the item-by-item one, which puts
// the tax choice on the price rows it reads instead.
CBoundCondition modeConditions(const CPriceImportChoice& choice, const char* changeLog, const QString& itemColumn,
                               bool withTaxChoice)
{
    CBoundCondition where;
    if (choice.Mode == PriceImportMode::Changed) {
        CBoundCondition changed;
        changed.AddRange(QStringLiteral("ChangeDate"), choice.ChangedFrom, choice.ChangedTo);
        where.Add(QStringLiteral("%1 IN (SELECT ItemCode FROM %2%3)")
                      .arg(itemColumn, QLatin1String(changeLog), changed.Where()),
                  changed.Values());
        return where;
    }
    if (choice.Mode != PriceImportMode::Custom)
        return where;
    where.AddRange(QStringLiteral("c.CategoryCode"), choice.FromCategory, choice.ToCategory);
    where.AddRange(QStringLiteral("c.Code"), choice.FromItem, choice.ToItem);
    where.AddRange(QStringLiteral("c.FormatCode"), choice.FromFormat, choice.ToFormat);
    where.AddRange(QStringLiteral("c.GroupCode"), choice.FromGroup, choice.ToGroup);
    where.AddRange(QStringLiteral("c.TypeCode"), choice.FromType, choice.ToType);
    where.AddRange(QStringLiteral("c.BrandCode"), choice.FromBrand, choice.ToBrand);
    const QString tax = taxChoiceCondition(choice, QStringLiteral("a."));
    if (withTaxChoice && !tax.isEmpty())
        where.Add(tax);
    return where;
}

const CBoundCondition& conditionOf(const CPriceConditions& conditions, const PriceTables& tables)
{
    return tables.promotion ? conditions.Promo : conditions.Price;
}

// Numbers an item's rows of one unit from 0 in the order they are written.
class LineNumbers {
public:
    int Next(const QString& item, const QString& unit)
    {
        if (item != m_item || unit != m_unit) {
            m_item = item;
            m_unit = unit;
            m_next = 0;
        }
        return m_next++;
    }

private:
    QString m_item;
    QString m_unit;
    int m_next = 0;
};

// Writes the till's rows of one price row, one per barcode given. The rows go to the
// database a few hundred at a time, in one statement each: a round trip per row made the
// import of a shop's prices many times slower on a server than the rows themselves.
class PriceWriter {
public:
    PriceWriter(CZDataSource& db, const PriceTables& tables, const CPriceImportChoice& choice,
                const CPriceImportSettings& settings, QList<CRefusedPromotionRow>& refused)
        : m_db(db),
          m_tables(tables),
          m_choice(choice),
          m_settings(settings),
          m_rows(QLatin1String(tables.target)),
          m_refused(refused)
    {
    }

    // The price row is the rowset's current row.
    bool Write(const CZRowset& row, const QString& barCode)
    {
        const QString item = row.GetFieldValue(QStringLiteral("ItemCode"));
        const QString unit = row.GetFieldValue(QStringLiteral("UnitCode"));
        const int taxType = row.GetFieldValueInt(QStringLiteral("TaxType"));
        const double fromQty = row.GetFieldValueDouble(QStringLiteral("FromQty"), kQtyDecimals);
        const double toQty = row.GetFieldValueDouble(QStringLiteral("ToQty"), kQtyDecimals);
        QVariantList values{nullable(barCode), item, nullable(unit), fromQty, toQty};
        if (m_tables.promotion) {
            const double salePrice = price(row, QStringLiteral("SalePrice"), taxType);
            const QString word = row.GetFieldValue(QStringLiteral("DiscountWord"));
            if (!promotionSells(row, item, unit, salePrice, fromQty, toQty, word))
                return true;
            values << salePrice << nullable(word) << row.dateValue(QStringLiteral("FromDate"))
                   << row.dateValue(QStringLiteral("ToDate"))
                   << nullable(row.GetFieldValue(QStringLiteral("FromARGroup")))
                   << nullable(row.GetFieldValue(QStringLiteral("ToARGroup"))) << kVatInclusive;
            m_rows.AddValues(kPromoColumns, std::move(values));
            ++m_written;
            return m_rows.Rows() < kRowsPerStatement || Flush();
        }
        for (const QString& column : kLevelColumns)
            values << price(row, column, taxType);
        values << nullable(row.GetFieldValue(QStringLiteral("Remark"))) << kVatInclusive << m_lines.Next(item, unit);
        m_rows.AddValues(kPriceColumns, std::move(values));
        ++m_written;
        return m_rows.Rows() < kRowsPerStatement || Flush();
    }

    // Writes the rows not written yet.
    bool Flush() { return m_rows.Flush(m_db); }
    // The rows written, or to be written by the next Flush.
    int Written() const { return m_written; }

private:
    // Whether the till sells the promotion row at every quantity of its range, against the
    // row's price or, without one, the least first-level price of its unit imported before
    // it; a row it would not is noted once (a row comes once per barcode) and not written.
    bool promotionSells(const CZRowset& row, const QString& item, const QString& unit, double salePrice, double fromQty,
                        double toQty, const QString& word)
    {
        const int line = lineOf(row, item, unit);
        const CPromotionRow promotion{salePrice, salePrice > 0 ? 0 : listPrice(item, unit), fromQty, toQty, word};
        const CPromotionRowFit fit = CheckPromotionRow(promotion, m_settings.Company);
        if (fit.ok())
            return true;
        if (!m_refusedLines.contains(line)) {
            m_refusedLines.insert(line);
            m_refused.append({item, unit, line, PromotionRowFaultText(promotion, fit, m_settings.Company)});
        }
        return false;
    }

    // The row's place among its item's rows of the unit (from 1, in the order they are
    // read: by From quantity), the same for each barcode it comes with.
    int lineOf(const CZRowset& row, const QString& item, const QString& unit)
    {
        const QString unitKey = QStringList{item.toUpper(), unit.toUpper()}.join(QChar(0));
        if (unitKey != m_unitKey) {
            m_unitKey = unitKey;
            m_unitRows.clear();
            m_refusedLines.clear();
        }
        QStringList key;
        for (const char* column : {"FromQty", "ToQty", "SalePrice", "DiscountWord", "FromDate", "ToDate", "FromARGroup",
                                   "ToARGroup", "TaxType"})
            key << row.GetFieldValue(QLatin1String(column));
        const QString rowKey = key.join(QChar(0));
        qsizetype at = m_unitRows.indexOf(rowKey);
        if (at < 0) {
            at = m_unitRows.size();
            m_unitRows << rowKey;
        }
        return int(at) + 1;
    }

    // The least first-level price of the item's unit imported before its promotions.
    double listPrice(const QString& item, const QString& unit)
    {
        const QString key = QStringList{item.toUpper(), unit.toUpper()}.join(QChar(0));
        if (const auto found = m_listPrices.constFind(key); found != m_listPrices.constEnd())
            return *found;
        return *m_listPrices.insert(key, LeastListPrice(m_db, item, unit));
    }

    double price(const CZRowset& row, const QString& column, int taxType) const
    {
        return ConvertPrice(row.GetFieldValueDouble(column, kPriceDecimals), taxType, m_choice.Threshold, m_settings);
    }

    inline static const std::array<QString, 8> kLevelColumns{
        QStringLiteral("SalePrice1"), QStringLiteral("SalePrice2"), QStringLiteral("SalePrice3"),
        QStringLiteral("SalePrice4"), QStringLiteral("SalePrice5"), QStringLiteral("SalePrice6"),
        QStringLiteral("SalePrice7"), QStringLiteral("SalePrice8")};
    static constexpr int kRowsPerStatement = 400;
    inline static const QString kPriceColumns = QStringLiteral(
        "BarCode, ItemCode, UnitCode, FromQty, ToQty, SalePrice1, SalePrice2, SalePrice3, SalePrice4, SalePrice5,"
        " SalePrice6, SalePrice7, SalePrice8, Remark, TAXTYPE, LineNumber");
    inline static const QString kPromoColumns = QStringLiteral(
        "BarCode, ItemCode, UnitCode, FromQty, ToQty, SalePrice, DiscountWord, FromDate, ToDate, FromARGroup,"
        " ToARGroup, TaxType");

    CZDataSource& m_db;
    const PriceTables& m_tables;
    const CPriceImportChoice& m_choice;
    const CPriceImportSettings& m_settings;
    LineNumbers m_lines;
    CInsertBatch m_rows;
    int m_written = 0;
    QList<CRefusedPromotionRow>& m_refused;
    QString m_unitKey;         // the item and unit of the rows read last
    QStringList m_unitRows;    // their rows, in the order read
    QSet<int> m_refusedLines;  // those of them refused
    QHash<QString, double> m_listPrices;
};

// The run's transaction and its outcome: a failure or a cancel rolls everything back.
class ImportRun {
public:
    explicit ImportRun(CZDataSource& db) : m_db(db), m_transaction(db) {}

    bool Start()
    {
        if (m_transaction.StartTransaction())
            return true;
        return Fail();
    }
    bool Fail()
    {
        m_result.Error = m_db.lastError();
        m_transaction.Abort();
        return false;
    }
    bool Cancel()
    {
        m_result.Cancelled = true;
        m_transaction.Abort();
        return false;
    }
    CPriceImportResult Finish()
    {
        m_result.Ok = m_transaction.Commit();
        if (!m_result.Ok)
            m_result.Error = m_db.lastError();
        return m_result;
    }
    void Count(const PriceTables& tables, int rows)
    {
        (tables.promotion ? m_result.PromoRows : m_result.PriceRows) += rows;
    }

    CZDataSource& db() { return m_db; }
    CZTransaction& transaction() { return m_transaction; }
    CPriceImportResult& result() { return m_result; }

private:
    CZDataSource& m_db;
    CZTransaction m_transaction;
    CPriceImportResult m_result;
};

// The set-based import of one table: the till's rows of every item concerned go, then
// each price row comes back once per barcode of its item and unit.
bool importTable(ImportRun& run, const PriceTables& tables, const CPriceImportChoice& choice,
                 const CPriceImportSettings& settings, const CBoundCondition& condition,
                 const PriceImportProgress& progress)
{
    const bool custom = choice.Mode == PriceImportMode::Custom;
    QString from = QStringLiteral(
                       " FROM %1 a, KXBarCodeMaster b%2 WHERE a.ItemCode = b.ItemCode"
                       " AND a.UnitCode = b.UnitCode%3")
                       .arg(QLatin1String(tables.source), custom ? QStringLiteral(", KXItem c") : QString(),
                            custom ? QStringLiteral(" AND c.Code = b.ItemCode") : QString());
    if (choice.Mode == PriceImportMode::Changed)
        from += QStringLiteral(" AND a.TaxType = 1");
    from += condition.And();
    if (run.transaction().Execute(QStringLiteral("DELETE FROM %1 WHERE ItemCode IN (SELECT DISTINCT a.ItemCode%2)")
                                      .arg(QLatin1String(tables.target), from),
                                  condition.Values()) < 0)
        return run.Fail();
    CZRowset rows(&run.db());
    if (!rows.OpenForward(QStringLiteral("SELECT a.*, b.BarCode AS ImportBarCode") + from +
                              QStringLiteral(" ORDER BY a.ItemCode, a.UnitCode, a.FromQty, b.BarCode"),
                          condition.Values(), bool(progress)))
        return run.Fail();
    PriceWriter writer(run.db(), tables, choice, settings, run.result().Refused);
    int done = 0;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow()) {
        if (!writer.Write(rows, rows.GetFieldValue(QStringLiteral("ImportBarCode"))))
            return run.Fail();
        ++done;
        if (progress && !progress(done, rows.GetRecordCount()))
            return run.Cancel();
    }
    if (!writer.Flush())
        return run.Fail();
    run.Count(tables, writer.Written());
    return true;
}

// The item-by-item import of one table: each item's rows go and come back, a unit
// without barcode as one row with none.
bool importTableByItem(ImportRun& run, const PriceTables& tables, const CPriceImportChoice& choice,
                       const CPriceImportSettings& settings, const CBoundCondition&,
                       const PriceImportProgress& progress)
{
    CBoundCondition items = modeConditions(choice, tables.changeLog, QStringLiteral("c.Code"), false);
    items.Add(QStringLiteral("c.Code IN (SELECT ItemCode FROM %1)").arg(QLatin1String(tables.source)));
    const QString itemSql = QStringLiteral("SELECT c.Code FROM KXItem c") + items.Where();
    const QString tax = taxChoiceCondition(choice, QString());
    const QString taxFilter = tax.isEmpty() ? QString() : QStringLiteral(" AND ") + tax;
    QStringList codes;
    {
        CZRowset rows(&run.db());
        if (!rows.OpenForward(itemSql + QStringLiteral(" ORDER BY c.Code"), items.Values()))
            return run.Fail();
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            codes << rows.GetFieldValue(1);
    }
    PriceWriter writer(run.db(), tables, choice, settings, run.result().Refused);
    for (int index = 0; index < codes.size(); ++index) {
        const QString& code = codes[index];
        if (run.transaction().Execute(
                QStringLiteral("DELETE FROM %1 WHERE ItemCode = ?").arg(QLatin1String(tables.target)), {code}) < 0)
            return run.Fail();
        CZRowset prices(&run.db());
        if (!prices.Open(QStringLiteral("SELECT * FROM %1 WHERE ItemCode = ?%2 ORDER BY UnitCode, FromQty")
                             .arg(QLatin1String(tables.source), taxFilter),
                         {code}))
            return run.Fail();
        for (bool more = !prices.IsEOF(); more; more = prices.FetchRow()) {
            CZRowset barCodes(&run.db());
            if (!barCodes.Open(QStringLiteral("SELECT BarCode FROM KXBarCodeMaster WHERE ItemCode = ? AND UnitCode = ?"
                                              " ORDER BY BarCode"),
                               {code, prices.GetFieldValue(QStringLiteral("UnitCode"))}))
                return run.Fail();
            QStringList codesOfUnit;
            for (bool next = !barCodes.IsEOF(); next; next = barCodes.FetchRow())
                codesOfUnit << barCodes.GetFieldValue(1);
            if (codesOfUnit.isEmpty())
                codesOfUnit << QString();
            for (const QString& barCode : codesOfUnit)
                if (!writer.Write(prices, barCode))
                    return run.Fail();
        }
        // An item's rows go in together, before the next item is read.
        if (!writer.Flush())
            return run.Fail();
        if (progress && !progress(index + 1, int(codes.size())))
            return run.Cancel();
    }
    run.Count(tables, writer.Written());
    return true;
}

using TableImport = bool (*)(ImportRun&, const PriceTables&, const CPriceImportChoice&, const CPriceImportSettings&,
                             const CBoundCondition&, const PriceImportProgress&);

CPriceImportResult importBoth(CZDataSource& db, const CPriceImportChoice& choice, const CPriceImportSettings& settings,
                              const PriceImportProgress& progress, TableImport importOne)
{
    const CPriceConditions conditions = BuildConditions(choice);
    if (!conditions.RefusedKey.isEmpty()) {
        CPriceImportResult refused;
        refused.RefusedKey = conditions.RefusedKey;
        return refused;
    }
    ImportRun run(db);
    if (!run.Start())
        return run.result();
    for (const PriceTables* tables : {&kPriceTables, &kPromoTables}) {
        if (!importOne(run, *tables, choice, settings, conditionOf(conditions, *tables), progress))
            return run.result();
    }
    return run.Finish();
}

}  // namespace

CPriceImportSettings CurrentPriceImportSettings()
{
    CPriceImportSettings settings;
    settings.DefaultTaxRate = App().companyConfig.DefaultTaxRate;
    settings.PricePoint = App().companyConfig.PricePoint;
    settings.AfterDecimalMode = App().posConfig.AfterDecimalMode;
    settings.Company = App().companyConfig;
    return settings;
}

QString RefusedPromotionRowsText(const QList<CRefusedPromotionRow>& refused)
{
    if (refused.isEmpty())
        return {};
    QStringList lines{AppText("MSG_IMPORT_PROMO_REFUSED").arg(refused.size())};
    for (const CRefusedPromotionRow& row : refused)
        lines << AppText("MSG_IMPORT_PROMO_REFUSED_ROW").arg(row.ItemCode, row.UnitCode).arg(row.Line).arg(row.Reason);
    return lines.join(QLatin1Char('\n'));
}

CPriceConditions BuildConditions(const CPriceImportChoice& choice)
{
    CPriceConditions conditions;
    if (choice.Mode == PriceImportMode::Changed && !choice.ChangedFrom.isValid()) {
        conditions.RefusedKey = QStringLiteral("MSG_IMPORT_PRICE_NO_DATE");
        return conditions;
    }
    conditions.Price = modeConditions(choice, kPriceTables.changeLog, QStringLiteral("a.ItemCode"), true);
    conditions.Promo = modeConditions(choice, kPromoTables.changeLog, QStringLiteral("a.ItemCode"), true);
    return conditions;
}

double ConvertPrice(double price, int taxType, double threshold, const CPriceImportSettings& settings)
{
    const double factor = taxType != 0 ? 1.0 : (settings.DefaultTaxRate + 100.0) * 0.01;
    double converted = price * factor;
    if (threshold <= converted)
        RoundSatangByMode(&converted, settings.AfterDecimalMode);
    return converted;
}

CPriceImportResult ImportPrices(CZDataSource& db, const CPriceImportChoice& choice,
                                const CPriceImportSettings& settings, const PriceImportProgress& progress)
{
    return importBoth(db, choice, settings, progress, importTable);
}

CPriceImportResult ImportPricesByItem(CZDataSource& db, const CPriceImportChoice& choice,
                                      const CPriceImportSettings& settings, const PriceImportProgress& progress)
{
    return importBoth(db, choice, settings, progress, importTableByItem);
}
