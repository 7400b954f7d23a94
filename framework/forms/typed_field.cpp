#include "framework/forms/typed_field.h"

#include <QFormLayout>
#include <QLabel>

#include "framework/core/app_context.h"
#include "framework/core/typed_number.h"
#include "platform/core/message_service.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"

namespace {

QString formLabel(const QWidget* field)
{
    for (const QWidget* parent = field->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        for (const QFormLayout* form : parent->findChildren<QFormLayout*>()) {
            if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(field))))
                return label->text();
        }
        for (const QLabel* label : parent->findChildren<QLabel*>())
            if (label->buddy() == field)
                return label->text();
    }
    return {};
}

// The refused text said, naming the field; false then.
bool accepted(const QString& field, const QString& text, const TypedNumber& number)
{
    if (number.ok() || number.status == TypedNumber::Empty)
        return true;
    ShowMessage(FieldNumberMessage(field, text, number));
    return false;
}

}  // namespace

QString FieldCaption(const QWidget* field)
{
    QString caption = formLabel(field);
    if (caption.isEmpty())
        caption = field->accessibleName();
    if (caption.isEmpty())
        caption = field->objectName();
    // The name of the field, as a message says it: no mnemonic mark, no closing colon.
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char(' ')))
        caption.chop(1);
    return caption;
}

std::optional<double> ReadTypedField(CKMergeEdit* field)
{
    const QString text = field->GetData();
    const TypedNumber number =
        ReadTypedNumber(text, field->kind() == CKMergeEdit::Kind::Number ? field->NumberDecimals() : kFreeDecimals);
    if (!accepted(FieldCaption(field), text, number)) {
        field->setFocus();
        return std::nullopt;
    }
    return number.value;
}

std::optional<double> ReadTypedCell(CKInputListWnd* grid, int column, int row)
{
    const QString text = grid->GetData(column, row);
    const TypedNumber number = ReadTypedNumber(text, grid->ColumnDecimals(column));
    if (!accepted(grid->ColumnCaption(column), text, number)) {
        grid->Select(column, row);
        grid->setFocus();
        return std::nullopt;
    }
    return number.value;
}

double TypedFieldValue(const CKMergeEdit* field) { return ReadTypedNumber(field->GetData()).value; }

bool CheckTypedDates(QWidget* form)
{
    for (CKMergeEdit* field : form->findChildren<CKMergeEdit*>()) {
        if (field->ReadsAsItsKind() || field->IsReadOnly() || !field->isEnabled() || !field->isVisibleTo(form))
            continue;
        const char* key = field->kind() == CKMergeEdit::Kind::Time ? "MSG_FIELD_NOT_TIME" : "MSG_FIELD_NOT_DATE";
        ShowMessage(AppText(key).arg(FieldCaption(field), field->GetData().trimmed()));
        field->setFocus();
        return false;
    }
    return true;
}
