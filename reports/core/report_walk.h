#pragma once
// The one pass a report view makes over its rowset: rows into the sink, page summaries
// when the engine closes a page. The grouped walk is the common one; a family whose rows
// follow other rules gives its own.

#include <functional>
#include <memory>

class CZRowset;
class CReportRowSink;
class CNameLookups;

class CReportWalk {
public:
    virtual ~CReportWalk() = default;
    // Adds the report's rows, from the rowset's current row to its last or until the sink
    // stops running, with the closing rows.
    virtual void Run(CZRowset& rowset) = 0;
    // The summary row of the page the engine closes, then a new page count.
    virtual void AddPageSummary() = 0;
    // The rows walked so far in the run.
    virtual int GrandCount() const = 0;
};

// Makes a family's walk for one run, over the view's sink and name lookups.
using ReportWalkMaker = std::function<std::unique_ptr<CReportWalk>(CReportRowSink& sink, CNameLookups& names)>;
