/*
 * Reads the aggregate rows in order and gathers the figures of one cashier and period by slot
 * number. When the cashier or period changes, the group is written out as a header, its slot rows
 * and a total. Those slot rows feed the page and grand totals, so a group counts in neither until
 * it is closed. Amounts are held as whole units of the shown decimals and turned back into text
 * only for printing.
 */
#include "reports/sales/core/hour_slot_walk.h"

#include "framework/core/amount_helpers.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"

namespace {

constexpr int kSlotRowWeight = 400;

}  // namespace

NameLookup HourSlotCashierNames() { return {QStringLiteral("KXSale"), QStringLiteral("Code"), QStringLiteral("Name")}; }

// The slots are built from m_text, as the parameter has been moved from by then; m_text must
// therefore stay declared before m_slots.
CHourSlotWalk::CHourSlotWalk(HourSlotGrouping grouping, int startHour, int endHour, int decimals, CReportRowSink& sink,
                             CNameLookups& names, ReportKeyText text)
    : m_grouping(grouping),
      m_decimals(decimals),
      m_sink(sink),
      m_names(names),
      m_text(std::move(text)),
      m_slots(HourSlots(startHour, endHour, m_text))
{
    // One entry per slot, indexed by the SLOT number of the query: hours 8 to 17 give 11 entries,
    // 0 to 10.
    m_groupSlots.resize(size_t(m_slots.size()));
}

void CHourSlotWalk::Run(CZRowset& rowset)
{
    m_page = {};
    m_grand = {};
    m_open = false;
    // GetFieldValue and GetFieldValueInt take the column's index plus one, while value() takes the
    // index itself.
    const int cashierColumn = rowset.columnIndex(QStringLiteral("CASHIERCODE")) + 1;
    const int periodColumn = rowset.columnIndex(m_grouping == HourSlotGrouping::ByDay ? QStringLiteral("DOCDATE")
                                                                                      : QStringLiteral("BILLMONTH")) +
                             1;
    const int slotColumn = rowset.columnIndex(QStringLiteral("SLOT"));
    const int billsColumn = rowset.columnIndex(QStringLiteral("CROW"));
    const int amountColumn = rowset.columnIndex(QStringLiteral("AMOUNT"));
    while (m_sink.IsRunning() && rowset.IsOpen() && !rowset.IsEOF()) {
        const QString cashier = rowset.GetFieldValue(cashierColumn);
        const QString period = m_grouping == HourSlotGrouping::ByDay
                                   ? rowset.GetFieldValue(periodColumn)
                                   : MonthName(rowset.GetFieldValueInt(periodColumn), m_text);
        // A code spelled two ways, or empty as NULL and as '', is one group.
        if (!m_open || period != m_period || !SameCode(cashier, m_cashier)) {
            // Must run before the header fields are overwritten, since it prints the old ones. On
            // the first row no group is open and it returns at once.
            CloseGroup();
            m_open = true;
            m_period = period;
            m_cashier = cashier;
        }
        const int slot = rowset.value(slotColumn).toInt();
        if (slot >= 0 && slot < int(m_groupSlots.size())) {
            m_groupSlots[size_t(slot)].bills += rowset.value(billsColumn).toLongLong();
            // Added and not assigned, since spellings of one cashier merged here may each bring a
            // row for the same slot.
            m_groupSlots[size_t(slot)].units += ExactTotal::UnitsOf(rowset.value(amountColumn).toDouble(), m_decimals);
        }
        m_sink.StepIt();
        if (!rowset.FetchRow())
            break;
    }
    // No change of key follows the last group, so it is closed here, before the grand total it
    // still has to feed.
    CloseGroup();
    AddFigures(m_text(QStringLiteral("SUM_TOTAL")), m_grand, 1);
    AddPageSummary();
}

void CHourSlotWalk::CloseGroup()
{
    if (!m_open)
        return;
    m_sink.InsertRowData(kHourSlotColPeriod, m_period);
    m_sink.InsertRowData(kHourSlotColLabel, m_cashier);
    m_sink.InsertRowData(kHourSlotColRange, m_names.Name(HourSlotCashierNames(), m_cashier));
    m_sink.AddRow(QString(), 0, 0, kSlotRowWeight);
    Figures group;
    for (int slot = 0; slot < m_slots.size(); ++slot) {
        const Figures& figures = m_groupSlots[size_t(slot)];
        m_sink.InsertRowData(kHourSlotColRange, m_slots[slot].timeRange);
        AddFigures(m_slots[slot].label, figures, 0);
        // Counted after the row is placed: a row that opens a new page belongs to it.
        m_page.bills += figures.bills;
        m_page.units += figures.units;
        group.bills += figures.bills;
        group.units += figures.units;
    }
    AddFigures(m_text(QStringLiteral("SUM")), group, 1);
    m_grand.bills += group.bills;
    m_grand.units += group.units;
    // Clears the figures but keeps the size, which Run checks slot numbers against.
    m_groupSlots.assign(m_groupSlots.size(), Figures{});
    m_open = false;
}

void CHourSlotWalk::AddFigures(const QString& label, const Figures& figures, int summary)
{
    m_sink.InsertRowData(kHourSlotColLabel, label);
    m_sink.InsertRowData(kHourSlotColBills, FormatAmount(double(figures.bills), 0));
    m_sink.InsertRowData(kHourSlotColAmount, AmountUnitsView(figures.units, m_decimals));
    m_sink.AddRow(QString(), 1, summary, kSlotRowWeight);
}

// The count is cleared only after its row is written, so the next page starts from zero.
void CHourSlotWalk::AddPageSummary()
{
    AddFigures(m_text(QStringLiteral("HOUR_SLOT_PAGE_TOTAL")), m_page, 1);
    m_page = {};
}
