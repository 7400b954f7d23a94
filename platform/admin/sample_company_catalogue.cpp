#include "sample_company_catalogue.h"

#include <QHash>

namespace {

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
        for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
            take(rows);
        return true;
    }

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

SamplePromotion promotion(const CZRowset& row)
{
    SamplePromotion p;
    p.fromQty = number(row, "FromQty");
    p.toQty = number(row, "ToQty");
    p.fromDate = row.dateValue("FromDate");
    p.toDate = row.dateValue("ToDate");
    p.fromCustomerGroup = text(row, "FromARGroup");
    p.toCustomerGroup = text(row, "ToARGroup");
    p.price = number(row, "SalePrice");
    p.discountWord = text(row, "DiscountWord");
    return p;
}

bool readItems(CatalogueReader& reader, SampleCatalogue& c)
{
    QHash<QString, size_t> byCode;
    bool ok = reader.each("SELECT * FROM KXItem ORDER BY Code", [&](const CZRowset& row) {
        SampleItem item;
        item.code = text(row, "Code");
        item.name = text(row, "Name1");
        item.groupCode = text(row, "GroupCode");
        item.brandCode = text(row, "BrandCode");
        item.categoryCode = text(row, "CategoryCode");
        item.typeCode = text(row, "TypeCode");
        item.formatCode = text(row, "FormatCode");
        item.shelf = text(row, "DefSaleShelf");
        item.exceptTax = row.value("ExceptTax").toInt();
        item.memberDiscount = row.value("PromoMember").toInt() == 1;
        item.averageCost = number(row, "AverageCost");
        item.units.push_back(SampleUnit{text(row, "DefSaleUnitCode"), {}, 1, 1});
        byCode.insert(item.code.toUpper(), c.items.size());
        c.items.push_back(item);
    });
    ok = ok &&
         reader.each("SELECT ItemCode, UnitCode, Rate1, Rate2 FROM KXStkPacking ORDER BY ItemCode, Rate",
                     [&](const CZRowset& row) {
                         const auto found = byCode.constFind(text(row, "ItemCode").toUpper());
                         if (found == byCode.cend())
                             return;
                         std::vector<SampleUnit>& units = c.items[*found].units;
                         const SampleUnit unit{text(row, "UnitCode"), {}, number(row, "Rate1"), number(row, "Rate2")};
                         if (unit.code.compare(units.front().code, Qt::CaseInsensitive) == 0)
                             units.front() = unit;
                         else
                             units.push_back(unit);
                     });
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

bool readPrices(CatalogueReader& reader, SampleCatalogue& c)
{
    bool ok = reader.each("SELECT * FROM TRMPriceList ORDER BY RowOrder", [&](const CZRowset& row) {
        SamplePriceRange range{
            text(row, "ItemCode"), text(row, "UnitCode"), number(row, "FromQty"), number(row, "ToQty"), {}};
        for (int level = 1; level <= 8; ++level)
            range.prices[size_t(level - 1)] = row.value(QStringLiteral("SalePrice%1").arg(level)).toDouble();
        c.priceList.push_back(range);
    });
    ok = ok && reader.each("SELECT * FROM TRMPromoPrice ORDER BY RowOrder", [&](const CZRowset& row) {
        SamplePromotion p = promotion(row);
        p.itemCode = text(row, "ItemCode");
        p.unitCode = text(row, "UnitCode");
        c.promotionPrices.push_back(p);
    });
    return ok && reader.each("SELECT * FROM TRMPromoGroup ORDER BY RowOrder", [&](const CZRowset& row) {
        SamplePromotion p = promotion(row);
        p.fromItemGroup = text(row, "StartItemGroup");
        p.toItemGroup = text(row, "StopItemGroup");
        c.promotionGroups.push_back(p);
    });
}

bool readPeopleAndTills(CatalogueReader& reader, SampleCatalogue& c)
{
    return reader.each("SELECT * FROM KXAr ORDER BY Code",
                       [&](const CZRowset& row) {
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
               c.shifts.push_back(SampleShift{text(row, "Code"),
                                              QTime::fromString(text(row, "StartTime"), QStringLiteral("HH:mm")),
                                              QTime::fromString(text(row, "StopTime"), QStringLiteral("HH:mm"))});
           });
}

bool readSettings(CatalogueReader& reader, SampleCatalogue& c)
{
    return reader.each("SELECT YearType, DefaultTaxRate FROM KXConfigurations", [&](const CZRowset& row) {
        c.yearType = row.value("YearType").toInt();
        c.taxRate = number(row, "DefaultTaxRate");
    }) && reader.each("SELECT * FROM TRmConfig", [&](const CZRowset& row) {
        c.memberMode = row.value("MemberMode").toInt() == 1;
        c.memberDiscountWord = text(row, "MEMBERDISC");
        c.valuePerMark1 = number(row, "ValuePerMark1");
        c.valuePerMark2 = number(row, "ValuePerMark2");
        c.walkInCustomer = text(row, "DefaultCustCode");
        c.warehouse = text(row, "DefaultWH");
    });
}

}  // namespace

bool ReadSampleCatalogue(CZDataSource& source, SampleCatalogue& catalogue, QString* error)
{
    catalogue = SampleCatalogue{};
    CatalogueReader reader(source, error);
    if (!readSettings(reader, catalogue) || !readItems(reader, catalogue) || !readPrices(reader, catalogue) ||
        !readPeopleAndTills(reader, catalogue))
        return false;
    for (const SampleShift& shift : catalogue.shifts)
        if (!shift.start.isValid() || !shift.stop.isValid() || shift.stop <= shift.start)
            return reader.fail("the sample shift " + shift.code + " has no usable hours");
    return true;
}
