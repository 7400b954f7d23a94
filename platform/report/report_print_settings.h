#pragma once
// The report's print settings, exchanged whole between a report view and its parameter
// and properties dialogs: what the printed page shows, the page setup, the five report
// fonts and the quick text printing on a dot-matrix printer port.

#include <QFont>
#include <QPageSize>
#include <QString>

#include "platform/report/rep_parameter.h"

// The report fonts keep their size at twice the size they are drawn at, as the users'
// font files keep the report fonts; the font dialog shows and takes the drawn size.
struct ReportFonts {
    QFont normal;      // other text: the date and page line, free rows
    QFont column;      // column captions
    QFont company;     // the company name
    QFont reportName;  // the report title
    QFont detail;      // the report's rows
};

// The fonts a report starts with (the report face, the heights and weights of the defaults).
ReportFonts DefaultReportFonts();
// The one Thai face reports draw with unless the user chose another: the first of the
// faces the reports prefer that this machine has, chosen once. A face named only as the
// first of several would be drawn by whichever the system found, and kept, by its first
// name alone, drawn by another face the next time.
QString ReportThaiFace();
// The font, with the report face in place of a face this machine does not have.
QFont WithInstalledFace(QFont font);

// The points a kept report font is drawn at.
qreal DrawnPoints(const QFont& kept);
// The kept font as the font dialog shows it: half the size (a pixel size by integer
// division, so 45 shows as 22).
QFont FontForDialog(const QFont& kept);
// The font chosen in the font dialog as the report keeps it: twice the size.
QFont FontFromDialog(const QFont& chosen);

// The paper numbers the settings keep (9 A4, 1 letter, 5 legal, 8 A3, 11 A5) and back; a
// paper without a number is kept as A4.
QPageSize ReportPaperSize(int paperSize);
int ReportPaperNumber(const QPageSize& size);

struct ReportPrintSettings {
    CRepParameter parameter;  // the conditions, page numbers, date, lines and layout options
    QString ReportUserName;   // who set the settings last: printed beside the date
    QString Remark;           // printed in the middle of the date and page line
    int PrinterPort = 0;      // quick printing: 0 LPT1, 1 LPT2, 2 LPT3
    int ThaiCode = 0;
    int PaperWidth = 0;  // 0 nine-inch paper, 1 fifteen-inch paper
    int CharPitch = 2;   // 0 10, 1 12, 2 15, 3 17 characters per inch
    int PrinterType = 1;
    int Orientation = 1;  // 1 portrait, 2 landscape
    int PaperSize = 9;    // 9 is A4
    ReportFonts fonts = DefaultReportFonts();
};

// The widest remark and user name the settings keep.
constexpr int kMaxReportRemark = 255;
constexpr int kMaxReportUserName = 99;
