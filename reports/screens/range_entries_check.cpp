#include "reports/screens/range_entries_check.h"

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "reports/screens/range_edit_text.h"

bool AcceptRangeEntries(const ReportRangeQuery& query, const QList<RangeTexts>& texts, const RangeEditLookup& editOf)
{
    // Every quantity and amount typed, read as its edit keeps it, whether its range takes
    // part or not: bound, an unreadable one would compare with a number the user never
    // wrote, and one in a range left out would be passed over unsaid.
    for (qsizetype i = 0; i < query.ranges.size(); ++i) {
        const RangeKind kind = query.ranges[i].kind;
        if (kind != RangeKind::Quantity && kind != RangeKind::Amount)
            continue;
        for (const bool to : {false, true}) {
            CKMergeEdit* edit = editOf(int(i), to);
            if (edit && !ReadTypedField(edit))  // says why, on its edit
                return false;
        }
    }
    const int yearType = CKMergeEdit::CompanyYearType();
    if (const std::optional<RangeEditRef> unreadable = FindUnreadableDate(query, texts, yearType)) {
        CKMergeEdit* edit = editOf(unreadable->range, unreadable->to);
        ShowMessage(App().GetText(QStringLiteral("MSG_REPORT_DATE_UNREADABLE")) + QStringLiteral(": ") +
                    RangeEditText(edit));
        edit->setFocus();
        return false;
    }
    if (const std::optional<RangeEditRef> reversed = FindReversedRange(query, texts, yearType, App().MainDataSource)) {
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
