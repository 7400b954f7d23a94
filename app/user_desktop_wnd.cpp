/*
 * Draws the shortcut desktop over the viewport of the MDI area and turns its mouse and key events
 * into actions on the icons. Events come in through eventFilter; a press stores the index of the
 * icon it hits in m_selected, and the release, key or menu command that follows acts on that
 * index. m_desktop holds the icons and carries out changes to them, while this class keeps the
 * state of press and drag and a cache of pixmaps. ReloadDesktop replaces the icons, so it also
 * resets that state and the cache.
 */
#include "app/user_desktop_wnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

#include "framework/core/app_context.h"
#include "framework/core/company_title.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"

namespace {

// A long company file path or address is drawn smaller, down to 60% of the panel's font,
// rather than cut off by the next section.
void drawFittedText(QPainter& painter, const QRect& area, const QString& text)
{
    constexpr int flags = Qt::TextWordWrap;
    QFont font = painter.font();
    const qreal smallest = font.pointSizeF() * 0.6;
    // Shrinks in steps of half a point and stops at the first size that fits: a 10 point font may
    // go down to 6. Measuring uses the same wrap flags as drawing, or the heights would not agree.
    // A font sized in pixels reports -1 points and is drawn unchanged.
    while (font.pointSizeF() - 0.5 >= smallest &&
           QFontMetrics(font).boundingRect(area, flags, text).height() > area.height())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    painter.save();
    painter.setFont(font);
    painter.drawText(area, flags, text);
    painter.restore();
}

const QColor kPanelLine(192, 192, 192);
const QColor kHeadingColour(192, 0, 0);
const QColor kCaptionColour(0, 0, 255);
constexpr int kIconSize = 32;
// Leaves 3 pixels between the 32-pixel icon and its caption.
constexpr int kIconCaptionTop = 35;
constexpr int kSectionLeft = 10;
constexpr int kSectionInset = 4;
constexpr int kFaceSize = 48;
// The face starts 4 pixels left of the text area and is 48 wide, so it ends at 44 and the text at
// 53 keeps a gap of 9.
constexpr int kUserTextIndent = 53;

QPixmap shippedPixmap(const char* name) { return QPixmap(QStringLiteral(":/desktop/%1").arg(QLatin1String(name))); }

// The wait cursor while an icon opens.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack, and a copy would take one off twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

ShortcutFields fieldsOf(const CDlgCreateShortcut& dialog)
{
    // The values are matched by position, so this order has to follow the fields of
    // ShortcutFields.
    return {dialog.m_Name, dialog.m_Description, dialog.m_ShellCommand, dialog.m_IconFile, dialog.m_CommandId};
}

}  // namespace

// An empty file name, and a file that yields no picture, both end at the shipped default icon, so
// the caller gets one of the two without checking.
QPixmap ShortcutIconPixmap(const QString& iconFile)
{
    if (!iconFile.isEmpty()) {
        const QPixmap pixmap = QIcon(iconFile).pixmap(kIconSize, kIconSize);
        if (!pixmap.isNull())
            return pixmap;
    }
    return shippedPixmap("10905.png");
}

// Being a child of the workspace, this object is destroyed with it. Dialogs and menus run through
// the two stored functions, which by default simply call exec. m_rightClickPoint starts just
// beside the panel, which is where a new shortcut goes if no right click came before.
CUserDesktopWnd::CUserDesktopWnd(QMdiArea* workspace, std::function<void(int id)> sendCommand)
    : QObject(workspace),
      m_viewport(workspace->viewport()),
      m_sendCommand(std::move(sendCommand)),
      m_dialogRunner([](QDialog& dialog) { return dialog.exec(); }),
      m_menuRunner([](QMenu& menu, const QPoint& globalPoint) { return menu.exec(globalPoint); }),
      m_rightClickPoint(kDesktopPanelWidth, kDesktopTopBand),
      m_tile(shippedPixmap("10128.png")),
      m_head(shippedPixmap("10122.png")),
      m_mark(shippedPixmap("220.png"))
{
    // Without tracking, moves arrive only while a button is held, and the hand over an icon would
    // not appear. The click focus is what brings key presses to the viewport.
    m_viewport->setMouseTracking(true);
    m_viewport->setFocusPolicy(Qt::ClickFocus);
    m_viewport->installEventFilter(this);
}

void CUserDesktopWnd::ReloadDesktop()
{
    m_dragging = false;
    m_pressed = false;
    // The index belongs to the old list and could point at another icon, or past the end, once the
    // new one is loaded.
    m_selected = -1;
    m_pixmaps.clear();
    m_desktop.LoadShortcuts(App().LocalDatabase, App().UserCode);
    m_viewport->update();
}

// Returns true for painting alone, which replaces the viewport's own drawing. Mouse and key events
// return false and so still reach the MDI area.
bool CUserDesktopWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_viewport)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        // A widget may be painted on only while its paint event is being handled, so other methods
        // call update() and leave the drawing to this path.
        paint();
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton) {
            onLeftDown(point);
        } else if (mouse->button() == Qt::RightButton) {
            // m_pressed stays unset, so moving with the right button down does not start a drag. A
            // press on empty ground sets the selection to -1.
            m_pressPoint = point;
            m_selected = m_desktop.HitTest(point);
        }
        return false;
    }
    case QEvent::MouseMove:
        onMouseMove(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            onLeftUp(mouse->position().toPoint());
        else if (mouse->button() == Qt::RightButton)
            onRightUp(mouse->position().toPoint(), mouse->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // The first click's release opened the icon already; the second release must not
        // open it again.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_skipRelease = true;
        return false;
    case QEvent::KeyPress:
        return onKey(static_cast<QKeyEvent*>(event)->key());
    default:
        return false;
    }
}

void CUserDesktopWnd::onLeftDown(const QPoint& point)
{
    m_pressPoint = point;
    m_pressed = true;
    m_selected = m_desktop.HitTest(point);
    m_viewport->update();
}

void CUserDesktopWnd::onMouseMove(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // With a drag distance of 10, a press at (100, 100) becomes a drag at (106, 104), as 6 + 4
    // reaches 10. Once begun, the drag lasts until the release, even if the pointer returns to its
    // start. A double click does not set m_pressed, so its second half cannot drag an icon.
    if (m_selected >= 0 && m_pressed && event->buttons().testFlag(Qt::LeftButton) &&
        (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        m_viewport->setCursor(Qt::ClosedHandCursor);
    } else if (!m_dragging) {
        if (m_desktop.HitTest(point) >= 0)
            m_viewport->setCursor(Qt::PointingHandCursor);
        else
            m_viewport->unsetCursor();
    }
}

void CUserDesktopWnd::onLeftUp(const QPoint& point)
{
    // The flag is read and cleared in one step, so it cannot survive the early return below and
    // turn the next click into a drag.
    const bool wasDragging = std::exchange(m_dragging, false);
    m_pressed = false;
    // The exchange stands first so that m_skipRelease is reset even when no icon is selected;
    // otherwise a double click on empty ground would swallow a later click.
    if (std::exchange(m_skipRelease, false) || m_selected < 0)
        return;
    // A press and release without a drag opens the icon, so a single click is enough.
    if (!wasDragging) {
        OpenShortcut();
        return;
    }
    // A refused drop, or a row that cannot be written, leaves the icon where it was.
    m_desktop.MoveShortcut(m_selected, m_pressPoint, point, m_viewport->rect());
    m_viewport->unsetCursor();
    m_viewport->update();
}

void CUserDesktopWnd::onRightUp(const QPoint& point, const QPoint& globalPoint)
{
    // The right press changed the selection without a repaint; this one shows it while the menu is
    // open.
    m_viewport->update();
    QMenu menu;
    const bool chosen = m_selected >= 0;
    // The entry without a key stands for the separator. The entries that need an icon are enabled
    // by the selection the right press made.
    const struct {
        int id;
        const char* key;
        bool enabled;
    } items[] = {
        {kDesktopOpenShortcut, "DESKTOP_OPEN_SHORTCUT", chosen},
        {kDesktopNewShortcut, "DESKTOP_NEW_SHORTCUT", true},
        {kDesktopEditShortcut, "DESKTOP_EDIT_SHORTCUT", chosen},
        {kDesktopDeleteShortcut, "DESKTOP_DELETE_SHORTCUT", chosen},
        {0, nullptr, true},
        {kDesktopArrangeIcons, "DESKTOP_ARRANGE_ICONS", true},
    };
    for (const auto& item : items) {
        if (!item.key) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(AppText(item.key));
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    // Stored before the menu runs, because NewShortcut puts the new icon at this point.
    m_rightClickPoint = point;
    // No action means the menu was closed without a choice. The action belongs to the local menu,
    // so its id is read before the menu goes out of scope.
    if (QAction* action = m_menuRunner(menu, globalPoint))
        runMenuCommand(action->data().toInt());
}

void CUserDesktopWnd::runMenuCommand(int id)
{
    switch (id) {
    case kDesktopOpenShortcut:
        OpenShortcut();
        break;
    case kDesktopNewShortcut:
        NewShortcut();
        break;
    case kDesktopEditShortcut:
        EditShortcut();
        break;
    case kDesktopDeleteShortcut:
        DeleteShortcut();
        break;
    case kDesktopArrangeIcons:
        ArrangeIcons();
        break;
    default:
        break;
    }
}

bool CUserDesktopWnd::onKey(int key)
{
    if (m_selected < 0)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        OpenShortcut();
    else if (key == Qt::Key_Delete)
        DeleteShortcut();
    // The key is passed on even after it was acted upon, so the viewport still receives it.
    return false;
}

void CUserDesktopWnd::OpenShortcut()
{
    if (m_selected < 0)
        return;
    // A copy, so the fields stay valid even if what is opened below changes the list of icons.
    const CShortcutItem item = m_desktop.icons().at(m_selected);
    if (item.RunsShellCommand()) {
        bool opened = false;
        {
            // The inner block ends the wait cursor before the failure message can appear.
            const WaitCursor wait;
            opened = UiServices().openShell(item.shellCommand.trimmed());
        }
        if (!opened)
            ShowMessage(AppText("CANNOT_OPEN_THISFILE_PLEASECHECK"));
        // A shell shortcut stops here whether or not it opened; its command id is not tried as a
        // second choice.
        return;
    }
    // A command of 0 (a menu heading) or none runs nothing.
    if (item.command > 0 && m_sendCommand) {
        const WaitCursor wait;
        m_sendCommand(item.command);
    }
}

void CUserDesktopWnd::NewShortcut()
{
    CDlgCreateShortcut dialog(m_viewport);
    dialog.SetDialogRunner(m_dialogRunner);
    // Accepting the dialog with an empty name counts as cancelling it.
    if (m_dialogRunner(dialog) != QDialog::Accepted || dialog.m_Name.isEmpty())
        return;
    // A negative result means no shortcut was made, and the earlier selection then stays.
    const int made = m_desktop.NewShortcut(fieldsOf(dialog), m_rightClickPoint);
    if (made >= 0)
        m_selected = made;
    m_dragging = false;
    m_viewport->update();
}

void CUserDesktopWnd::EditShortcut()
{
    if (m_selected < 0)
        return;
    // This reference is read only to fill the dialog. After the dialog has run, the index and the
    // dialog's own fields are used instead.
    const CShortcutItem& item = m_desktop.icons().at(m_selected);
    CDlgCreateShortcut dialog(m_viewport);
    dialog.SetDialogRunner(m_dialogRunner);
    dialog.m_Name = item.caption;
    // The command id decides the kind: kNoShortcutCommand sets the shell flag to 1 and the program
    // flag to 0, any other id the reverse, so exactly one of them is set.
    dialog.m_IsShellCommand = item.command == kNoShortcutCommand ? 1 : 0;
    dialog.m_IsProgramCommand = item.command == kNoShortcutCommand ? 0 : 1;
    dialog.m_ShellCommand = item.shellCommand.trimmed();
    dialog.m_Description = item.description;
    dialog.m_CommandId = item.command;
    dialog.m_IconFile = item.iconFile;
    if (m_dialogRunner(dialog) != QDialog::Accepted || dialog.m_Name.isEmpty())
        return;
    m_desktop.EditShortcut(m_selected, fieldsOf(dialog));
    m_dragging = false;
    m_viewport->update();
}

void CUserDesktopWnd::DeleteShortcut()
{
    if (m_selected < 0)
        return;
    // After a deletion the same index could mean a different icon, so it is dropped. If the
    // deletion fails, the icon is still there and stays selected.
    if (m_desktop.DeleteShortcut(m_selected))
        m_selected = -1;
    m_viewport->update();
}

void CUserDesktopWnd::ArrangeIcons()
{
    // The viewport's present size is passed in, so after a resize the icons can be arranged again
    // to suit it.
    m_desktop.ArrangeIcons(m_viewport->rect());
    m_viewport->update();
}

// Loads each icon file once and keeps the result, the default icon for an unreadable file
// included, until ReloadDesktop empties the cache. The reference points into the cache, so it
// should be used before another lookup can insert an entry.
const QPixmap& CUserDesktopWnd::iconPixmap(const QString& iconFile)
{
    auto known = m_pixmaps.find(iconFile);
    if (known == m_pixmaps.end())
        known = m_pixmaps.insert(iconFile, ShortcutIconPixmap(iconFile));
    return *known;
}

void CUserDesktopWnd::paint()
{
    // Later drawing covers earlier: the background first, then the icons in list order, then the
    // dividing line and the panel texts.
    QPainter painter(m_viewport);
    drawBackground(painter);
    for (int i = 0; i < m_desktop.icons().size(); ++i)
        drawIcon(painter, m_desktop.icons().at(i), i == m_selected);
    // The panel's sections end 30 pixels short of its width, so the line runs 10 pixels to their
    // right.
    const int lineX = kDesktopPanelWidth - 20;
    painter.setPen(QPen(kPanelLine, 1));
    painter.drawLine(lineX, 200, lineX, m_viewport->rect().bottom() - 10);
    // Frames opened before a log-on (and tests of the main window) have no program state.
    if (HasApp())
        DrawInfoPanel(painter);
}

void CUserDesktopWnd::drawBackground(QPainter& painter)
{
    if (!m_tile.isNull())
        painter.drawTiledPixmap(m_viewport->rect(), m_tile);
    // Both pictures start at the top left corner, so the second lies over the first.
    painter.drawPixmap(0, 0, m_head);
    painter.drawPixmap(0, 0, m_mark);
}

void CUserDesktopWnd::drawIcon(QPainter& painter, const CShortcutItem& item, bool selected)
{
    // Saving and restoring keeps this icon's font, pen and brush from carrying over to whatever is
    // painted next.
    painter.save();
    QFont font = QToolTip::font();
    font.setUnderline(true);
    painter.setFont(font);
    const QRect captionArea = item.rect.adjusted(0, kIconCaptionTop, 0, 0);
    if (selected) {
        painter.setPen(QPen(kPanelLine, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(captionArea);
    }
    painter.setPen(kCaptionColour);
    painter.drawText(captionArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, item.caption);
    // Centres the icon in its rectangle: with a left edge of 100 and a width of 80 it is drawn at
    // 100 + 40 - 16 = 124.
    painter.drawPixmap(item.rect.left() + item.rect.width() / 2 - kIconSize / 2, item.rect.top(),
                       iconPixmap(item.iconFile));
    painter.restore();
}

// PanelLayout measures this text and DrawInfoPanel draws it, so both have to take it from here for
// the reserved height to be right.
QString CUserDesktopWnd::BuildText()
{
    return App().BuildLabel + QLatin1Char(' ') + QCoreApplication::applicationDirPath();
}

DesktopPanelLayout CUserDesktopWnd::PanelLayout() const
{
    const int right = kDesktopPanelWidth - 30;
    const int bottom = m_viewport->rect().bottom();
    // Places a heading directly above its text area. For section(220, 310, 12) the heading covers
    // rows 208 to 219, and the text, inset by 4 at the top and sides, covers rows 224 to 310.
    const auto section = [right](int top, int sectionBottom, int headingRise) {
        return DesktopPanelSection{QRect(QPoint(kSectionLeft, top - headingRise), QPoint(right, top - 1)),
                                   QRect(QPoint(kSectionLeft, top), QPoint(right, sectionBottom))
                                       .adjusted(kSectionInset, kSectionInset, -kSectionInset, 0)};
    };
    DesktopPanelLayout layout;
    layout.company = section(220, 310, 12);
    layout.user = section(330, 380, 12);
    // The description keeps the foot of the panel, at least two lines high; on a short
    // viewport it gives up height so that the build text above it shows whole.
    const QFontMetrics metrics(QToolTip::font());
    constexpr int kBuildTop = 400;
    constexpr int kDescriptionRise = 15;
    const QRect buildRoom = section(kBuildTop, 720, 12).text;
    const int buildNeeds = metrics.boundingRect(buildRoom, Qt::TextWordWrap, BuildText()).height();
    // With a build text 30 high and lines of 15, a bottom of 599 gives max(519, 453) = 519, below
    // the limit of 555. At a bottom of 480 the build text asks for 453, but the limit of 436 wins
    // and keeps two lines for the description.
    const int describedTop = qMin(qMax(bottom - 80, buildRoom.top() + buildNeeds + kSectionInset + kDescriptionRise),
                                  bottom - 10 - kSectionInset - 2 * metrics.lineSpacing());
    layout.description = section(describedTop, bottom - 10, kDescriptionRise);
    // Worked out after the description, since it ends 4 pixels above that heading. If the limit
    // above left it too little room, drawFittedText shrinks the text.
    layout.build = section(kBuildTop, qMin(720, layout.description.heading.top() - kSectionInset), 12);
    return layout;
}

void CUserDesktopWnd::DrawInfoPanel(QPainter& painter)
{
    painter.save();
    painter.setFont(QToolTip::font());
    const DesktopPanelLayout layout = PanelLayout();
    // Draws the heading in its own colour and returns the area for the text, leaving the pen black
    // so the caller can draw the body straight away.
    const auto heading = [&](const DesktopPanelSection& section, const char* key) {
        painter.setPen(kHeadingColour);
        painter.drawText(section.heading, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, AppText(key));
        painter.setPen(Qt::black);
        return section.text;
    };
    const CAppContext& app = App();
    drawFittedText(painter, heading(layout.company, "DESKTOP_COMPANY_PROFILE"), CompanyProfileText(app));

    const QRect user = heading(layout.user, "DESKTOP_USER_LOGIN");
    // Takes back the inset and centres the face in the height of the text area. That area covers
    // rows 334 to 380, 47 high, so (47 - 48) / 2 rounds to 0 and the face starts at row 330.
    const QRect face(user.left() - kSectionInset, user.top() - kSectionInset + (user.height() - kFaceSize) / 2,
                     kFaceSize, kFaceSize);
    painter.drawText(face, Qt::AlignCenter, QStringLiteral("(^_^)"));
    // Both values go into one arg call, which fills the markers in a single pass, so a percent
    // sign and digit inside the user code are not replaced by the name.
    painter.drawText(user.adjusted(kUserTextIndent, 0, 0, 0), Qt::TextWordWrap,
                     AppText("DESKTOP_USER_ID_NAME").arg(app.UserCode, app.UserName));

    drawFittedText(painter, heading(layout.build, "DESKTOP_BUILD_VERSION"), BuildText());

    const QRect described = heading(layout.description, "DESKTOP_SHORTCUT_DESCRIPTION");
    painter.setPen(QPen(kPanelLine, 1));
    // Growing the text area by the inset brings the frame back to the section's left, top and
    // right edges; the bottom had no inset.
    painter.drawRect(described.adjusted(-kSectionInset, -kSectionInset, kSectionInset, 0));
    painter.setPen(Qt::black);
    // With no icon selected the frame stays empty.
    if (m_selected >= 0)
        painter.drawText(described, Qt::TextWordWrap, m_desktop.icons().at(m_selected).description);
    painter.restore();
}
