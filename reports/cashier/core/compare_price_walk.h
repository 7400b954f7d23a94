#pragma once
// The rows of the price comparison: per item a bold header (code, name), one row per unit
// and quantity band with the till's and the back office's price side by side (price rows
// of one band merged where unit and both quantities read alike as texts), and a footer
// counting the bands. An item without prices gets one empty price row. Prices and
// quantities are shown as the database gives them.

#include <QMap>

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
    struct Band {
        QString unit;
        QString fromQty;
        QString toQty;
        QString tillPrice;
        QString officePrice;
        QMap<int, QString> owner;
    };

    void AddItem(const CZRowset& rowset);
    void AddPrice(const CZRowset& rowset);
    void AddBand(const Band& band);
    void CloseItem();

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_items = 0;
    int m_bands = 0;
    bool m_pending = false;
    Band m_band;
};
