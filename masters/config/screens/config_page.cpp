/*
 * Lays out a page of captioned fields and sees that a save does not lose stored values its lists
 * cannot show. ShowStoredChoice remembers such a value in m_Kept with a note beside the field, and
 * ChoiceToStore prefers it to the field's content until the user chooses something else or presses
 * the clear button. Both m_Kept and m_Notes are keyed by the field's address. The free functions
 * at the end work on fixed lists, whose entries are known by position.
 */
#include "masters/config/screens/config_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "masters/config/core/till_settings.h"
#include "platform/core/message_service.h"
#include "platform/ui/merge_edit.h"

CConfigPage::CConfigPage(int templateId, QWidget* parent) : CMyBaseDialog(templateId, parent), m_Grid(new QGridLayout)
{
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(m_Grid);
    // Takes up the spare height, so the rows stay together at the top.
    outer->addStretch(1);
}

void CConfigPage::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the page and leave its tab empty.
    if (event->key() == Qt::Key_Escape) {
        // An accepted key is not passed on to the parent widget either.
        event->accept();
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}

// Each column of the page takes two of the grid, caption then field: column 1 puts the caption in
// grid column 2 and the field in 3.
CKMergeEdit* CConfigPage::AddField(int row, int column, const char* caption, const char* objectName)
{
    auto* field = new CKMergeEdit(this);
    field->setObjectName(QString::fromLatin1(objectName));
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setBuddy(field);
    m_Grid->addWidget(label, row, column * 2);
    m_Grid->addWidget(field, row, column * 2 + 1);
    return field;
}

void CConfigPage::ShowStoredChoice(CKMergeEdit& field, const QString& stored)
{
    // Comes before the value is kept, since a choiceChanged from the field drops a kept value.
    // Reading the choice back then tells whether the list had it: for an unlisted "W9" it is
    // empty, so "W9" is kept and named in the note.
    field.SetComboData(stored);
    const bool shown = !field.GetComboData().isEmpty();
    const auto rule = m_StoredRules.constFind(&field);
    const bool companys = rule != m_StoredRules.cend() ? (*rule)(stored) : shown;
    // A value the list cannot show is kept whatever the rule says: a save never erases it.
    const bool unlisted = !stored.trimmed().isEmpty() && (!companys || !shown);
    if (!unlisted) {
        DropKeptChoice(field);
        return;
    }
    m_Kept.insert(&field, stored);
    KeptNoteWidgets& widgets = NoteWidgets(field);
    widgets.note->setText(AppText("CFG_STORED_NOT_LISTED").arg(stored));
    widgets.note->show();
    widgets.clear->show();
}

void CConfigPage::RefillList(CKMergeEdit& field)
{
    // Taken before the list is refilled, and through ChoiceToStore, so a kept value survives. If
    // the new list has it, the note can go.
    const QString shown = ChoiceToStore(field);
    field.SetComboFilter(QString());
    ShowStoredChoice(field, shown);
}

QString CConfigPage::ChoiceToStore(const CKMergeEdit& field) const
{
    return m_Kept.value(&field, field.GetComboData());
}

// Null for a field that has never needed a note, as is the button below.
QLabel* CConfigPage::KeptNote(const CKMergeEdit& field) const { return m_Notes.value(&field).note; }

QPushButton* CConfigPage::KeptClearButton(const CKMergeEdit& field) const { return m_Notes.value(&field).clear; }

// Builds the note and button on first need and reuses them later, so the signals are connected
// once per field.
CConfigPage::KeptNoteWidgets& CConfigPage::NoteWidgets(CKMergeEdit& field)
{
    KeptNoteWidgets& widgets = m_Notes[&field];
    if (widgets.note)
        return widgets;
    // Beside the field, in the columns right of it.
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // The field must already be in the grid, as AddField leaves it. The cells to its right should
    // be free, because the note spans to the last column.
    m_Grid->getItemPosition(m_Grid->indexOf(&field), &row, &column, &rowSpan, &columnSpan);
    auto* box = new QHBoxLayout;
    widgets.note = new QLabel(this);
    widgets.note->setWordWrap(true);
    // The note wraps in the width the fields leave it, never widening their columns.
    widgets.note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    widgets.clear = new QPushButton(AppText("CFG_CLEAR_STORED"), this);
    box->addWidget(widgets.note, 1);
    box->addWidget(widgets.clear);
    m_Grid->addLayout(box, row, column + 1, 1, -1);
    // Choosing an entry or clearing the field is the user's choice over the kept value.
    connect(&field, &CKMergeEdit::choiceChanged, this, [this, &field] { DropKeptChoice(field); });
    connect(widgets.clear, &QPushButton::clicked, this, [this, &field] {
        field.ClearData();
        // Called directly, so the kept value goes whether or not clearing the field sends a
        // signal.
        DropKeptChoice(field);
        // Hiding the pressed button would otherwise let the focus move elsewhere.
        field.setFocus();
    });
    return widgets;
}

void CConfigPage::DropKeptChoice(const CKMergeEdit& field)
{
    m_Kept.remove(&field);
    // Looks up a copy, which adds no entry for a field without a note. The widgets are hidden, not
    // deleted, ready for the next kept value.
    const KeptNoteWidgets widgets = m_Notes.value(&field);
    if (!widgets.note)
        return;
    widgets.note->hide();
    widgets.clear->hide();
}

// Always answers false, so a check can return it directly. An empty message means the user has
// already been told.
bool CConfigPage::Refuse(QWidget* field, const QString& message)
{
    if (!message.isEmpty())
        ShowMessage(message);
    m_RefusedField = field;
    return false;
}

std::optional<double> CConfigPage::CheckedNumber(CKMergeEdit& field, const char* labelKey, ConfigNumberRule rule)
{
    // What the strict reading of a typed number refuses is said as everywhere, naming the
    // field and, for a figure too large, the largest it takes; the rule follows.
    if (!ReadTypedField(&field)) {
        Refuse(&field, QString());
        return std::nullopt;
    }
    const std::optional<double> value = ParseConfigNumber(field.GetData(), rule);
    if (!value)
        Refuse(&field, QStringLiteral("%1: %2").arg(AppText(labelKey), AppText(ConfigNumberRuleMessage(rule))));
    // Holds no value when refused. A typed 0 that the rule accepts still counts as a value.
    return value;
}

QStringList KeyTexts(std::initializer_list<const char*> keys)
{
    QStringList texts;
    for (const char* key : keys)
        texts << AppText(key);
    return texts;
}

// Starts on the first entry, so the field is not blank before a stored position is shown.
void InitialFixedList(CKMergeEdit& field, const QStringList& entries, int width)
{
    field.InitialCombo(entries, QStringLiteral("%1,X,%2").arg(AppText("CFG_LIST_DESCRIPTION")).arg(width));
    field.SetComboData(0, kComboByPosition);
}

// An empty answer means no entry is chosen, which must not turn into 0, the first entry.
int ChosenPosition(const CKMergeEdit& field)
{
    const QString position = field.GetComboData(kComboByPosition);
    return position.isEmpty() ? kNoChoice : position.toInt();
}

void ChoosePosition(CKMergeEdit& field, int position) { field.SetComboData(position, kComboByPosition); }

// Enabling the field again does not bring back the value cleared here.
void EnableOrClear(CKMergeEdit& field, bool enabled)
{
    field.setEnabled(enabled);
    if (!enabled)
        field.ClearData();
}
