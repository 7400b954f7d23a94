#pragma once
// The report's print settings, exchanged whole between a report view and its parameter
// and properties dialogs: what the printed page shows, the page setup, the five report
// fonts and the quick text printing on a dot-matrix printer port.

#include <QFont>
#include <QString>

#include "platform/report/rep_parameter.h"

struct ReportFonts {
    QFont normal;      // other text: the date and page line, free rows
    QFont column;      // column captions
    QFont company;     // the company name
    QFont reportName;  // the report title
    QFont detail;      // the report's rows
};

// The fonts a report starts with (a Thai face, the heights and weights of the defaults).
ReportFonts DefaultReportFonts();

struct ReportPrintSettings {
    CRepParameter parameter;  // the conditions, page numbers, date, lines and layout options
    QString ReportUserName;
    QString Remark;
    int PrinterPort = 0;  // quick printing: 0 LPT1, 1 LPT2, 2 LPT3
    int ThaiCode = 0;
    int PaperWidth = 0;  // 0 nine-inch paper, 1 fifteen-inch paper
    int CharPitch = 2;   // 0 10, 1 12, 2 15, 3 17 characters per inch
    int PrinterType = 1;
    int Orientation = 1;  // 1 portrait, 2 landscape
    int PaperSize = 9;    // 9 is A4
    ReportFonts fonts = DefaultReportFonts();
};
