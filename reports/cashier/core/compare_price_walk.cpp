#include "reports/cashier/core/compare_price_walk.h"

#include "platform/db/zoledb.h"
#include "reports/cashier/core/compare_price.h"

namespace {

constexpr int kPriceRowWeight = 400;
constexpr int kItemRowWeight = 700;

// Equal stored values read as equal texts; unequal ones may still read alike once
// rounded, so only they are formatted to be compared.
bool sameStored(const QVariant& stored, const QVariant& value)
{
    return stored.typeId() == value.typeId() && !value.isNull() && stored == value;
}

}  // namespace

CComparePriceWalk::CComparePriceWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text)
    : m_sink(sink),
      m_names(names),
      m_text(std::move(text)),
      m_unitNames(CompareUnitNames()),
      m_groupTotal(m_text(QStringLiteral("GROUP_TOTAL"))),
      m_rowCount(m_text(QStringLiteral("GROUP_ROW_COUNT")))
{
}

void CComparePriceWalk::Run(CZRowset& rowset)
{
    m_items = 0;
    const auto column = [&rowset](const char* name) { return rowset.columnIndex(QLatin1String(name)) + 1; };
    m_columns = {column("Code"),   column("Name1"),     column("UNITCODE"), column("FROMQTY"),
                 column("TOQTY"), column("SALEPRICE"), column("PRICETYPE")};
    QString item;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // Item codes are unique: a change of the text is the next item.
        const QString code = rowset.GetFieldValue(m_columns.code);
        if (m_items == 0 || code != item) {
            if (m_items > 0)
                CloseItem();
            AddItem(rowset);
            item = code;
        }
        // An item without prices comes once, without a tag.
        if (!rowset.value(m_columns.priceType - 1).isNull())
            AddPrice(rowset);
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    if (m_items > 0)
        CloseItem();
}

void CComparePriceWalk::AddItem(const CZRowset& rowset)
{
    m_sink.InsertRowData(0, rowset.GetFieldValue(m_columns.code));
    m_sink.InsertRowData(1, rowset.GetFieldValue(m_columns.name));
    m_sink.InsertOwnerRowData(rowset, kCompareItemLevel);
    m_sink.AddRow(QString(), kCompareItemLevel, 0, kItemRowWeight);
    ++m_items;
    m_bands = 0;
    m_pending = false;
    m_band = Band{};
}

bool CComparePriceWalk::SameQuantities(const CZRowset& rowset) const
{
    const QVariant& from = rowset.value(m_columns.fromQty - 1);
    const QVariant& to = rowset.value(m_columns.toQty - 1);
    if (sameStored(m_band.storedFrom, from) && sameStored(m_band.storedTo, to))
        return true;
    return rowset.GetFieldValue(m_columns.fromQty) == m_band.fromQty &&
           rowset.GetFieldValue(m_columns.toQty) == m_band.toQty;
}

void CComparePriceWalk::AddPrice(const CZRowset& rowset)
{
    const QString unit = rowset.GetFieldValue(m_columns.unit);
    if (!m_pending || unit != m_band.unit || !SameQuantities(rowset)) {
        if (m_pending)
            AddBand(m_band);
        m_band = Band{unit,
                      rowset.GetFieldValue(m_columns.fromQty),
                      rowset.GetFieldValue(m_columns.toQty),
                      {},
                      {},
                      m_sink.OwnerRowTexts(rowset, kComparePriceLevel),
                      rowset.value(m_columns.fromQty - 1),
                      rowset.value(m_columns.toQty - 1)};
        m_pending = true;
        ++m_bands;
    }
    QString price = rowset.GetFieldValue(m_columns.price);
    if (rowset.GetFieldValueInt(m_columns.priceType) == 0)
        m_band.tillPrice = std::move(price);
    else
        m_band.officePrice = std::move(price);
}

const QString& CComparePriceWalk::UnitName(const QString& unit)
{
    if (!m_unitNamed || unit != m_lastUnit) {
        m_lastUnit = unit;
        m_lastUnitName = m_names.Name(m_unitNames, unit);
        m_unitNamed = true;
    }
    return m_lastUnitName;
}

void CComparePriceWalk::AddBand(const Band& band)
{
    m_sink.InsertRowData(kCompareColUnit, band.unit.isEmpty() ? QString() : UnitName(band.unit));
    m_sink.InsertRowData(kCompareColFromQty, band.fromQty);
    m_sink.InsertRowData(kCompareColToQty, band.toQty);
    m_sink.InsertRowData(kCompareColTillPrice, band.tillPrice);
    m_sink.InsertRowData(kCompareColOfficePrice, band.officePrice);
    m_sink.InsertOwnerTexts(band.owner);
    m_sink.AddRow(QString(), kComparePriceLevel, 0, kPriceRowWeight);
}

void CComparePriceWalk::CloseItem()
{
    // The band still open, or one empty row for an item without prices.
    AddBand(m_band);
    m_sink.InsertRowData(1, m_groupTotal);
    // Filled in place: a text without its placeholder stays as it is, without a warning per item.
    m_sink.InsertRowData(2, QString(m_rowCount).replace(QLatin1String("%1"), QString::number(m_bands)));
    m_sink.AddRow(QString(), kComparePriceLevel, 1, kPriceRowWeight);
}
