#pragma once
// The walk of the goods returns report: a header row per return from the returns rowset,
// then the return's lines read beside it from one lines rowset in the same order, a
// subtotal per return that has lines, a page total row wherever the engine closes a page
// and once after the last return, and the grand total when any line was listed.

#include <array>
#include <functional>
#include <memory>

#include "platform/db/zoledb.h"
#include "reports/core/exact_total.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/report_walk.h"

class CCreditNoteWalk : public CReportWalk {
public:
    // openLines opens the lines rowset for the run (CreditNoteLinesStatement); false when
    // the database refused it: the returns are listed without lines.
    using LinesOpener = std::function<bool(CZRowset& lines)>;

    CCreditNoteWalk(CReportRowSink& sink, CNameLookups& names, ReportKeyText text, int decimals, CZDataSource& source,
                    LinesOpener openLines);

    void Run(CZRowset& returns) override;
    void AddPageSummary() override;
    int GrandCount() const override { return m_grand.count; }

private:
    // The line sums: quantity, price, discount, amount.
    struct Tally {
        int count = 0;
        std::array<ExactTotal, 4> sums;
        void Reset();
    };

    void AddReturn(const CZRowset& returns);
    void AddLines(const QString& docNo);
    void AddLine();
    void AddTotal(const QString& label, const Tally& tally);
    qint64 Units(const CZRowset& rowset, const char* field) const;
    Tally NewTally() const;

    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_decimals;
    NameLookup m_itemName;  // by the company's name setting at the start of the run
    CZRowset m_lines;
    LinesOpener m_openLines;
    bool m_linesOpen = false;
    Tally m_return;
    Tally m_page;
    Tally m_grand;
};

// The report's walk over the returns, its lines opened on the data source.
ReportWalkMaker CreditNoteWalkMaker(CZDataSource& source, CCreditNoteWalk::LinesOpener openLines);
