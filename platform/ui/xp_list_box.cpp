/*
 * Each entry carries its data word and heading mark on the list item itself, under two user roles,
 * so both go with the item and no second array has to be kept in step. The getters read them back
 * by row and answer a neutral value when the row does not exist.
 */
#include "platform/ui/xp_list_box.h"

namespace {

constexpr int kXpDataRole = Qt::UserRole;
constexpr int kXpHeadingRole = Qt::UserRole + 1;

}  // namespace

CXpListBox::CXpListBox(QWidget* parent) : QListWidget(parent) { setSelectionMode(QAbstractItemView::SingleSelection); }

int CXpListBox::AddString(const QString& text, int data, const QColor& background, bool heading)
{
    // Giving the list as parent puts the entry into it at once, so row() at the end can already
    // find it.
    auto* entry = new QListWidgetItem(text, this);
    entry->setData(kXpDataRole, data);
    entry->setData(kXpHeadingRole, heading);
    entry->setBackground(background);
    // The colours are light, so the text stays dark whatever the theme.
    entry->setForeground(QColor(Qt::black));
    if (heading) {
        QFont bold = font();
        bold.setBold(true);
        entry->setFont(bold);
    }
    return row(entry);
}

int CXpListBox::GetItemData(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(kXpDataRole).toInt() : 0;
}

QString CXpListBox::GetText(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? entry->text() : QString();
}

void CXpListBox::SetText(int row, const QString& text)
{
    if (QListWidgetItem* entry = item(row))
        entry->setText(text);
}

bool CXpListBox::IsHeading(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry && entry->data(kXpHeadingRole).toBool();
}

int CXpListBox::GetCurSel() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    // Single selection leaves at most one entry here, so the first is the choice.
    return chosen.isEmpty() ? -1 : row(chosen.first());
}
