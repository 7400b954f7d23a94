#pragma once
// A report's statement narrowed to the columns its rows are built from.

#include "platform/report/report_statement.h"

// The statement reading columns (a select list) in place of its leading "SELECT *"; the
// statement as it is when columns is empty or it does not start so.
CReportStatement WithReadColumns(const CReportStatement& statement, const QString& columns);
