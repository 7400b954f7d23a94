/*
 * Connects one callback to the edit signals of the controls under a root widget, and to the grids'
 * notifications filtered by code. The connections belong to the context object and end with it;
 * controls added later are not watched.
 */
#include "platform/ui/user_edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "platform/ui/input_list_wnd.h"

namespace {

template <class Control, class Signal>
void watchEach(QWidget* root, Signal signal, QObject* context, const std::function<void()>& edited)
{
    // The search goes through all levels, so the line edit inside an editable combo box is found
    // as well.
    for (Control* control : root->findChildren<Control*>())
        QObject::connect(control, signal, context, edited);
}

}  // namespace

void WatchUserEdits(QWidget* root, QObject* context, const std::function<void()>& edited)
{
    watchEach<QLineEdit>(root, &QLineEdit::textEdited, context, edited);
    watchEach<QPlainTextEdit>(root, &QPlainTextEdit::textChanged, context, edited);
    watchEach<QTextEdit>(root, &QTextEdit::textChanged, context, edited);
    // activated comes from the user's choice, not from setCurrentIndex; it is also sent when the
    // same entry is chosen again.
    watchEach<QComboBox>(root, &QComboBox::activated, context, edited);
    // clicked is not sent by setChecked, as toggled would be, so loading a record stays silent.
    watchEach<QCheckBox>(root, &QCheckBox::clicked, context, edited);
    watchEach<QRadioButton>(root, &QRadioButton::clicked, context, edited);
    for (CKInputListWnd* grid : root->findChildren<CKInputListWnd*>())
        QObject::connect(grid, &CKInputListWnd::notify, context, [edited](int code, int, int) {
            // Other notifications of the grid are not counted as edits.
            if (code == kGridCellChanged || code == kGridRowAdded || code == kGridRowDeleted)
                edited();
        });
}
