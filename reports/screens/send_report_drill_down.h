#pragma once
// Opens the form a report's click leads to through the main window's dispatch: the record
// goes where the form looks for it, then the form's command is sent. Nothing happens
// for a click that leads nowhere or a view without a host.

#include <optional>

#include "framework/forms/view_registry.h"
#include "reports/core/report_drill_down.h"

void SendReportDrillDown(const ViewHost& host, std::optional<ReportDrillDown> drillDown);
