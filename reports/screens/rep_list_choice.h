#pragma once
// A fixed list under a range dialog's ranges (a status, a price level): its caption and
// the list, the first entry chosen when the dialog starts, and the chosen entry's place.

#include <QStringList>

class CKMergeEdit;
class CRepRangeDialog;

// Adds the caption (the text of labelKey) and the list below the dialog's ranges.
CKMergeEdit* AddReportListChoice(CRepRangeDialog& dialog, const char* labelKey, const char* objectName);

// Fills the list with the entries and chooses the first.
void InitialReportListChoice(CKMergeEdit& list, const QStringList& entries);

// The place of the chosen entry in the list; -1 when none is chosen.
int ReportListChoice(const CKMergeEdit& list);
