/*
 * Keeps the desktop icons of one user as a list that follows the rows of UserDesktop in the local
 * database. LoadShortcuts comes first, because it sets the database and the user that all later
 * changes write to. A change goes to the table first and into the list only when that succeeded,
 * so after a failure the icons stay as they were. The free functions work out positions, the
 * stored rectangle text and new names.
 */
#include "framework/core/user_desktop.h"

#include <QFileInfo>
#include <QSet>
#include <QVariant>

#include "framework/core/app_context.h"
#include "framework/core/text_or_null.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"

namespace {

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The icon as its row stores it: no trailing blanks, the caption standing for an empty
// description and one blank for an empty shell command.
CShortcutItem asStored(CShortcutItem item)
{
    // Trimming comes before the test for empty, so a description of blanks only is also replaced
    // by the caption.
    item.description = withoutTrailingBlanks(item.description);
    if (item.description.isEmpty())
        item.description = item.caption;
    item.shellCommand = withoutTrailingBlanks(item.shellCommand);
    // A second pass trims this blank and puts it back, so applying asStored twice gives the same
    // item. Both withFields and updateRow rely on that.
    if (item.shellCommand.isEmpty())
        item.shellCommand = QStringLiteral(" ");
    return item;
}

CShortcutItem withFields(CShortcutItem item, const ShortcutFields& fields)
{
    // The name and the rectangle are left alone: the name identifies the row, and the position
    // changes only by moving or arranging.
    item.caption = fields.caption;
    item.description = fields.description;
    item.shellCommand = fields.shellCommand;
    item.iconFile = fields.iconFile;
    item.command = fields.command;
    return asStored(item);
}

QRect shortcutRectAt(const QPoint& topLeft) { return QRect(topLeft, QSize(kShortcutWidth, kShortcutHeight)); }

}  // namespace

QString ObRectText(const QRect& rect)
{
    // QRect's right and bottom are one less than the exclusive edges the row keeps.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height());
}

QRect RectOfObRect(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // A missing or unreadable part counts as 0, so an empty text gives an empty rectangle at 0,0.
    // "10,20,40,60" gives the corner 10,20 and the size 30 by 40, the reverse of ObRectText.
    const auto number = [&](int i) { return i < parts.size() ? parts.at(i).trimmed().toInt() : 0; };
    return QRect(QPoint(number(0), number(1)), QSize(number(2) - number(0), number(3) - number(1)));
}

bool IsDropAccepted(const QPoint& drop, const QRect& client)
{
    return drop.y() >= client.top() + kDesktopTopBand && drop.x() >= kDesktopPanelWidth;
}

QList<QRect> ArrangedRects(int count, const QRect& client)
{
    QList<QRect> places;
    int x = client.left() + kDesktopPanelWidth;
    int y = client.top() + kDesktopTopBand;
    int inColumn = 0;
    for (int i = 0; i < count; ++i) {
        // The first column stops after five icons because its counter starts a step
        // ahead of the later columns'.
        if (++inColumn > kArrangeFirstColumn) {
            x += client.left() + kArrangeColumnStep;
            y = client.top() + kDesktopTopBand;
            // The icon that opens a column is placed with the counter at 0, so later columns hold
            // one more than the first: icon 6 opens the second column, icons 7 to 11 count 1 to 5,
            // and icon 12 opens the third.
            inColumn = 0;
        }
        places << shortcutRectAt(QPoint(x, y));
        y += kArrangeRowStep;
    }
    return places;
}

QString NextShortcutName(const QStringList& namesInUse, int iconCount)
{
    const QSet<QString> used(namesInUse.begin(), namesInUse.end());
    // Starting at the icon count usually hits a free number at once. With Icon0, Icon1 and Icon3
    // in use the count is 3, Icon3 is taken and the answer is Icon4.
    for (int number = iconCount;; ++number) {
        const QString name = QStringLiteral("Icon%1").arg(number);
        if (!used.contains(name))
            return name;
    }
}

bool CUserDesktop::LoadShortcuts(CZDataSource& local, const QString& userCode)
{
    m_icons.clear();
    // Only the address is kept, so the database object must outlive its use here.
    m_local = &local;
    m_userCode = userCode;
    // A local database that is not connected is no failure: the desktop simply has no icons.
    if (!local.IsConnect())
        return true;
    CZRowset rows(m_local);
    // The local database is SQLite: rowid keeps the order in which the icons were made.
    if (!rows.Open(QStringLiteral("SELECT MyCommand, ShortcutName, ShortText, ShellCommand, Description, IconFile,"
                                  " ObRect FROM UserDesktop WHERE UserCode = ? ORDER BY rowid"),
                   {userCode})) {
        reportFailure();
        return false;
    }
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CShortcutItem item;
        item.name = rows.GetFieldValue(QStringLiteral("ShortcutName"));
        item.iconFile = rows.GetFieldValue(QStringLiteral("IconFile"));
        // An icon file that has disappeared is dropped from the loaded item only; loading writes
        // nothing back to the row.
        if (!item.iconFile.isEmpty() && !QFileInfo::exists(item.iconFile))
            item.iconFile.clear();
        item.rect = RectOfObRect(rows.GetFieldValue(QStringLiteral("ObRect")));
        item.caption = rows.GetFieldValue(QStringLiteral("ShortText"));
        item.description = rows.GetFieldValue(QStringLiteral("Description"));
        item.shellCommand = rows.GetFieldValue(QStringLiteral("ShellCommand"));
        item.command = rows.isNull(QStringLiteral("MyCommand")) ? kNoShortcutCommand
                                                                : rows.GetFieldValueInt(QStringLiteral("MyCommand"));
        m_icons << item;
    }
    return true;
}

int CUserDesktop::HitTest(const QPoint& point) const
{
    // Where icons overlap, the first in the list wins, which is the one made earliest.
    for (int i = 0; i < m_icons.size(); ++i)
        if (m_icons.at(i).rect.contains(point))
            return i;
    return -1;
}

int CUserDesktop::NewShortcut(const ShortcutFields& fields, const QPoint& at)
{
    // Names are read from the table, not the icons shown: the unique index is the
    // table's, and another window of the same user may have added icons since the load.
    if (!m_local)
        return -1;
    QStringList names;
    CZRowset rows(m_local);
    if (!rows.Open(QStringLiteral("SELECT ShortcutName FROM UserDesktop WHERE UserCode = ?"), {m_userCode})) {
        reportFailure();
        return -1;
    }
    // This reader counts columns from 1, so 1 is the only column selected.
    for (; !rows.IsEOF(); rows.FetchRow())
        names << rows.GetFieldValue(1);
    // The icons held here count too, because one of their rows may have been deleted elsewhere.
    // Reusing such a name would leave two icons writing to the same row.
    for (const CShortcutItem& icon : m_icons)
        names << icon.name;

    CShortcutItem item;
    item.name = NextShortcutName(names, int(m_icons.size()));
    item.rect = shortcutRectAt(at);
    // Goes through asStored, so the icon added to the list below matches the row written.
    item = withFields(item, fields);
    const int inserted = m_local->Execute(
        QStringLiteral("INSERT INTO UserDesktop (MyCommand,ShortcutName,UserCode,ShortText,ShellCommand,Description,"
                       "IconFile,ObRect) VALUES (?,?,?,?,?,?,?,?)"),
        {item.command, item.name, m_userCode, TextOrNull(item.caption), item.shellCommand, TextOrNull(item.description),
         TextOrNull(item.iconFile), ObRectText(item.rect)});
    if (inserted < 0) {
        reportFailure();
        return -1;
    }
    m_icons << item;
    return int(m_icons.size()) - 1;
}

bool CUserDesktop::EditShortcut(int index, const ShortcutFields& fields)
{
    if (index < 0 || index >= m_icons.size())
        return false;
    // The edit is made on a copy, so the list keeps the old icon if the row cannot be written.
    const CShortcutItem edited = withFields(m_icons.at(index), fields);
    if (!updateRow(edited))
        return false;
    m_icons[index] = edited;
    return true;
}

bool CUserDesktop::DeleteShortcut(int index)
{
    if (index < 0 || index >= m_icons.size())
        return false;
    // Only a negative answer is a failure. When the row is already gone nothing is deleted, and
    // the icon still leaves the list.
    if (m_local->Execute(QStringLiteral("DELETE FROM UserDesktop WHERE UserCode = ? AND ShortcutName = ?"),
                         {m_userCode, m_icons.at(index).name}) < 0) {
        reportFailure();
        return false;
    }
    m_icons.removeAt(index);
    return true;
}

bool CUserDesktop::MoveShortcut(int index, const QPoint& press, const QPoint& drop, const QRect& client)
{
    if (index < 0 || index >= m_icons.size() || !IsDropAccepted(drop, client))
        return false;
    CShortcutItem moved = m_icons.at(index);
    // The icon moves by the way the mouse went, so it keeps its place under the pointer: at
    // 200,100, pressed at 210,120 and dropped at 310,170, it lands at 300,150.
    moved.rect = shortcutRectAt(moved.rect.topLeft() + (drop - press));
    if (!updateRow(moved))
        return false;
    m_icons[index] = moved;
    return true;
}

bool CUserDesktop::ArrangeIcons(const QRect& client)
{
    // Also covers a desktop that was never loaded: the list fills only once m_local is set, so
    // m_local can be used below.
    if (m_icons.isEmpty())
        return true;
    const QList<QRect> places = ArrangedRects(int(m_icons.size()), client);
    // The new places go into a copy, and all rows change in one transaction. If one row fails,
    // even because it was deleted elsewhere, the whole arrangement is given up in the table and in
    // the list.
    QList<CShortcutItem> arranged = m_icons;
    CZTransaction transaction(*m_local);
    if (!transaction.StartTransaction()) {
        reportFailure();
        return false;
    }
    for (int i = 0; i < arranged.size(); ++i) {
        arranged[i].rect = places.at(i);
        if (!updateRow(arranged.at(i)))
            return false;  // the transaction rolls back as it goes
    }
    if (!transaction.Commit()) {
        reportFailure();
        return false;
    }
    m_icons = arranged;
    return true;
}

bool CUserDesktop::updateRow(const CShortcutItem& item)
{
    // Moved and arranged icons come from the list without passing withFields, so the stored form
    // is made here.
    const CShortcutItem stored = asStored(item);
    // SQLite counts a matched row even when its values stay the same, so an icon dropped where it
    // was still gives 1, and 0 means that no row has this name.
    const int changed = m_local->Execute(
        QStringLiteral("UPDATE UserDesktop SET MyCommand = ?, ShortText = ?, ShellCommand = ?, Description = ?,"
                       " IconFile = ?, ObRect = ? WHERE UserCode = ? AND ShortcutName = ?"),
        {stored.command, TextOrNull(stored.caption), stored.shellCommand, TextOrNull(stored.description),
         TextOrNull(stored.iconFile), ObRectText(stored.rect), m_userCode, stored.name});
    if (changed < 0) {
        reportFailure();
        return false;
    }
    // A row deleted meanwhile (by another window of the user) would take the change
    // nowhere.
    if (changed == 0) {
        ShowMessage(AppText("DESKTOP_ROW_GONE"));
        return false;
    }
    return true;
}

void CUserDesktop::reportFailure() { ShowMessage(AppText("DESKTOP_DB_ERROR").arg(m_local->lastError().trimmed())); }
