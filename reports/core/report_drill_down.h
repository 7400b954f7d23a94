#pragma once
// Where a click on a report leads: a form's command and the record it is to show.

#include "framework/core/app_context.h"

struct ReportDrillDown {
    int command = 0;
    CDrillDownRecord record;
};
