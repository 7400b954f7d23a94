#include "platform/ui/typed_cell.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>

void CommitTypedCell()
{
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget());
        // A widget of the view's viewport with the cursor is the open cell's editor; the
        // view takes data only from an editor it opened.
        if (view && editor->parentWidget() == view->viewport()) {
            emit view->itemDelegateForIndex(view->currentIndex())->commitData(editor);
            return;
        }
        editor = editor->parentWidget();
    }
}
