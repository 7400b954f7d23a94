/*
 * Works out backwards what the shop must have held on the day before its first sale, and books it
 * as opening stock lines. Settings, items and unit rates are read first, because the summing
 * depends on them. Three queries then feed one map of quantities by item, warehouse and shelf, and
 * each positive entry becomes a line valued at average cost, with one stock job queued per item.
 * It has to run after the sales and returns are written, since they are its input, and it commits
 * once at the end.
 */
#include "app/sample/sample_opening_stock.h"

#include <QDate>
#include <QHash>
#include <map>
#include <tuple>

#include "app/sample/sample_failed.h"
#include "framework/core/company_config.h"
#include "framework/core/user_log.h"
#include "platform/core/xhelpers.h"
#include "platform/db/dates.h"
#include "posting/stockjob/stock_job.h"

namespace {

constexpr char kOpeningDocNo[] = "SB6911-0001";

// What the sums need of an item: its stock unit, whether it is handled in several units, and its
// average cost, which is applied per stock unit.
struct StockUnit {
    QString code;
    bool severalUnits = false;
    double averageCost = 0;
};

// Quantities in each item's stock unit, by item, warehouse and shelf.
class OpeningStock {
public:
    OpeningStock(CZDataSource& db, QString* error) : m_db(db), m_error(error) {}

    bool write()
    {
        int decimals = 2;
        if (!m_company.Load(m_db, decimals))
            return SampleFailed(m_error, QStringLiteral("cannot read the sample company's settings"));
        QDate opening;
        if (!firstSaleDay(opening) || !readItems() || !readRates())
            return false;
        // What the shop has now, what the bills took out, what came back.
        if (!add(QStringLiteral("SELECT ItemCode,WHCode,ShelfCode,UnitCode,Qty FROM KXStkWarehouse"), 1) ||
            !add(QStringLiteral("SELECT ItemCode,WHCode,ShelfCode,UnitCode,Qty FROM KXARInvoiceSub "
                                "WHERE TransState=0 AND IsCancel=0"),
                 1) ||
            !add(QStringLiteral("SELECT ItemCode,WHCode,ShelfCode,UnitCode,DiscQty AS Qty FROM KXCreditNoteSub "
                                "WHERE TransState=0 AND IsCancel=0 AND StockProcess=0"),
                 -1))
            return false;
        // Each place now holds stock on hand plus sales less returns: 5 on hand, 20 sold and 3
        // brought back mean the shop opened with 22.
        int lineNumber = 0;
        QString lastItem;
        // The map is sorted by item first, so all places of an item come together. Comparing with
        // lastItem is therefore enough to queue each item once; an unordered container would break
        // that.
        for (const auto& [place, qty] : m_opening) {
            const auto& [itemCode, whCode, shelfCode] = place;
            const StockUnit& unit = m_items.value(itemCode);
            // Skipped places use up no line number, so the stored lines run from 0 without gaps.
            if (qty <= 0 || unit.code.isEmpty())
                continue;
            const double amount = XRound(qty * unit.averageCost, m_company.CostPoint);
            if (m_db.Execute(QStringLiteral("INSERT INTO KXStkBalanceSub (DocNo,ItemCode,UnitCode,WHCode,ShelfCode,"
                                            "DocDate,LineNumber,MyType,Qty,Amount) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                             {QLatin1String(kOpeningDocNo), itemCode, unit.code, whCode, shelfCode, opening,
                              lineNumber++, int(MyTypeStockIn), qty, amount}) != 1)
                return SampleFailed(m_error, "cannot write the opening stock: " + m_db.lastError());
            // Queued at the item's first written line, so an item with no line written gets no
            // job.
            if (itemCode != lastItem &&
                !QueueStockProcess(m_db, itemCode, dates::toIsoDate(opening), StockJobStockBalance, 1, 0))
                return SampleFailed(m_error, "cannot queue the opening stock: " + m_db.lastError());
            lastItem = itemCode;
        }
        return true;
    }

private:
    bool firstSaleDay(QDate& opening)
    {
        // MIN over an empty table still returns one row holding NULL, so IsEOF does not notice a
        // shop without sales. The validity check at the end is there for that, as an invalid QDate
        // stays invalid after addDays.
        CZRowset rows(&m_db);
        if (!rows.Open(QStringLiteral("SELECT MIN(DocDate) AS FirstSale FROM KXARInvoiceSub")) || rows.IsEOF())
            return SampleFailed(m_error, "cannot read the first sample sale: " + m_db.lastError());
        opening = rows.dateValue(QStringLiteral("FirstSale")).addDays(-1);
        return opening.isValid() || SampleFailed(m_error, QStringLiteral("no sample sale to date the opening by"));
    }

    bool readItems()
    {
        CZRowset rows(&m_db);
        // Items of StockType 1 stay out of the map, and add() passes over movements of items it
        // does not find there.
        if (!rows.Open(
                QStringLiteral("SELECT Code,DefStkUnitCode,UnitType,AverageCost FROM KXItem WHERE StockType<>1")))
            return SampleFailed(m_error, "cannot read the sample items: " + m_db.lastError());
        for (; !rows.IsEOF(); rows.FetchRow())
            m_items.insert(rows.GetFieldValue(QStringLiteral("Code")),
                           {rows.GetFieldValue(QStringLiteral("DefStkUnitCode")),
                            rows.GetFieldValueInt(QStringLiteral("UnitType")) == 1,
                            rows.value(QStringLiteral("AverageCost")).toDouble()});
        return true;
    }

    bool readRates()
    {
        CZRowset rows(&m_db);
        if (!rows.Open(QStringLiteral("SELECT ItemCode,UnitCode,Rate FROM KXStkPacking")))
            return SampleFailed(m_error, "cannot read the sample units: " + m_db.lastError());
        // The tab keeps item and unit apart in the joined key, so "AB" with "C" differs from "A"
        // with "BC". rate() must build the key in the same way.
        for (; !rows.IsEOF(); rows.FetchRow())
            m_rates.insert(rows.GetFieldValue(QStringLiteral("ItemCode")) + QLatin1Char('\t') +
                               rows.GetFieldValue(QStringLiteral("UnitCode")),
                           rows.value(QStringLiteral("Rate")).toDouble());
        return true;
    }

    // As the stock job counts it: a unit without a rate, or of rate 0, is the stock unit.
    double rate(const QString& itemCode, const QString& unitCode) const
    {
        // A missing key yields 0, so one test covers both cases. Since the result is never 0,
        // add() can divide by it.
        const double r = m_rates.value(itemCode + QLatin1Char('\t') + unitCode);
        return r != 0 ? r : 1;
    }

    bool add(const QString& sql, int sign)
    {
        CZRowset rows(&m_db);
        if (!rows.Open(sql))
            return SampleFailed(m_error, "cannot read the sample's stock movements: " + m_db.lastError());
        for (; !rows.IsEOF(); rows.FetchRow()) {
            const QString itemCode = rows.GetFieldValue(QStringLiteral("ItemCode"));
            const auto item = m_items.constFind(itemCode);
            if (item == m_items.constEnd())
                continue;
            const QString unitCode = rows.GetFieldValue(QStringLiteral("UnitCode"));
            // Converts to the stock unit by the ratio of the rates: with a carton of rate 12 and a
            // stock unit of rate 1, 2 cartons count as 24. With a stock unit of rate 12, 6 pieces
            // of rate 1 count as 0.5. For a single-unit item the unit code is ignored.
            const double factor = item->severalUnits ? rate(itemCode, unitCode) / rate(itemCode, item->code) : 1;
            // A place seen for the first time starts at 0. Each movement is rounded on its own
            // before it is added, not the sum afterwards.
            m_opening[{itemCode, rows.GetFieldValue(QStringLiteral("WHCode")),
                       rows.GetFieldValue(QStringLiteral("ShelfCode"))}] +=
                sign * XRound(rows.value(QStringLiteral("Qty")).toDouble() * factor, m_company.QtyPoint);
        }
        return true;
    }

    CZDataSource& m_db;
    QString* m_error;
    CCompanyConfig m_company;
    QHash<QString, StockUnit> m_items;
    QHash<QString, double> m_rates;
    std::map<std::tuple<QString, QString, QString>, double> m_opening;
};

}  // namespace

bool WriteSampleOpeningStock(CZDataSource& company, QString* error)
{
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return SampleFailed(error, tx.lastError());
    // The commit depends on write() succeeding, so the opening lines and their stock jobs are
    // committed together.
    return OpeningStock(company, error).write() && (tx.Commit() || SampleFailed(error, tx.lastError()));
}
