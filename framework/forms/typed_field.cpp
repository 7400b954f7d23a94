/*
 * Checks what the user typed in a form's edits and grids before it is used. Forms first mark
 * fields and columns through dynamic Qt properties (HoldsDiscountWord, HoldsChargeWord,
 * RequireStoredCode); the Check functions later search the form's descendants, skip read-only
 * fields and disabled widgets, and read the rest. Each check stops at the first refusal, after a
 * message and with the focus moved there. CheckTypedNumbers ends by running
 * CheckTypedDiscountWords, while dates and codes need their own calls.
 */
#include "framework/forms/typed_field.h"

#include <QFormLayout>
#include <QLabel>
#include <QStackedWidget>

#include "framework/core/app_context.h"
#include "framework/core/line_word.h"
#include "framework/core/typed_number.h"
#include "platform/core/message_service.h"
#include "platform/db/field_lookup.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"

namespace {

// Climbs from the field through its parents and takes the first label found, so a label in the
// nearest container wins over one further out. Within one parent, the row label of a form layout
// goes before a QLabel that has the field as its buddy. Empty when neither turns up.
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

// Where RequireStoredCode keeps a field's table and column.
constexpr char kCodeTable[] = "storedCodeTable";
// On an edit this property is the column's name. On a grid it is a list with one entry for each
// RequireStoredCode call, and the table property stays unset because the entry names the table.
constexpr char kCodeColumn[] = "storedCodeColumn";
// Where HoldsDiscountWord marks a field, and the columns of a grid, that hold discount words,
// and HoldsChargeWord the columns among them that hold card charges.
constexpr char kDiscountWord[] = "holdsDiscountWord";
constexpr char kChargeWord[] = "holdsChargeWord";

// The word typed read whatever amount it is taken from, as the till reads a line's word
// (ReadLineWordShape) or, a card charge, as the card dialog reads it with no amount
// (ReadCardChargeWord); a refused word is said naming where it was typed.
bool wordReads(const QString& where, const QString& word, bool charge = false)
{
    const TypedDiscountWord read = charge ? ReadCardChargeWord(0, word, App().companyConfig.AmountPoint)
                                          : ReadLineWordShape(word, App().companyConfig);
    if (read.ok())
        return true;
    ShowMessage(DiscountWordMessage(where, 0, read));
    return false;
}

// The code as the table holds it, or nothing after the message naming the field and the
// code no row holds (an empty code is its own answer).
std::optional<QString> storedOrSaid(const QString& field, const QString& code, const QString& table,
                                    const QString& column)
{
    // The empty text is a valid answer and differs from nullopt, which means refused: callers must
    // test the optional, not the text. It also spares the database a query.
    if (code.isEmpty())
        return code;
    const std::optional<QString> stored = StoredCode(App().MainDataSource, table, column, code);
    if (!stored)
        ShowMessage(AppText("MSG_FIELD_CODE_UNKNOWN").arg(field, code));
    return stored;
}

// Whether the user sees the widget within form, or would on another page of a tab or
// stack: a number typed there is saved with the rest.
bool shownOrOnAPage(const QWidget* widget, const QWidget* form)
{
    // A stack hides its pages other than the current one, and a QTabWidget keeps its pages in such
    // a stack, so a hidden direct child of a stack still counts as reachable. Any other hidden
    // widget on the way up rules the field out. The form's own state is not looked at.
    for (const QWidget* up = widget; up && up != form; up = up->parentWidget())
        if (up->isHidden() && !qobject_cast<const QStackedWidget*>(up->parentWidget()))
            return false;
    return true;
}

// The refused text said, naming the field; false then.
bool accepted(const QString& field, const QString& text, const TypedNumber& number)
{
    // An empty text passes without a message, so the callers below go on to return number.value
    // for it.
    if (number.ok() || number.status == TypedNumber::Empty)
        return true;
    ShowMessage(FieldNumberMessage(field, text, number));
    return false;
}

}  // namespace

QString FieldCaption(const QWidget* field)
{
    // The label comes first, then the accessible name, then the object name, so that a message can
    // still name a field without a label.
    QString caption = formLabel(field);
    if (caption.isEmpty())
        caption = field->accessibleName();
    if (caption.isEmpty())
        caption = field->objectName();
    // The name of the field, as a message says it: no mnemonic mark, no closing colon.
    caption.remove(QLatin1Char('&'));
    // Colons and blanks are taken off in any order: "&Unit price :" loses its mark, then the
    // colon, then the blank, and ends as "Unit price".
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char(' ')))
        caption.chop(1);
    return caption;
}

std::optional<double> ReadTypedField(CKMergeEdit* field)
{
    const QString text = field->GetData();
    // Only a field of kind Number is held to its own count of decimals; the other kinds are read
    // with kFreeDecimals. The sign rule comes from the field in both cases.
    const TypedNumber number =
        ReadTypedNumber(text, field->kind() == CKMergeEdit::Kind::Number ? field->NumberDecimals() : kFreeDecimals,
                        field->NotNegative() ? TypedSign::NotNegative : TypedSign::Any);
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
        // The cell is selected as well as focused, so the cursor lands on the refused cell and not
        // on the one last used.
        grid->Select(column, row);
        grid->setFocus();
        return std::nullopt;
    }
    return number.value;
}

// Edits are read before grids, and a grid column by column, so the first refusal reported need not
// be the topmost on the screen.
bool CheckTypedNumbers(QWidget* form)
{
    for (CKMergeEdit* field : form->findChildren<CKMergeEdit*>()) {
        if (field->kind() != CKMergeEdit::Kind::Number || field->IsReadOnly() || !field->isEnabled() ||
            !shownOrOnAPage(field, form))
            continue;
        // This tests whether the optional holds a value, not the number in it, so a typed 0
        // passes.
        if (!ReadTypedField(field))
            return false;
    }
    for (CKInputListWnd* grid : form->findChildren<CKInputListWnd*>()) {
        if (!grid->isEnabled() || !shownOrOnAPage(grid, form))
            continue;
        for (int column = 0; column < grid->GetColumnCount(); ++column) {
            if (!(grid->ColumnKind(column) & kGridNumber) || !grid->IsEditable(column))
                continue;
            for (int row = 0; row < grid->GetRecordCount(); ++row)
                if (!ReadTypedCell(grid, column, row))
                    return false;
        }
    }
    // Reached only when the numbers have all been accepted, so the user sees one message at a
    // time.
    return CheckTypedDiscountWords(form);
}

void HoldsDiscountWord(CKMergeEdit* field) { field->setProperty(kDiscountWord, true); }

void HoldsDiscountWord(CKInputListWnd* grid, int column)
{
    // A grid keeps a list of column numbers where an edit keeps a plain true. The list is read,
    // extended and stored back because property() returns a copy; a grid not yet marked gives an
    // empty list.
    QVariantList columns = grid->property(kDiscountWord).toList();
    columns.append(column);
    grid->setProperty(kDiscountWord, columns);
}

void HoldsChargeWord(CKInputListWnd* grid, int column)
{
    // A charge column goes into both lists: the discount list gets its cells checked, the charge
    // list picks ReadCardChargeWord for them. DiscountWordColumns therefore returns charge columns
    // too.
    HoldsDiscountWord(grid, column);
    QVariantList columns = grid->property(kChargeWord).toList();
    columns.append(column);
    grid->setProperty(kChargeWord, columns);
}

bool IsDiscountWordField(const CKMergeEdit* field) { return field->property(kDiscountWord).toBool(); }

QList<int> DiscountWordColumns(const CKInputListWnd* grid)
{
    QList<int> columns;
    for (const QVariant& column : grid->property(kDiscountWord).toList())
        columns.append(column.toInt());
    return columns;
}

QString GridLineCaption(const CKInputListWnd* grid, int column, int row)
{
    return AppText("MSG_FIELD_IN_LINE").arg(grid->ColumnCaption(column)).arg(row + 1);
}

bool CheckTypedDiscountWords(QWidget* form)
{
    for (CKMergeEdit* field : form->findChildren<CKMergeEdit*>()) {
        if (!IsDiscountWordField(field) || field->IsReadOnly() || !field->isEnabled() || !shownOrOnAPage(field, form))
            continue;
        if (!wordReads(FieldCaption(field), field->GetData())) {
            field->setFocus();
            return false;
        }
    }
    for (CKInputListWnd* grid : form->findChildren<CKInputListWnd*>()) {
        if (!grid->isEnabled() || !shownOrOnAPage(grid, form))
            continue;
        const QVariantList charges = grid->property(kChargeWord).toList();
        for (const int column : DiscountWordColumns(grid))
            for (int row = 0; row < grid->GetRecordCount(); ++row)
                if (!wordReads(GridLineCaption(grid, column, row), grid->GetData(column, row),
                               charges.contains(column))) {
                    grid->Select(column, row);
                    grid->setFocus();
                    return false;
                }
    }
    return true;
}

std::optional<CDiscountWordResult> ReadTypedDiscountField(CKMergeEdit* field, double amount)
{
    // The real amount is used here, where CheckTypedDiscountWords reads without one, so a word
    // that passed that check may still be refused.
    const TypedDiscountWord word = ReadTypedDiscountWord(amount, field->GetData(), App().companyConfig.AmountPoint);
    if (!word.ok()) {
        ShowMessage(DiscountWordMessage(FieldCaption(field), amount, word));
        field->setFocus();
        return std::nullopt;
    }
    return word.result;
}

// Gives no message and moves no focus, so it can run while the user is typing. The status is
// dropped, so the caller cannot tell a refused text from a real 0.
double TypedFieldValue(const CKMergeEdit* field) { return ReadTypedNumber(field->GetData()).value; }

bool CheckTypedDates(QWidget* form)
{
    for (CKMergeEdit* field : form->findChildren<CKMergeEdit*>()) {
        if (field->ReadsAsItsKind() || field->IsReadOnly() || !field->isEnabled() || !field->isVisibleTo(form))
            continue;
        // Only a field of kind Time gets the time message; the others are reported as dates.
        const char* key = field->kind() == CKMergeEdit::Kind::Time ? "MSG_FIELD_NOT_TIME" : "MSG_FIELD_NOT_DATE";
        ShowMessage(AppText(key).arg(FieldCaption(field), field->GetData().trimmed()));
        field->setFocus();
        return false;
    }
    return true;
}

void RequireStoredCode(CKMergeEdit* field, const QString& table, const QString& column)
{
    // An edit has one table and column, so a second call replaces the first.
    field->setProperty(kCodeTable, table);
    field->setProperty(kCodeColumn, column);
}

void RequireStoredCode(CKInputListWnd* grid, int column, const QString& table, const QString& keyColumn)
{
    QVariantList columns = grid->property(kCodeColumn).toList();
    // Each call adds an entry, so the columns of one grid can belong to different tables. Column 2
    // of table T with key column Code is kept as "2", "T", "Code"; the number is text because the
    // entry is a string list.
    columns.append(QVariant(QStringList{QString::number(column), table, keyColumn}));
    grid->setProperty(kCodeColumn, columns);
}

// Changes the form as well as checking it: fields and cells ahead of a refused one may already
// hold their stored codes when this returns false.
bool CheckTypedCodes(QWidget* form)
{
    for (CKMergeEdit* field : form->findChildren<CKMergeEdit*>()) {
        const QString table = field->property(kCodeTable).toString();
        if (table.isEmpty() || field->IsReadOnly() || !field->isEnabled() || !field->isVisibleTo(form))
            continue;
        const std::optional<QString> stored = storedOrSaid(FieldCaption(field), field->GetData().trimmed(), table,
                                                           field->property(kCodeColumn).toString());
        if (!stored) {
            field->setFocus();
            return false;
        }
        // Compared with the untrimmed text, so blanks around the code are removed too: " ab1 "
        // becomes "AB1" when the table holds that, and a field of blanks alone is emptied. A field
        // that already matches is not written.
        if (*stored != field->GetData())
            field->SetData(*stored);
    }
    for (CKInputListWnd* grid : form->findChildren<CKInputListWnd*>()) {
        if (!grid->isEnabled() || !grid->isVisibleTo(form))
            continue;
        for (const QVariant& entry : grid->property(kCodeColumn).toList()) {
            // The parts in the order RequireStoredCode stored them: column number, table, key
            // column.
            const QStringList code = entry.toStringList();
            const int column = code.value(0).toInt();
            // Each cell with a code is looked up by itself, even when several rows hold the same
            // one.
            for (int row = 0; row < grid->GetRecordCount(); ++row) {
                const QString typed = grid->GetData(column, row);
                const std::optional<QString> stored =
                    storedOrSaid(grid->ColumnCaption(column), typed.trimmed(), code.value(1), code.value(2));
                if (!stored) {
                    grid->Select(column, row);
                    grid->setFocus();
                    return false;
                }
                if (*stored != typed)
                    grid->SetData(*stored, column, row);
            }
        }
    }
    return true;
}
