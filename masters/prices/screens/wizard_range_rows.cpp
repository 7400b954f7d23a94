/*
 * Builds caption-and-field rows for a wizard page and reads the fields back by id. AddWizardRow
 * enters each new field in the caller's WizardFields, and WizardValue later finds it there.
 */
#include "masters/prices/screens/wizard_range_rows.h"

#include <QGridLayout>
#include <QLabel>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"

CKMergeEdit* AddWizardRow(QGridLayout* grid, QWidget* page, const char* caption, int fromId, int toId,
                          WizardFields& fields, const char* toCaptionKey)
{
    const int row = grid->rowCount();
    auto* label = new QLabel(QString::fromLatin1(caption), page);
    grid->addWidget(label, row, 0);
    CKMergeEdit* from = nullptr;
    int column = 1;
    // An id of 0 ends the row, so a toId of 0 leaves only the From field; a fromId of 0 would give
    // a caption alone and a null result.
    for (int id : {fromId, toId}) {
        if (id == 0)
            break;
        auto* field = new CKMergeEdit(page);
        field->setObjectName(QString::number(id));
        fields.insert(id, field);
        grid->addWidget(field, row, column++);
        if (!from) {
            from = field;
            label->setBuddy(field);
        } else if (toCaptionKey) {
            field->setAccessibleName(AppText(toCaptionKey));
        }
    }
    return from;
}

QString WizardValue(const WizardFields& fields, int id)
{
    const CKMergeEdit* field = fields.value(id);
    // An id that was never added reads as empty text, just like a blank field.
    if (!field)
        return {};
    return (field->kind() == CKMergeEdit::Kind::List ? field->GetComboData(kComboByValue) : field->GetData()).trimmed();
}
