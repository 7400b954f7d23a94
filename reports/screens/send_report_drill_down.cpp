/*
 * Stores the record first, since sending the command may open the form at once.
 */
#include "reports/screens/send_report_drill_down.h"

void SendReportDrillDown(const ViewHost& host, std::optional<ReportDrillDown> drillDown)
{
    if (!drillDown || !host.sendCommand)
        return;
    App().DrillDownRecord = std::move(drillDown->record);
    host.sendCommand(drillDown->command);
}
