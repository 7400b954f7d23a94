#include "reports/cashier/core/compare_price_walk.h"

#include "platform/db/zoledb.h"
#include "reports/cashier/core/compare_price.h"

namespace {

constexpr int kPriceRowWeight = 400;
constexpr int kItemRowWeight = 700;

}  // namespace

CComparePriceWalk::CComparePriceWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text)
    : m_sink(sink), m_names(names), m_text(std::move(text))
{
}

void CComparePriceWalk::Run(CZRowset& rowset)
{
    m_items = 0;
    QString item;
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        // Item codes are unique: a change of the text is the next item.
        const QString code = rowset.GetFieldValue(QStringLiteral("Code"));
        if (m_items == 0 || code != item) {
            if (m_items > 0)
                CloseItem();
            AddItem(rowset);
            item = code;
        }
        // An item without prices comes once, with an empty tag.
        if (!rowset.GetFieldValue(QStringLiteral("PRICETYPE")).isEmpty())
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
    m_sink.InsertRowData(0, rowset.GetFieldValue(QStringLiteral("Code")));
    m_sink.InsertRowData(1, rowset.GetFieldValue(QStringLiteral("Name1")));
    m_sink.InsertOwnerRowData(rowset, kCompareItemLevel);
    m_sink.AddRow(QString(), kCompareItemLevel, 0, kItemRowWeight);
    ++m_items;
    m_bands = 0;
    m_pending = false;
    m_band = Band{};
}

void CComparePriceWalk::AddPrice(const CZRowset& rowset)
{
    const QString unit = rowset.GetFieldValue(QStringLiteral("UNITCODE"));
    const QString fromQty = rowset.GetFieldValue(QStringLiteral("FROMQTY"));
    const QString toQty = rowset.GetFieldValue(QStringLiteral("TOQTY"));
    if (!m_pending || unit != m_band.unit || fromQty != m_band.fromQty || toQty != m_band.toQty) {
        if (m_pending)
            AddBand(m_band);
        m_band = Band{unit, fromQty, toQty, {}, {}, m_sink.OwnerRowTexts(rowset, kComparePriceLevel)};
        m_pending = true;
        ++m_bands;
    }
    const QString price = rowset.GetFieldValue(QStringLiteral("SALEPRICE"));
    if (rowset.GetFieldValueInt(QStringLiteral("PRICETYPE")) == 0)
        m_band.tillPrice = price;
    else
        m_band.officePrice = price;
}

void CComparePriceWalk::AddBand(const Band& band)
{
    m_sink.InsertRowData(kCompareColUnit,
                         band.unit.isEmpty() ? QString() : m_names.Name(CompareUnitNames(), band.unit));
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
    m_sink.InsertRowData(1, m_text(QStringLiteral("GROUP_TOTAL")));
    // Filled in place: a text without its placeholder stays as it is, without a warning per item.
    m_sink.InsertRowData(
        2, m_text(QStringLiteral("GROUP_ROW_COUNT")).replace(QLatin1String("%1"), QString::number(m_bands)));
    m_sink.AddRow(QString(), kComparePriceLevel, 1, kPriceRowWeight);
}
