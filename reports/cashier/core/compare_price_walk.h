#pragma once
// The rows of the price comparison: per item a bold header (code, name), one row per unit
// and quantity band with the till's and the back office's price side by side (price rows
// of one band merged where unit and both quantities read alike as texts), and a footer
// counting the bands. An item without prices gets one empty price row. Prices and
// quantities are shown as the database gives them.
//
// A run walks every item of the company: the columns are found once per run, the fixed
// texts are read once, a value is formatted only when it differs from the one the column
// held before (a band's quantities once, not for each of its price rows), and a price
// once for all the items that share it.

#include <QMap>
#include <QVariant>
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

    // A column's text beside the value it was read from: a row storing the same value
    // reads the same text without formatting it again.
    struct StoredText {
        QVariant stored;
        QString text;
    };

    struct Band {
        StoredText unit;
        StoredText fromQty;
        StoredText toQty;
        QString tillPrice;
        QString officePrice;
        QMap<int, QString> owner;
    };

    // The texts of the prices read so far, by stored value: a shop's prices repeat from
    // item to item, so each is formatted once a run. A slot holds one price; a price
    // meeting another in its slot takes it over.
    class PriceTexts {
    public:
        const QString& Read(const CZRowset& rowset, int column);

    private:
        struct Slot {
            quint64 bits = 0;  // the price's, compared whole: -0 is not 0
            bool used = false;
            QString text;
        };
        static constexpr int kSlotBits = 12;
        std::vector<Slot> m_slots = std::vector<Slot>(size_t(1) << kSlotBits);
        QString m_other;  // a price stored as another type than a double
    };

    // Whether the row's column reads as the text.
    static bool ReadsAs(const CZRowset& rowset, int column, const StoredText& text);
    // The row's column into the text, formatted only when its stored value changed.
    static void Read(const CZRowset& rowset, int column, StoredText& text);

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
    StoredText m_item;                  // the item's code
    PriceTexts m_prices;
    std::vector<QString> m_bandCounts;  // the footer's texts by the number of bands
    bool m_pending = false;             // m_band is the item's open band
    Band m_band;                        // kept from item to item: its texts serve the next band of equal values
};
