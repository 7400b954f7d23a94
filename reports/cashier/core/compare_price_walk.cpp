#include "reports/cashier/core/compare_price_walk.h"

#include <bit>

#include "platform/db/stored_value.h"
#include "platform/db/zoledb.h"
#include "reports/cashier/core/compare_price.h"

namespace {

constexpr int kPriceRowWeight = 400;
constexpr int kItemRowWeight = 700;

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

bool CComparePriceWalk::ReadsAs(const CZRowset& rowset, int column, const StoredText& text)
{
    return zoledb::SameStoredValue(text.stored, rowset.value(column - 1)) || rowset.GetFieldValue(column) == text.text;
}

void CComparePriceWalk::Read(const CZRowset& rowset, int column, StoredText& text)
{
    const QVariant& value = rowset.value(column - 1);
    if (zoledb::SameStoredValue(text.stored, value))
        return;
    text.stored = value;
    text.text = rowset.GetFieldValue(column);
}

const QString& CComparePriceWalk::PriceTexts::Read(const CZRowset& rowset, int column)
{
    const double* stored = zoledb::ValueAs<double>(rowset.value(column - 1));
    if (!stored) {
        m_other = rowset.GetFieldValue(column);
        return m_other;
    }
    const auto bits = std::bit_cast<quint64>(*stored);
    Slot& slot = m_slots[size_t((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits))];
    if (!slot.used || slot.bits != bits) {
        slot.bits = bits;
        slot.used = true;
        slot.text = rowset.GetFieldValue(column);
    }
    return slot.text;
}

void CComparePriceWalk::Run(CZRowset& rowset)
{
    m_items = 0;
    m_units = &m_names.Table(m_unitNames);
    const auto column = [&rowset](const char* name) { return rowset.columnIndex(QLatin1String(name)) + 1; };
    m_columns = {column("Code"),  column("Name1"),     column("UNITCODE"), column("FROMQTY"),
                 column("TOQTY"), column("SALEPRICE"), column("PRICETYPE")};
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // Item codes are unique: a change of the text is the next item.
        if (m_items == 0 || !ReadsAs(rowset, m_columns.code, m_item)) {
            if (m_items > 0)
                CloseItem();
            Read(rowset, m_columns.code, m_item);
            AddItem(rowset);
        }
        // A row without a tag (the item has no row in one of the tables) adds no band.
        if (!zoledb::IsNullValue(rowset.value(m_columns.priceType - 1)))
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
    m_sink.InsertRowData(0, m_item.text);
    m_sink.InsertRowData(1, rowset.GetFieldValue(m_columns.name));
    m_sink.InsertOwnerRowData(rowset, kCompareItemLevel);
    m_sink.AddRow(QString(), kCompareItemLevel, 0, kItemRowWeight);
    ++m_items;
    m_bands = 0;
    m_pending = false;
}

void CComparePriceWalk::AddPrice(const CZRowset& rowset)
{
    if (!m_pending || !ReadsAs(rowset, m_columns.unit, m_band.unit) ||
        !ReadsAs(rowset, m_columns.fromQty, m_band.fromQty) || !ReadsAs(rowset, m_columns.toQty, m_band.toQty)) {
        if (m_pending)
            AddBand(m_band);
        Read(rowset, m_columns.unit, m_band.unit);
        Read(rowset, m_columns.fromQty, m_band.fromQty);
        Read(rowset, m_columns.toQty, m_band.toQty);
        m_band.tillPrice.clear();
        m_band.officePrice.clear();
        m_band.owner = m_sink.OwnerRowTexts(rowset, kComparePriceLevel);
        m_pending = true;
        ++m_bands;
    }
    const QString& price = m_prices.Read(rowset, m_columns.price);
    if (rowset.GetFieldValueInt(m_columns.priceType) == 0)
        m_band.tillPrice = price;
    else
        m_band.officePrice = price;
}

void CComparePriceWalk::AddBand(const Band& band)
{
    m_sink.InsertRowData(kCompareColUnit, m_units->Name(band.unit.text));
    m_sink.InsertRowData(kCompareColFromQty, band.fromQty.text);
    m_sink.InsertRowData(kCompareColToQty, band.toQty.text);
    m_sink.InsertRowData(kCompareColTillPrice, band.tillPrice);
    m_sink.InsertRowData(kCompareColOfficePrice, band.officePrice);
    m_sink.InsertOwnerTexts(band.owner);
    m_sink.AddRow(QString(), kComparePriceLevel, 0, kPriceRowWeight);
}

void CComparePriceWalk::CloseItem()
{
    // The band still open, or one empty row for an item without prices.
    static const Band noPrices;
    AddBand(m_pending ? m_band : noPrices);
    m_sink.InsertRowData(1, m_groupTotal);
    m_sink.InsertRowData(2, BandCountText(m_bands));
    m_sink.AddRow(QString(), kComparePriceLevel, 1, kPriceRowWeight);
}

const QString& CComparePriceWalk::BandCountText(int bands)
{
    // Filled in place: a text without its placeholder stays as it is, without a warning per
    // item. Items have a few bands: each count's text is made once.
    while (int(m_bandCounts.size()) <= bands)
        m_bandCounts.push_back(
            QString(m_rowCount).replace(QLatin1String("%1"), QString::number(qsizetype(m_bandCounts.size()))));
    return m_bandCounts[size_t(bands)];
}
