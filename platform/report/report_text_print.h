#pragma once
// The quick print: the report as plain text pages for a dot-matrix printer on a port,
// each page of the report one text page ending with a form feed, at the width of the
// chosen paper and pitch, in the Thai code page 874.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/report/report_model.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_print_settings.h"

// Characters on a line of the paper (0 nine-inch, 1 fifteen-inch) at the pitch (0 10,
// 1 12, 2 15, 3 17 characters per inch).
int QuickPrintLineChars(int paperWidth, int charPitch);

// The columns a text takes on the printer: Thai vowels above and below and tone marks
// ride on the character before them.
int PrintedWidth(QStringView text);

QStringList ReportTextPages(const CReportModel& model, const ReportHeading& heading, int lineChars);

// The device the port of the settings (0 LPT1, 1 LPT2, 2 LPT3) is; by default the
// parallel ports /dev/lp0 to /dev/lp2. The program may map them to other paths.
using QuickPrintPortMap = std::function<QString(int port)>;
void SetQuickPrintPortMap(QuickPrintPortMap map);
QString QuickPrintDevicePath(int port);
// Whether the port's device can be opened now (it is opened and closed again).
bool QuickPrintPortOpens(int port);

// Writes the pages to the device at path; false, with the reason, when it cannot be opened
// or does not take the bytes.
bool QuickPrintReport(const CReportModel& model, const ReportHeading& heading, const ReportPrintSettings& settings,
                      const QString& devicePath, QString* error = nullptr);
