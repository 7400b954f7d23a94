#pragma once
// What the four pages of the configuration form share: a page lives inside the form's
// tab control and is never closed by Escape; its fields stand in two columns of label
// and field; its fixed lists are headed "Description" and answer positions. A page that
// refuses its values names the field, which the form brings forward.

#include <QHash>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "framework/forms/my_base_dialog.h"
#include "masters/config/core/config_numbers.h"

class CKMergeEdit;
class QGridLayout;
class QLabel;
class QPushButton;

class CConfigPage : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CConfigPage(int templateId, QWidget* parent = nullptr);

    // The field whose value the last check refused; nullptr when it refused none.
    QWidget* RefusedField() const { return m_RefusedField; }

    // A list field shows a stored setting. A stored value the list does not hold (a
    // machine or a warehouse of another company) is kept: the page names it beside the
    // field with a button that clears it, and a save writes it back until the user
    // chooses an entry or clears it. Settings the page cannot show are never erased by a
    // save the user did not ask for.
    void ShowStoredChoice(CKMergeEdit& field, const QString& stored);
    // The list field reads its rows again (rows made elsewhere since), still showing what it
    // showed: its chosen entry, or the stored value it keeps, chosen now if it is listed.
    void RefillList(CKMergeEdit& field);
    // What a save writes for the field: its chosen entry, or the stored value it keeps.
    QString ChoiceToStore(const CKMergeEdit& field) const;
    // Whether the field keeps a stored value its list does not hold.
    bool KeepsStoredChoice(const CKMergeEdit& field) const { return m_Kept.contains(&field); }
    // The note and the button that clear a kept value (nullptr before one was kept).
    QLabel* KeptNote(const CKMergeEdit& field) const;
    QPushButton* KeptClearButton(const CKMergeEdit& field) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A new field with its label in the column (0 or 1) of the row; caption is the label's
    // text key, its default text after "$".
    CKMergeEdit* AddField(int row, int column, const char* caption, const char* objectName);
    QGridLayout* Grid() const { return m_Grid; }
    // Whether a stored value of the field is the company's is told by the rule, not by the
    // list's rows: the rule the setting's other users apply, so that the page keeps what
    // they take for another company's.
    void JudgeStoredBy(const CKMergeEdit& field, std::function<bool(const QString&)> isCompanys)
    {
        m_StoredRules.insert(&field, std::move(isCompanys));
    }

    // Starts a check of the page's values.
    void StartCheck() { m_RefusedField = nullptr; }
    // Shows the message (none when it was said already) and remembers the field; answers
    // false for the caller to return.
    bool Refuse(QWidget* field, const QString& message);
    // The field's number under the rule; nothing, after a message naming the field
    // (its label's key), when the text breaks it.
    std::optional<double> CheckedNumber(CKMergeEdit& field, const char* labelKey, ConfigNumberRule rule);

private:
    struct KeptNoteWidgets {
        QLabel* note = nullptr;
        QPushButton* clear = nullptr;
    };
    KeptNoteWidgets& NoteWidgets(CKMergeEdit& field);
    void DropKeptChoice(const CKMergeEdit& field);

    QGridLayout* m_Grid;
    QWidget* m_RefusedField = nullptr;
    QHash<const CKMergeEdit*, QString> m_Kept;  // the stored values the lists do not hold
    QHash<const CKMergeEdit*, std::function<bool(const QString&)>> m_StoredRules;
    QHash<const CKMergeEdit*, KeptNoteWidgets> m_Notes;
};

// The texts of the keys, in order.
QStringList KeyTexts(std::initializer_list<const char*> keys);
// Gives the field the entries as a fixed list, the column width wide, at position 0.
void InitialFixedList(CKMergeEdit& field, const QStringList& entries, int width = 150);
// The chosen position; kNoChoice (-1) when none is chosen.
int ChosenPosition(const CKMergeEdit& field);
// Chooses the position (none when it is not one of the entries).
void ChoosePosition(CKMergeEdit& field, int position);
// Enables the field; a disabled one has its choice or text cleared.
void EnableOrClear(CKMergeEdit& field, bool enabled);
