/*
 * Keeps the full path of one picture beside its loaded pixels and paints these scaled into the
 * frame. The user's commands end in SetFileName too, which replaces path and picture together;
 * ChoosePicture and ClearPicture emit their signal after it, so a plain SetFileName stays silent.
 * A relative name is resolved when it is given, so the folder must be set first.
 */
#include "platform/ui/image_wnd.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "platform/core/ui_services.h"
#include "platform/core/ui_texts.h"

CKImageWnd::CKImageWnd(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Takes the focus by click as well as by Tab; without the focus the Delete key would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void CKImageWnd::SetFolder(const QString& folder) { m_folder = folder; }

QString CKImageWnd::fullPath(const QString& name) const
{
    // Names stored by older programs may use backslashes.
    const QString path = QDir::fromNativeSeparators(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (path.isEmpty() || QDir::isAbsolutePath(path) || m_folder.isEmpty())
        return path;
    return QDir(m_folder).filePath(path);
}

void CKImageWnd::SetFileName(const QString& name)
{
    m_path = fullPath(name.trimmed());
    m_picture = m_path.isEmpty() ? QPixmap() : QPixmap(m_path);
    update();
}

QString CKImageWnd::GetFileName(int relative) const
{
    if (m_path.isEmpty() || relative != 1 || m_folder.isEmpty())
        return m_path;
    const QString folder = QFileInfo(m_folder).absoluteFilePath();
    const QString inside = QDir(folder).relativeFilePath(QFileInfo(m_path).absoluteFilePath());
    // With the folder C:/pics, C:/pics/a/x.png gives a/x.png, while C:/other/x.png gives
    // ../other/x.png and so keeps its full path. An absolute result means that no relative way
    // exists, as between two Windows drives.
    if (inside.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(inside))
        return m_path;
    return inside;
}

bool CKImageWnd::ChoosePicture()
{
    const QString path = UiServices().openFileName(
        this, UiText(QStringLiteral("UICTL_PICTURE_CHOOSE"), QStringLiteral("Choose a picture...")), m_folder,
        UiText(QStringLiteral("UICTL_PICTURE_FILES"), QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)")));
    if (path.isEmpty())
        return false;
    SetFileName(QFileInfo(path).absoluteFilePath());
    emit pictureChosen();
    return true;
}

void CKImageWnd::ClearPicture()
{
    SetFileName(QString());
    emit pictureCleared();
}

void CKImageWnd::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    const QRect room = contentsRect();
    const QPixmap scaled = m_picture.scaled(room.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    // Centred in the room: a 400x400 picture in a room of 200x100 is scaled to 100x100 and starts
    // 50 pixels in from the left.
    painter.drawPixmap(room.x() + (room.width() - scaled.width()) / 2, room.y() + (room.height() - scaled.height()) / 2,
                       scaled);
}

void CKImageWnd::mouseDoubleClickEvent(QMouseEvent*) { ChoosePicture(); }

void CKImageWnd::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* choose =
        menu.addAction(UiText(QStringLiteral("UICTL_PICTURE_CHOOSE"), QStringLiteral("Choose a picture...")));
    QAction* clear =
        menu.addAction(UiText(QStringLiteral("UICTL_PICTURE_CLEAR"), QStringLiteral("Remove the picture")));
    // Goes by the path, not the picture, so a name whose file did not load can still be removed.
    clear->setEnabled(!m_path.isEmpty());
    // A dismissed menu returns null, which matches neither action, so nothing changes.
    QAction* picked = menu.exec(event->globalPos());
    if (picked == choose)
        ChoosePicture();
    else if (picked == clear)
        ClearPicture();
}

void CKImageWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && !m_path.isEmpty()) {
        ClearPicture();
        return;
    }
    QFrame::keyPressEvent(event);
}
