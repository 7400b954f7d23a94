/*
 * Walks the price rows in their sorted order and merges the till's and the back office's row of a
 * band into one report row. Run opens an item when the code changes, AddPrice collects prices in
 * m_band, and AddBand writes a band only once the next one begins or CloseItem ends the item. This
 * relies on the statement's order: rows of one item, and of one band within it, must follow each
 * other.
 */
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

// False when the column gives no double or when the held text did not come from a number; the
// callers then go by the text.
bool CComparePriceWalk::ColumnText::HoldsNumber(const double* number) const
{
    // Compared whole: -0 is not 0.
    return number && m_number && std::bit_cast<quint64>(*number) == std::bit_cast<quint64>(*m_number);
}

// An equal number settles it without formatting. Otherwise the texts decide, so two different
// numbers that read alike still count as the same.
bool CComparePriceWalk::ColumnText::Same(const CZRowset& rowset, int column) const
{
    return HoldsNumber(zoledb::ValueAs<double>(rowset.value(column - 1))) ||
           rowset.GetFieldText(column).view() == View();
}

void CComparePriceWalk::ColumnText::Take(const CZRowset& rowset, int column)
{
    // The rowset's values count from 0, while the column numbers kept here count from 1.
    const double* number = zoledb::ValueAs<double>(rowset.value(column - 1));
    if (HoldsNumber(number))
        return;
    const CZFieldText text = rowset.GetFieldText(column);
    const QStringView view = text.view();
    m_text.assign(reinterpret_cast<const char16_t*>(view.utf16()), size_t(view.size()));
    // A value that is no number clears the old one, so a later number cannot match a text it did
    // not make.
    m_number = number ? std::optional<double>(*number) : std::nullopt;
}

void CComparePriceWalk::Run(CZRowset& rowset)
{
    // With 0 the first row opens an item even if m_item still holds a code from an earlier run.
    m_items = 0;
    m_units = &m_names.Table(m_unitNames);
    const auto column = [&rowset](const char* name) { return rowset.columnIndex(QLatin1String(name)) + 1; };
    m_columns = {column("Code"),  column("Name1"),     column("UNITCODE"), column("FROMQTY"),
                 column("TOQTY"), column("SALEPRICE"), column("PRICETYPE")};
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // Item codes are unique: a change of the text is the next item.
        if (m_items == 0 || !m_item.Same(rowset, m_columns.code)) {
            // The item before must be closed first, because AddItem resets the band count and the
            // open band that its footer needs.
            if (m_items > 0)
                CloseItem();
            m_item.Take(rowset, m_columns.code);
            AddItem(rowset);
        }
        // A row without a tag (the item has no row in one of the tables) adds no band.
        if (!zoledb::IsNullValue(rowset.value(m_columns.priceType - 1)))
            AddPrice(rowset);
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    // The last item has no following row to close it.
    if (m_items > 0)
        CloseItem();
}

void CComparePriceWalk::AddItem(const CZRowset& rowset)
{
    m_sink.InsertRowData(0, m_item.View());
    m_sink.InsertRowData(1, rowset.GetFieldText(m_columns.name));
    m_sink.InsertOwnerRowData(rowset, kCompareItemLevel);
    m_sink.AddRow(QString(), kCompareItemLevel, 0, kItemRowWeight);
    ++m_items;
    m_bands = 0;
    m_pending = false;
}

// For a unit with the quantities 1 to 10, the till's row opens the band and the back office's row
// finds the same three texts and only adds its price. A further row of the same table in that band
// replaces the price taken before.
void CComparePriceWalk::AddPrice(const CZRowset& rowset)
{
    if (!m_pending || !m_band.unit.Same(rowset, m_columns.unit) || !m_band.fromQty.Same(rowset, m_columns.fromQty) ||
        !m_band.toQty.Same(rowset, m_columns.toQty)) {
        if (m_pending)
            AddBand(m_band);
        m_band.unit.Take(rowset, m_columns.unit);
        m_band.fromQty.Take(rowset, m_columns.fromQty);
        m_band.toQty.Take(rowset, m_columns.toQty);
        m_band.hasTillPrice = false;
        m_band.hasOfficePrice = false;
        // Taken from the band's first row now, since the rowset has moved on by the time the band
        // is written.
        m_band.owner = m_sink.OwnerRowTexts(rowset, kComparePriceLevel);
        m_pending = true;
        ++m_bands;
    }
    // Rows with a null tag were left out in Run, so a 0 here really means the till.
    const bool till = rowset.GetFieldValueInt(m_columns.priceType) == 0;
    (till ? m_band.tillPrice : m_band.officePrice).Take(rowset, m_columns.price);
    (till ? m_band.hasTillPrice : m_band.hasOfficePrice) = true;
}

void CComparePriceWalk::AddBand(const Band& band)
{
    m_sink.InsertRowData(kCompareColUnit, m_units->Name(band.unit.View()));
    m_sink.InsertRowData(kCompareColFromQty, band.fromQty.View());
    m_sink.InsertRowData(kCompareColToQty, band.toQty.View());
    // The flag decides, not the text, which may still be the price of an earlier band.
    m_sink.InsertRowData(kCompareColTillPrice, band.hasTillPrice ? band.tillPrice.View() : QStringView());
    m_sink.InsertRowData(kCompareColOfficePrice, band.hasOfficePrice ? band.officePrice.View() : QStringView());
    m_sink.InsertOwnerTexts(band.owner);
    m_sink.AddRow(QString(), kComparePriceLevel, 0, kPriceRowWeight);
}

void CComparePriceWalk::CloseItem()
{
    // The band still open, or one empty row for an item without prices.
    static const Band noPrices;
    // The empty row does not raise m_bands, so the footer of an item without prices counts 0.
    AddBand(m_pending ? m_band : noPrices);
    m_sink.InsertRowData(1, m_groupTotal);
    m_sink.InsertRowData(2, BandCountText(m_bands));
    m_sink.AddRow(QString(), kComparePriceLevel, 1, kPriceRowWeight);
}

// The vector's index is the number of bands: asked for 2 at first, it makes the texts for 0, 1 and
// 2 and returns the last. The reference holds until a higher count makes the vector grow.
const QString& CComparePriceWalk::BandCountText(int bands)
{
    // Filled in place: a text without its placeholder stays as it is, without a warning per
    // item. Items have a few bands: each count's text is made once.
    while (int(m_bandCounts.size()) <= bands)
        m_bandCounts.push_back(
            QString(m_rowCount).replace(QLatin1String("%1"), QString::number(qsizetype(m_bandCounts.size()))));
    return m_bandCounts[size_t(bands)];
}
