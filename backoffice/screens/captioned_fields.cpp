#include "backoffice/screens/captioned_fields.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>

#include "platform/ui/merge_edit.h"

FieldColumns AddFieldColumns(QWidget* body)
{
    auto* columns = new QHBoxLayout(body);
    FieldColumns added{new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* column : {added.left, added.right}) {
        column->setAlignment(Qt::AlignTop);
        columns->addLayout(column);
    }
    return added;
}

QFormLayout* AddFieldGroup(QBoxLayout* layout, const QString& caption)
{
    auto* group = new QGroupBox(caption, layout->parentWidget());
    layout->addWidget(group);
    return new QFormLayout(group);
}

CKMergeEdit* AddCaptionedField(QFormLayout* group, const QString& caption, bool readOnly, CKMergeEdit* field)
{
    if (!field)
        field = new CKMergeEdit(group->parentWidget());
    else
        field->setParent(group->parentWidget());
    group->addRow(caption, field);
    field->SetReadOnly(readOnly);
    return field;
}
