#pragma once
// The whole report written to a file: PDF (the printed pages, fonts embedded) or CSV
// (UTF-8 with a byte-order mark, one line per row, numbers as plain numbers so that a
// spreadsheet reads them).

#include <QString>

class QIODevice;

#include "platform/report/report_model.h"
#include "platform/report/report_painter.h"

// The CSV text: the bands' captions, then the rows. A cell of an amount column (aligned
// right) goes without thousands commas, a negative in brackets as "-n".
bool WriteReportCsv(const CReportModel& model, QIODevice& device);
bool ExportReportCsv(const CReportModel& model, const QString& path, QString* error = nullptr);

bool ExportReportPdf(const CReportModel& model, const CReportPageLayout& layout, const ReportHeading& heading,
                     const QString& path, QString* error = nullptr);

// An amount as a spreadsheet reads it: "1,234.50" gives "1234.50", "(12.00)" "-12.00";
// a text that is no amount comes back as it is.
QString PlainNumberText(QStringView text);
