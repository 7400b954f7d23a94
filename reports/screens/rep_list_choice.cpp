/*
 * Puts a captioned list on a range dialog, fills it and reads the choice back as a position, so
 * callers work with indexes and not with entry texts.
 */
#include "reports/screens/rep_list_choice.h"

#include <QBoxLayout>
#include <QLabel>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "reports/screens/rep_range_dialog.h"

CKMergeEdit* AddReportListChoice(CRepRangeDialog& dialog, const char* labelKey, const char* objectName)
{
    auto* list = new CKMergeEdit(&dialog);
    list->setObjectName(QLatin1String(objectName));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(AppText(labelKey), &dialog));
    // The dialog is the parent of the list, so it frees it; the caller only borrows the returned
    // pointer.
    row->addWidget(list, 1);
    // Below the ranges, above the options and the picture.
    if (auto* body = qobject_cast<QBoxLayout*>(dialog.layout()))
        body->insertLayout(1, row);
    return list;
}

void InitialReportListChoice(CKMergeEdit& list, const QStringList& entries)
{
    list.InitialCombo(entries, QStringLiteral("%1,X,150").arg(AppText("DESCRIPTION")));
    list.SetComboData(0, kComboByPosition);
}

int ReportListChoice(const CKMergeEdit& list)
{
    // An empty text must become -1 here, since toInt would turn it into 0, the first entry.
    const QString position = list.GetComboData(kComboByPosition);
    return position.isEmpty() ? -1 : position.toInt();
}
