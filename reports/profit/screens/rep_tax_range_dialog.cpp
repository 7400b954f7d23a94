/*
 * Checks the typed dates of a tax report before it may run, reading the edits as text and leaving
 * the judgement to FirstUnreadableDate.
 */
#include "reports/profit/screens/rep_tax_range_dialog.h"

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"
#include "reports/profit/core/tax_report_dates.h"
#include "reports/screens/range_edit_text.h"

CRepTaxRangeDialog::CRepTaxRangeDialog(ReportDialogFrame frame, QWidget* parent)
    : CRepRangeDialog(std::move(frame), parent)
{
}

bool CRepTaxRangeDialog::CheckReportCondition()
{
    // One entry is added per range, in the order of the query, so the index that comes back also
    // names the edits.
    QList<RangeTexts> texts;
    for (int i = 0; i < Frame().query.ranges.size(); ++i)
        texts << RangeTexts{RangeEditText(FromEdit(i)), RangeEditText(ToEdit(i))};
    const int bad = FirstUnreadableDate(Frame().query, texts, CKMergeEdit::CompanyYearType());
    if (bad < 0)
        return true;
    ShowMessage(App().GetText(QStringLiteral("TAX_REPORT_BAD_DATE")));
    // The index tells the range but not which bound is at fault, so the focus goes to the lower
    // one.
    FromEdit(bad)->setFocus();
    return false;
}
