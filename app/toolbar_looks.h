#pragma once
// How the main window's two toolbars look and give way: each button shows its cell of
// the toolbar's picture strip (else a standard icon that fits its command, else the
// default icon), and when the window is too narrow the record toolbar keeps its whole
// width while the report toolbar gives way down to half of it, its hidden buttons
// reached through its chevron.

#include <QString>

class QToolBar;

// The picture strips of the record and report toolbars: 16-pixel cells, one per button
// in toolbar order, on the mask colour.
inline constexpr char kRecordToolBarStrip[] = ":/images/10131.png";
inline constexpr char kReportToolBarStrip[] = ":/images/10132.png";

// Gives every command button of the toolbar its picture from the strip.
void SetToolBarIcons(QToolBar& bar, const QString& stripPath);
// The narrowest the toolbar becomes: its whole width when `whole`, else half of it.
void SetToolBarBand(QToolBar& bar, bool whole);
