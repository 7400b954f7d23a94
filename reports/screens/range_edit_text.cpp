/*
 * Reads a range edit according to its kind.
 */
#include "reports/screens/range_edit_text.h"

#include "platform/ui/merge_edit.h"

QString RangeEditText(const CKMergeEdit* edit)
{
    // A missing edit reads as empty text.
    if (edit == nullptr)
        return QString();
    return edit->kind() == CKMergeEdit::Kind::List ? edit->GetComboData(kComboByValue) : edit->GetData();
}
