#include "reports/screens/range_entries_check.h"

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "reports/screens/range_edit_text.h"

bool AcceptRangeEntries(const ReportRangeQuery& query, const QList<RangeTexts>& texts, const RangeEditLookup& editOf)
{
    if (const std::optional<RangeEditRef> number = FindUnreadableNumber(query, texts)) {
        ReadTypedField(editOf(number->range, number->to));  // says why, on its edit
        return false;
    }
    const int yearType = CKMergeEdit::CompanyYearType();
    if (const std::optional<RangeEditRef> unreadable = FindUnreadableDate(query, texts, yearType)) {
        CKMergeEdit* edit = editOf(unreadable->range, unreadable->to);
        ShowMessage(App().GetText(QStringLiteral("MSG_REPORT_DATE_UNREADABLE")) + QStringLiteral(": ") +
                    RangeEditText(edit));
        edit->setFocus();
        return false;
    }
    if (const std::optional<RangeEditRef> reversed = FindReversedRange(query, texts, yearType)) {
        CKMergeEdit* from = editOf(reversed->range, false);
        CKMergeEdit* to = editOf(reversed->range, true);
        ShowMessage(App()
                        .GetText(QStringLiteral("MSG_REPORT_RANGE_REVERSED"))
                        .arg(FieldCaption(to), RangeEditText(to), FieldCaption(from), RangeEditText(from)));
        to->setFocus();
        return false;
    }
    return true;
}
