#pragma once
// The dialogs the report view and its properties open: go to page, find, the print
// dialog, the print preview, the font dialog and the page setup. The program uses Qt's own; tests install scripted ones, so a report runs
// offscreen.

#include <QString>
#include <functional>

class CDlgReportLayout;
class QColor;
class QFont;
class QPrinter;
class QWidget;

struct ReportDialogSet {
    // The page (from 1) to go to, 0 when cancelled.
    std::function<int(QWidget* parent, int current, int count)> askPage;
    // The text to find, empty when cancelled.
    std::function<QString(QWidget* parent, const QString& last)> askFindText;
    // Lets the user choose the printer and pages; true to print.
    std::function<bool(QWidget* parent, QPrinter& printer)> printDialog;
    // Shows the pages that paint draws on the printer it is given; its own print command
    // is offered only when mayPrint is set.
    std::function<void(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint, bool mayPrint)>
        preview;
    // Runs the layout dialog; true when the user confirmed it.
    std::function<bool(CDlgReportLayout& dialog)> layout;
    // The font dialog (screen fonts) opened on font; true, with font the chosen one, on OK.
    std::function<bool(QWidget* parent, QFont& font)> chooseFont;
    // The colour dialog opened on colour; true, with colour the chosen one, on OK.
    std::function<bool(QWidget* parent, QColor& colour)> chooseColour;
    // The page setup of the printer (paper, orientation, margins); true on OK.
    std::function<bool(QWidget* parent, QPrinter& printer)> pageSetup;
};

ReportDialogSet& ReportDialogs();
// Makes these the dialogs in use; ResetReportDialogs() puts Qt's own back.
void InstallReportDialogs(ReportDialogSet dialogs);
void ResetReportDialogs();
