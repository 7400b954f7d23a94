#pragma once
// The rows of the goods received: per document a header row, its lines and, when it has
// lines, a subtotal; the page summaries count and sum the lines since the previous one;
// the closing total, after the last page summary, when any line was listed. Quantities
// and costs are shown and summed at the company's amount decimals, exactly.

#include "reports/core/exact_total.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/report_walk.h"

class CStockInWalk : public CReportWalk {
public:
    CStockInWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override;
    // The lines walked so far.
    int GrandCount() const override { return m_grand.count; }

private:
    struct Tally {
        int count = 0;
        qint64 qty = 0;
        qint64 cost = 0;
    };

    void AddDocument(const CZRowset& rowset);
    void AddLine(const CZRowset& rowset);
    void AddTally(const QString& label, const Tally& tally);
    QString CountLabel(const char* key, int count) const;

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_decimals;
    Tally m_document;
    Tally m_page;
    Tally m_grand;
};
