#pragma once
// What a report dialog's range edit holds, as its range reads it: the chosen entry's
// value for a list of codes, the text as shown for every other kind.

#include <QString>

class CKMergeEdit;

QString RangeEditText(const CKMergeEdit* edit);
