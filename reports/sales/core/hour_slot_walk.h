#pragma once
// The rows of the sales-by-hour reports from their one aggregate (hour_slot_query.h): for
// each cashier on a date (or in a month) a header with the cashier's name, one row per
// slot with its bills and amount (empty cells where none were sold), and the group's
// total; then the grand total and the last page's summary. Pages close with the bills and
// amount of their slot rows. Amounts add up exactly.

#include <QList>
#include <vector>

#include "reports/core/exact_total.h"
#include "reports/core/grouped_walk.h"
#include "reports/sales/core/hour_slot_query.h"
#include "reports/sales/core/hour_slot_table.h"

enum HourSlotColumn {
    kHourSlotColPeriod = 0,  // header: date or month
    kHourSlotColLabel = 1,   // header: cashier code
    kHourSlotColRange = 2,   // header: cashier name
    kHourSlotColBills = 3,
    kHourSlotColAmount = 4,
};

// The cashiers' names in the group headers.
NameLookup HourSlotCashierNames();

class CHourSlotWalk {
public:
    CHourSlotWalk(HourSlotGrouping grouping, int startHour, int endHour, int decimals, CReportRowSink& sink,
                  CNameLookups& names, ReportKeyText text);

    void Run(CZRowset& rowset);
    // The summary of the page the engine closes, then a new page count.
    void AddPageSummary();
    // The bills counted in the run.
    qint64 GrandCount() const { return m_grand.bills; }

private:
    struct Figures {
        qint64 bills = 0;
        qint64 units = 0;
    };
    void CloseGroup();
    void AddFigures(const QString& label, const Figures& figures, int summary);

    HourSlotGrouping m_grouping;
    int m_decimals;
    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    QList<HourSlot> m_slots;
    std::vector<Figures> m_groupSlots;  // of the group being read
    QString m_period;                   // its header's date or month, and cashier
    QString m_cashier;
    bool m_open = false;
    Figures m_page;
    Figures m_grand;
};
