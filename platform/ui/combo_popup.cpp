/*
 * Runs a one-column pop-up list and turns the outcome into a position. The entries are filled in
 * after construction, then Popup asks either the installed chooser or the user. Both answers pass
 * the same range check before the text is remembered.
 */
#include "platform/ui/combo_popup.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <utility>

#include "platform/core/list_columns.h"

namespace {

// The chooser shared by the pop-ups is a function static, so it exists at first use whatever order
// static objects are built in.
CKComboPopup::Chooser& InstalledComboChooser()
{
    static CKComboPopup::Chooser chooser;
    return chooser;
}

}  // namespace

CKComboPopup::CKComboPopup(const QString& columns, QWidget* parent) : QDialog(parent, Qt::Popup)
{
    // value(0) yields a default column instead of failing when the description parses to nothing.
    const ListColumn column = ParseListColumns(columns).value(0);
    m_caption = column.caption;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    if (!m_caption.isEmpty())
        layout->addWidget(new QLabel(m_caption, this));
    m_list = new QListWidget(this);
    layout->addWidget(m_list);
    setFixedWidth(column.width + 4);
    // The keys go to the list: Up and Down choose, Enter takes, Esc closes.
    setFocusProxy(m_list);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
}

void CKComboPopup::AddEntry(const QString& text) { m_list->addItem(text); }

void CKComboPopup::SetEntries(const QStringList& texts)
{
    m_list->clear();
    m_list->addItems(texts);
}

QStringList CKComboPopup::Entries() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts << m_list->item(i)->text();
    return texts;
}

QString CKComboPopup::Caption() const { return m_caption; }

void CKComboPopup::SetChooser(Chooser chooser) { InstalledComboChooser() = std::move(chooser); }

int CKComboPopup::Popup(const QPoint& topLeft)
{
    m_chosenText.clear();
    move(topLeft);
    int chosen = -1;
    if (InstalledComboChooser()) {
        chosen = InstalledComboChooser()(*this);
    } else {
        // The first row is preselected so that Enter has something to take.
        if (m_list->count() > 0)
            m_list->setCurrentRow(0);
        m_list->setFocus();
        if (exec() == QDialog::Accepted)
            chosen = m_list->currentRow();
    }
    // With three entries, an answer of 3 or -1 ends here and m_chosenText stays empty.
    if (chosen < 0 || chosen >= m_list->count())
        return -1;
    m_chosenText = m_list->item(chosen)->text();
    return chosen;
}
