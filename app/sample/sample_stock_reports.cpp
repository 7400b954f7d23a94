/*
 * Stores the rows behind the stock reports in one transaction: two return coupons, three transfers
 * with their lines, barcode names for the transferred items and price bands for large quantities.
 * The writer runs these steps in a fixed order and stops at the first refusal. The names must come
 * after the transfers, because they are chosen by the items found on the transfer lines. The
 * coupon function starts no transaction, so it can also serve a caller that has its own.
 */
#include "app/sample/sample_stock_reports.h"

#include <QDate>

#include "backoffice/core/goods_return_coupon.h"

namespace {

const QDate kTransferDay(2026, 12, 10);
constexpr int kSampleReturnCouponKind = 0;
constexpr char kReturnCouponBook[] = "00";
constexpr int kReturnCouponDays = 30;
// The shop-front department of the sample's code table.
constexpr char kTransferDepartment[] = "D01";

// A transfer line: the document, the item by its place in the catalogue, quantity, cost,
// and whether the line was cancelled.
struct SampleTransferLine {
    // Must match one of the documents listed in transfers(), which stores the header the line
    // belongs to.
    const char* docNo;
    size_t item;
    double qty;
    double cost;
    int cancelled;
};

// Both kinds of cancelling appear: TR6912-0001 stands but its third line is cancelled, while
// TR6912-0002 is cancelled as a document and its line is not. Place 0 is moved by two documents,
// so a report by item has something to add up.
const SampleTransferLine kSampleTransferLines[] = {
    {"TR6912-0001", 0, 24, 156.00, 0}, {"TR6912-0001", 1, 12.5, 310.25, 0}, {"TR6912-0001", 2, 6, 90.00, 1},
    {"TR6912-0002", 3, 48, 720.00, 0}, {"TR6912-0003", 0, 10, 65.00, 0},
};

// Starts no transaction of its own; the caller wraps write() in one.
class StockSampleWriter {
public:
    StockSampleWriter(CZDataSource& db, const SampleCatalogue& catalogue) : m_db(db), m_c(catalogue) {}

    bool write() { return coupons() && transfers() && itemNames() && priceBands(); }

    // Reads the data source's last error, so it must be asked before another statement runs there.
    QString why() const { return m_db.lastError(); }

private:
    // Zero affected rows pass as success here, unlike the coupon insert, which demands exactly
    // one.
    bool exec(const QString& sql, const QVariantList& values) { return m_db.Execute(sql, values) >= 0; }

    // The second voided as the return's cancel does.
    bool coupons()
    {
        // One coupon of 150.00 with status 0 and one of 85.50 already void, both starting on the
        // first transfer's day.
        return WriteSampleReturnCoupon(m_db, QStringLiteral("CN-9001"), QStringLiteral("N9001"), 150.00, 0,
                                       kTransferDay) &&
               WriteSampleReturnCoupon(m_db, QStringLiteral("CN-9002"), QStringLiteral("N9002"), 85.50,
                                       kCouponStatusVoid, kTransferDay);
    }

    bool transfers()
    {
        const QString department = QLatin1String(kTransferDepartment);
        // The day is an offset from the first transfer, so the documents fall on 10, 11 and 12
        // December.
        const struct {
            const char* docNo;
            int day;
            int cancelled;
        } documents[] = {{"TR6912-0001", 0, 0}, {"TR6912-0002", 1, 1}, {"TR6912-0003", 2, 0}};
        for (const auto& doc : documents) {
            if (!exec(QStringLiteral(
                          "INSERT INTO KXStkTransfer (DocNo, DocDate, DepartCode, IsCancel) VALUES (?, ?, ?, ?)"),
                      {QLatin1String(doc.docNo), kTransferDay.addDays(doc.day), department, doc.cancelled}))
                return false;
        }
        for (const SampleTransferLine& line : kSampleTransferLines) {
            // Places 0 to 3 are used and at least four items are checked for beforehand, so the
            // remainder changes nothing unless a line with a higher place is added.
            const SampleItem& item = m_c.items[line.item % m_c.items.size()];
            if (!exec(QStringLiteral("INSERT INTO KXStkTransfSub (DocNo, ItemCode, ToWH, UnitCode, Qty, SumOfCost,"
                                     " IsCancel) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {QLatin1String(line.docNo), item.code, m_c.warehouse, item.units.front().code, line.qty,
                       line.cost, line.cancelled}))
                return false;
        }
        return true;
    }

    // The barcode master's names of the transferred items, read from their item rows.
    bool itemNames()
    {
        // An item is picked once however many lines name it: the five lines cover four items, and
        // cancelled lines count too.
        return exec(QStringLiteral("INSERT INTO TRMBarCodeMaster (ItemCode, ItemName) SELECT Code, Name1 FROM KXItem"
                                   " WHERE Code IN (SELECT DISTINCT ItemCode FROM KXStkTransfSub)"),
                    {});
    }

    // Bands for quantities from a hundred on the first two items' first units, at the back
    // office only.
    bool priceBands()
    {
        // Each item gets one band, from 100 to 99999 under line number 90. Of its eight prices
        // only the second, 5.25, and the third, 5.00, differ from 5.50.
        for (size_t i = 0; i < 2 && i < m_c.items.size(); ++i) {
            const SampleItem& item = m_c.items[i];
            if (!exec(
                    QStringLiteral("INSERT INTO KXPRICELIST (ItemCode, UnitCode, LineNumber, FromQty, ToQty, TaxType,"
                                   " SalePrice1, SalePrice2, SalePrice3, SalePrice4, SalePrice5, SalePrice6,"
                                   " SalePrice7, SalePrice8) VALUES (?, ?, 90, 100, 99999, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {item.code, item.units.front().code, 5.5, 5.25, 5.0, 5.5, 5.5, 5.5, 5.5, 5.5}))
                return false;
        }
        return true;
    }

    CZDataSource& m_db;
    const SampleCatalogue& m_c;
};

}  // namespace

bool WriteSampleReturnCoupon(CZDataSource& source, const QString& code, const QString& number, double value, int status,
                             const QDate& day)
{
    // The kind is bound twice, first to find a name and then as the coupon's own type. The name is
    // borrowed from the coupons of that type already stored; with none there, MIN gives NULL. The
    // number goes into StartNo and StopNo stays NULL. A coupon of 10 December expires 30 days
    // later, on 9 January.
    return source.Execute(
               QStringLiteral(
                   "INSERT INTO KXCoupon (Code, Name, CouponType, StartBook, StopBook, StartNo, StopNo, BeginDate,"
                   " ExpireDate, CouponVal, CouponStatus) VALUES (?, (SELECT MIN(Name) FROM KXCoupon WHERE"
                   " CouponType = ?), ?, ?, ?, ?, NULL, ?, ?, ?, ?)"),
               {code, kSampleReturnCouponKind, kSampleReturnCouponKind, QLatin1String(kReturnCouponBook),
                QLatin1String(kReturnCouponBook), number, day, day.addDays(kReturnCouponDays), value, status}) == 1;
}

bool WriteSampleStockReports(CZDataSource& source, const SampleCatalogue& catalogue, QString* error)
{
    // The transfer lines use places 0 to 3, hence four items. Checked before the transaction
    // starts, so a short catalogue writes nothing.
    if (catalogue.items.size() < 4) {
        if (error)
            *error = QStringLiteral("the sample lacks the items of its stock transfers");
        return false;
    }
    CZTransaction tx(source);
    // Made before the transaction is started, because its why() also gives the reason when
    // starting or committing fails.
    StockSampleWriter writer(source, catalogue);
    if (!tx.StartTransaction() || !writer.write() || !tx.Commit()) {
        if (error)
            *error = writer.why();
        return false;
    }
    return true;
}
