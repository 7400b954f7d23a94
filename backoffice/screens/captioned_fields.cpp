/*
 * Builds the captioned rows that forms share and fills a code field from a pick list. The row
 * helpers find the group box through the form layout's parentWidget(), so a group must be made
 * before its rows. Nothing is remembered between calls, and the returned pointers belong to the Qt
 * parents.
 */
#include "backoffice/screens/captioned_fields.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list.h"

#include "platform/ui/merge_edit.h"

FieldColumns AddFieldColumns(QWidget* body)
{
    // Installs itself as the body's layout, so the body must not have one yet: Qt refuses a
    // second.
    auto* page = new QVBoxLayout(body);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns);
    FieldColumns added{new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* column : {added.left, added.right}) {
        column->setAlignment(Qt::AlignTop);
        columns->addLayout(column);
    }
    return added;
}

QFormLayout* AddFieldGroup(QBoxLayout* layout, const QString& caption)
{
    // A column from AddFieldColumns works here too: nested in the body's layout, it reports the
    // body as its parent widget.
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

RangeFields AddRangeFields(QFormLayout* group, const QString& caption, int fromId, int toId)
{
    QWidget* parent = group->parentWidget();
    RangeFields fields{new CKMergeEdit(parent), new CKMergeEdit(parent)};
    fields.from->setObjectName(QString::number(fromId));
    fields.to->setObjectName(QString::number(toId));
    auto* row = new QHBoxLayout;
    row->addWidget(fields.from);
    row->addWidget(new QLabel(QStringLiteral("TO$"), parent));
    row->addWidget(fields.to);
    group->addRow(caption, row);
    return fields;
}

bool BrowseCodeInto(CKMergeEdit* field, const QString& configKey, const QString& column)
{
    CZRowset rows(&App().MainDataSource);
    CExZList list(field->window());
    if (!list.Browse2(&rows, configKey, QString())) {
        // Browse2 also returns false without an error text; then the field stays as it was and no
        // message appears.
        if (!list.LastError().isEmpty())
            ShowMessage(list.LastError());
        return false;
    }
    field->SetData(rows.GetFieldValue(column).trimmed());
    field->setFocus();
    if (auto* edit = field->findChild<QLineEdit*>())
        edit->selectAll();
    return true;
}
