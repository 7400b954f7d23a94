/*
 * Takes a snapshot of a form's user fields on construction, and KeyIn replays it later through the
 * same widgets. One filter picks the fields at snapshot time, and both passes tell the widget
 * types apart in the same sequence, so each stored string is read back by the branch that matches
 * the one that wrote it. Widgets that already hold the recorded value get no input in the replay.
 */
#include "support/shown_entries.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "platform/ui/input_list_wnd.h"

namespace testsupport {

namespace {

// A field a user can type in or choose with: shown, enabled, not read-only, and not the
// inner editor of a list, a spin box or a grid (those are keyed through their owner).
bool isUserField(QWidget& form, QWidget* field)
{
    // isVisibleTo asks whether the field would show if the form did, so a form that is not on the
    // screen can be read too.
    if (!field->isVisibleTo(&form) || !field->isEnabled())
        return false;
    for (QWidget* owner = field->parentWidget(); owner && owner != &form; owner = owner->parentWidget())
        if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner) ||
            qobject_cast<CKInputListWnd*>(owner))
            return false;
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return !text->isReadOnly();
    return qobject_cast<QComboBox*>(field) || qobject_cast<QCheckBox*>(field) || qobject_cast<QRadioButton*>(field) ||
           qobject_cast<CKInputListWnd*>(field);
}

// Stops before clear when the focus is refused, so the old text stays. One character at 0x80 or
// above sends the whole text through insert; an empty text counts as Latin and just leaves the
// line cleared.
bool typeLine(QLineEdit& line, const QString& text)
{
    line.setFocus();
    if (!line.hasFocus())
        return false;
    line.clear();
    bool latin = true;
    for (const QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin)
        QTest::keyClicks(&line, text);
    else
        line.insert(text);
    QTest::keyClick(&line, Qt::Key_Tab);
    return true;
}

}  // namespace

CShownEntries::CShownEntries(QWidget& form)
{
    for (QWidget* field : form.findChildren<QWidget*>()) {
        if (!isUserField(form, field))
            continue;
        Entry entry{field, {}, {}};
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            entry.text = line->text();
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
            entry.text = text->toPlainText();
        } else if (auto* list = qobject_cast<QComboBox*>(field)) {
            // A list with nothing chosen gives "-1", which toInt in KeyIn turns back into no
            // choice.
            entry.text = QString::number(list->currentIndex());
        } else if (auto* grid = qobject_cast<CKInputListWnd*>(field)) {
            for (int row = 0; row < grid->GetRecordCount(); ++row) {
                QStringList cells;
                // Columns that cannot be edited are taken too, so that a cell's place in the row
                // stays its column number in KeyIn.
                for (int column = 0; column < grid->GetColumnCount(); ++column)
                    cells << grid->GetData(column, row);
                entry.rows << cells;
            }
        } else {
            entry.text = static_cast<QAbstractButton*>(field)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        }
        m_entries << entry;
    }
}

bool CShownEntries::KeyIn() const
{
    for (const Entry& entry : m_entries) {
        QWidget* field = entry.field;
        // The QPointer is null once the form has deleted the widget.
        if (!field)
            continue;
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            if (line->text() != entry.text && !typeLine(*line, entry.text))
                return false;
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(field)) {
            if (text->toPlainText() != entry.text) {
                text->setFocus();
                text->selectAll();
                text->insertPlainText(entry.text);
            }
        } else if (auto* list = qobject_cast<QComboBox*>(field)) {
            const int position = entry.text.toInt();
            if (list->currentIndex() != position) {
                list->setCurrentIndex(position);
                // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
                // user, so it is emitted by hand.
                emit list->activated(position);
            }
        } else if (auto* grid = qobject_cast<CKInputListWnd*>(field)) {
            // Each cell is compared when its turn comes, so a value that an earlier edit has
            // already brought in is not typed again.
            for (int row = 0; row < entry.rows.size(); ++row)
                for (int column = 0; column < entry.rows[row].size(); ++column)
                    if (grid->IsEditable(column) && grid->GetData(column, row) != entry.rows[row][column])
                        grid->EditCell(column, row, entry.rows[row][column]);
        } else {
            // A choice is made by clicking it; a tick is taken off by clicking it again.
            auto* tick = static_cast<QAbstractButton*>(field);
            const bool ticked = entry.text == QLatin1String("1");
            // A radio button recorded as off is not clicked: a click cannot turn off an exclusive
            // button, but clicking the recorded one of its group does.
            if (tick->isChecked() != ticked && (ticked || qobject_cast<QCheckBox*>(tick)))
                tick->click();
        }
    }
    return true;
}

}  // namespace testsupport
