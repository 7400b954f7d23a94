/*
 * Reads the tables the sample sales draw on into one SampleCatalogue. Each query goes through one
 * reader, which hands over the rows one by one and treats a failed or empty result as an error.
 * The warehouse comes first, then the items with their units and barcodes, then customers, payment
 * tables, tills and shifts. The first failure stops the run and leaves its reason in the caller's
 * error string. Shift hours are checked last, once the shifts are in.
 */
#include "sample_company_catalogue.h"

#include <QHash>

namespace {

// Keeps only a reference to the data source and the caller's error pointer, so both must outlive
// it.
class CatalogueReader {
public:
    CatalogueReader(CZDataSource& source, QString* error) : m_source(source), m_error(error) {}

    // Opens the statement and hands every row to take; false when it fails or finds
    // nothing, since the bills need every one of these tables.
    template <typename Take>
    bool each(const QString& sql, Take take)
    {
        CZRowset rows(&m_source);
        if (!rows.Open(sql))
            return fail("cannot read the sample rows: " + m_source.lastError());
        if (rows.GetRecordCount() == 0)
            return fail("the sample company has no rows for: " + sql);
        // The first row is taken before FetchRow is called; fetching first would skip it.
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            take(rows);
        return true;
    }

    // Returns false so that a caller can report and leave in one statement; a null error pointer
    // just drops the reason.
    bool fail(const QString& why)
    {
        if (m_error)
            *m_error = why;
        return false;
    }

private:
    CZDataSource& m_source;
    QString* m_error;
};

QString text(const CZRowset& row, const char* column) { return row.value(QLatin1String(column)).toString(); }

double number(const CZRowset& row, const char* column) { return row.value(QLatin1String(column)).toDouble(); }

bool readItems(CatalogueReader& reader, SampleCatalogue& c)
{
    // Maps the upper-cased item code to a position in c.items. A position stays good while the
    // vector grows, where a pointer to an item would dangle after a reallocation.
    QHash<QString, size_t> byCode;
    bool ok = reader.each("SELECT Code, DefSaleUnitCode FROM KXItem ORDER BY Code", [&](const CZRowset& row) {
        // The size before push_back is the index the new item is about to get, so this line must
        // stay ahead of it.
        byCode.insert(text(row, "Code").toUpper(), c.items.size());
        c.items.push_back(SampleItem{text(row, "Code"), {SampleUnit{text(row, "DefSaleUnitCode"), {}}}});
    });
    ok = ok &&
         reader.each("SELECT ItemCode, UnitCode FROM KXStkPacking ORDER BY ItemCode, Rate", [&](const CZRowset& row) {
             const auto found = byCode.constFind(text(row, "ItemCode").toUpper());
             if (found == byCode.cend())
                 return;
             std::vector<SampleUnit>& units = c.items[*found].units;
             const QString unit = text(row, "UnitCode");
             // The default unit is already at the front, so its own packing row is passed over.
             // With default PCS and packings PCS and BOX the units become PCS, BOX.
             if (unit.compare(units.front().code, Qt::CaseInsensitive) != 0)
                 units.push_back(SampleUnit{unit, {}});
         });
    // The first barcode met for a unit stays and later ones are ignored. An item without an active
    // barcode is fine, but if no row at all is active the whole read fails.
    return ok && reader.each("SELECT BarCode, ItemCode, UnitCode FROM KXBarCodeMaster WHERE ActiveStatus = 1",
                             [&](const CZRowset& row) {
                                 const auto found = byCode.constFind(text(row, "ItemCode").toUpper());
                                 if (found == byCode.cend())
                                     return;
                                 for (SampleUnit& unit : c.items[*found].units)
                                     if (unit.code.compare(text(row, "UnitCode"), Qt::CaseInsensitive) == 0 &&
                                         unit.barcode.isEmpty())
                                         unit.barcode = text(row, "BarCode");
                             });
}

bool readPeopleAndTills(CatalogueReader& reader, SampleCatalogue& c)
{
    return reader.each("SELECT * FROM KXAr ORDER BY Code",
                       [&](const CZRowset& row) {
                           // Fields are filled by position, so the order must follow the struct.
                           // The level is held to 1 to 8 because pricing uses level - 1 as an
                           // index: 0 becomes 1, and 9 becomes 8.
                           c.customers.push_back(
                               SampleCustomer{text(row, "Code"), text(row, "MemberID"), text(row, "GroupCode"),
                                              text(row, "TypeCode"), qBound(1, row.value("PriceLevel").toInt(), 8),
                                              row.dateValue("BeginDate"), row.dateValue("ExpireDate")});
                       }) &&
           reader.each("SELECT Code, ChargeWord FROM TRMCreditType ORDER BY Code",
                       [&](const CZRowset& row) {
                           c.cardTypes.push_back(SampleCardType{text(row, "Code"), text(row, "ChargeWord")});
                       }) &&
           reader.each("SELECT Code FROM KXBank ORDER BY Code",
                       [&](const CZRowset& row) { c.banks.push_back(text(row, "Code")); }) &&
           reader.each("SELECT Code FROM KXBankBranch ORDER BY Code",
                       [&](const CZRowset& row) { c.bankBranches.push_back(text(row, "Code")); }) &&
           reader.each("SELECT Code, StartBook, CouponVal FROM KXCoupon WHERE CouponType = 1 ORDER BY Code",
                       [&](const CZRowset& row) {
                           c.coupons.push_back(
                               SampleCoupon{text(row, "Code"), text(row, "StartBook"), number(row, "CouponVal")});
                       }) &&
           reader.each("SELECT MachineNo, MachineCode FROM TRmMachine ORDER BY MachineNo",
                       [&](const CZRowset& row) {
                           c.tills.push_back(SampleTill{text(row, "MachineNo"), text(row, "MachineCode")});
                       }) &&
           reader.each("SELECT Code, StartTime, StopTime FROM TRmShift ORDER BY Code", [&](const CZRowset& row) {
               // Text that does not fit HH:mm gives an invalid QTime, which ReadSampleCatalogue
               // refuses afterwards.
               c.shifts.push_back(SampleShift{text(row, "Code"),
                                              QTime::fromString(text(row, "StartTime"), QStringLiteral("HH:mm")),
                                              QTime::fromString(text(row, "StopTime"), QStringLiteral("HH:mm"))});
           });
}

bool readWarehouse(CatalogueReader& reader, SampleCatalogue& c)
{
    return reader.each("SELECT DefaultWH FROM TRmConfig",
                       [&](const CZRowset& row) { c.warehouse = text(row, "DefaultWH"); });
}

}  // namespace

// Earlier contents are cleared at once, and after a false the catalogue may be partly filled.
bool ReadSampleCatalogue(CZDataSource& source, SampleCatalogue& catalogue, QString* error)
{
    catalogue = SampleCatalogue{};
    CatalogueReader reader(source, error);
    if (!readWarehouse(reader, catalogue) || !readItems(reader, catalogue) || !readPeopleAndTills(reader, catalogue))
        return false;
    // A shift must end later on the same day: 22:00 to 06:00 is refused, and so are equal times.
    for (const SampleShift& shift : catalogue.shifts)
        if (!shift.start.isValid() || !shift.stop.isValid() || shift.stop <= shift.start)
            return reader.fail("the sample shift " + shift.code + " has no usable hours");
    return true;
}
