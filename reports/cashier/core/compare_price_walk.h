#pragma once
// The rows of the price comparison: per item a bold header (code, name), one row per unit
// and quantity band with the till's and the back office's price side by side (price rows
// of one band merged where unit and both quantities read alike as texts), and a footer
// counting the bands. An item without prices gets one empty price row. Prices and
// quantities are shown as the database gives them.
//
// A run walks every item of the company: the columns are found once per run, the fixed
// texts are read once, a value is formatted only when it differs from the one the column
// held before (a band's quantities once, not for each of its price rows), and no text
// is allocated once the first rows have grown the buffers the texts are kept in.

#include <QMap>
#include <QStringView>
#include <optional>
#include <string>
#include <vector>

#include "reports/core/grouped_walk.h"
#include "reports/core/report_walk.h"

class CComparePriceWalk : public CReportWalk {
public:
    CComparePriceWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override {}
    // The items walked so far.
    int GrandCount() const override { return m_items; }

private:
    // The rowset's column numbers (from 1) of what the rows are built from.
    struct Columns {
        int code = 0;
        int name = 0;
        int unit = 0;
        int fromQty = 0;
        int toQty = 0;
        int price = 0;
        int priceType = 0;
    };

    // A column's text as last read, in a buffer of its own: no text of the rowset is held,
    // so the walk's row keeps writing its texts into the memory it has. A number is
    // formatted again only when its stored value changed (a band's quantities once, not
    // for each of its price rows).
    class ColumnText {
    public:
        // Whether the row's column reads as the text held.
        bool Same(const CZRowset& rowset, int column) const;
        // The row's column into the text.
        void Take(const CZRowset& rowset, int column);
        QStringView View() const { return QStringView(m_text.data(), qsizetype(m_text.size())); }

    private:
        // Whether the text was formatted from this stored number.
        bool HoldsNumber(const double* number) const;

        std::u16string m_text;
        std::optional<double> m_number;  // the stored number the text was formatted from
    };

    struct Band {
        ColumnText unit;
        ColumnText fromQty;
        ColumnText toQty;
        // The prices' texts stay from band to band: a band of the price the one before had
        // formats none. Whether the band has each price is told apart.
        ColumnText tillPrice;
        ColumnText officePrice;
        bool hasTillPrice = false;
        bool hasOfficePrice = false;
        QMap<int, QString> owner;
    };

    void AddItem(const CZRowset& rowset);
    void AddPrice(const CZRowset& rowset);
    void AddBand(const Band& band);
    void CloseItem();
    // The footer's text of the number of bands.
    const QString& BandCountText(int bands);

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    const NameLookup m_unitNames;
    const CNameTable* m_units = nullptr;  // asked on every band: kept for the run
    const QString m_groupTotal;
    const QString m_rowCount;
    Columns m_columns;
    int m_items = 0;
    int m_bands = 0;
    ColumnText m_item;                  // the item's code
    std::vector<QString> m_bandCounts;  // the footer's texts by the number of bands
    bool m_pending = false;             // m_band is the item's open band
    Band m_band;                        // kept from item to item: its texts serve the next band of equal values
};
