#pragma once
// What the four pages of the configuration form share: a page lives inside the form's
// tab control and is never closed by Escape; its fields stand in two columns of label
// and field; its fixed lists are headed "Description" and answer positions. A page that
// refuses its values names the field, which the form brings forward.

#include <QStringList>
#include <initializer_list>
#include <optional>

#include "framework/forms/my_base_dialog.h"
#include "masters/config/core/config_numbers.h"

class CKMergeEdit;
class QGridLayout;

class CConfigPage : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CConfigPage(int templateId, QWidget* parent = nullptr);

    // The field whose value the last check refused; nullptr when it refused none.
    QWidget* RefusedField() const { return m_RefusedField; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A new field with its label in the column (0 or 1) of the row; caption is the label's
    // text key, its default text after "$".
    CKMergeEdit* AddField(int row, int column, const char* caption, const char* objectName);
    QGridLayout* Grid() const { return m_Grid; }

    // Starts a check of the page's values.
    void StartCheck() { m_RefusedField = nullptr; }
    // Shows the message (none when it was said already) and remembers the field; answers
    // false for the caller to return.
    bool Refuse(QWidget* field, const QString& message);
    // The field's number under the rule; nothing, after a message naming the field
    // (its label's key), when the text breaks it.
    std::optional<double> CheckedNumber(CKMergeEdit& field, const char* labelKey, ConfigNumberRule rule);

private:
    QGridLayout* m_Grid;
    QWidget* m_RefusedField = nullptr;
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
