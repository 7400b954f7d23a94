#pragma once
// One run of a report's rows over its opened rowset, as the report view drives it: the
// rows from first to last, the page summaries the engine asks for while pages close, and
// how many rows were walked. The grouped walk is the usual one; a report whose rows follow
// rules of their own gives its own walk.

#include <functional>
#include <memory>

#include "reports/core/report_key_text.h"

class CNameLookups;
class CReportRowSink;
class CZRowset;

class CReportWalk {
public:
    virtual ~CReportWalk() = default;
    // Adds the report's rows, from the rowset's current row to its last or until the sink
    // stops running.
    virtual void Run(CZRowset& rowset) = 0;
    // The summary row of the page the engine closes, then a new page count.
    virtual void AddPageSummary() = 0;
    // The rows walked so far in the run.
    virtual int GrandCount() const = 0;
};

// Makes a report's own walk for one run: where its rows go, the run's name lookups, the
// key texts and the company's amount decimals.
using ReportWalkMaker = std::function<std::unique_ptr<CReportWalk>(CReportRowSink& sink, CNameLookups& names,
                                                                   ReportKeyText text, int decimals)>;
