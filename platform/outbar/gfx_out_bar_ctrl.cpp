/*
 * Shows folders of icons as the pages of a QToolBox, one CFolderList for each folder. The numbers
 * that callers attach live in the widgets: a folder's in a property, an item's in a data role,
 * next to its image index. That stored index lets SetImageList renew the icons of items already
 * there. A click travels from the list to the itemClicked signal with the row only, so GetItemData
 * looks the row up in the selected folder.
 */
#include "platform/outbar/gfx_out_bar_ctrl.h"

#include "platform/ui/icon_file.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

constexpr int kOutBarIconSize = 32;
// Roles from Qt::UserRole up are left to the application, so these do not collide with an item's
// text, icon or alignment.
constexpr int kOutBarDataRole = Qt::UserRole;
constexpr int kOutBarImageRole = Qt::UserRole + 1;
constexpr char kFolderDataProperty[] = "folderData";

// One folder: a single column of icons above their texts, over the bar's picture.
class CFolderList : public QListWidget {
public:
    CFolderList(const QPixmap& background, QWidget* parent) : QListWidget(parent), m_background(background)
    {
        setViewMode(QListView::IconMode);
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setMovement(QListView::Static);
        setResizeMode(QListView::Adjust);
        setIconSize(QSize(kOutBarIconSize, kOutBarIconSize));
        setSpacing(6);
        setWordWrap(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    void setBackground(const QPixmap& picture)
    {
        m_background = picture;
        // The picture is painted on the viewport, so the viewport is what must be redrawn.
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The picture goes first so that the items are drawn over it. The painter must end with
        // this block, because the base class opens its own on the same viewport and a widget takes
        // one painter at a time.
        if (!m_background.isNull()) {
            QPainter painter(viewport());
            painter.setOpacity(0.15);
            painter.drawPixmap(viewport()->rect(), m_background);
        }
        QListWidget::paintEvent(event);
    }

    // With spacing 6, a viewport 100 wide gives cells of 88; one 40 wide would give 28, so the
    // icon's 32 is used. The height leaves room for three lines of text.
    void resizeEvent(QResizeEvent* event) override
    {
        // Items as wide as the folder, so each text centres under its icon.
        setGridSize(QSize(qMax(kOutBarIconSize, viewport()->width() - 2 * spacing()),
                          kOutBarIconSize + 3 * fontMetrics().height()));
        QListWidget::resizeEvent(event);
    }

private:
    QPixmap m_background;
};

}  // namespace

QList<QIcon> ImageListFromStrip(const QImage& strip, int width, QRgb mask)
{
    QList<QIcon> images;
    // The list's size is the index of the next cell, and the first null icon from StripCell ends
    // the loop.
    for (QIcon cell = StripCell(strip, 0, width, QColor(mask)); !cell.isNull();
         cell = StripCell(strip, int(images.size()), width, QColor(mask)))
        images << cell;
    return images;
}

CGfxOutBarCtrl::CGfxOutBarCtrl(QWidget* parent) : QWidget(parent), m_box(new QToolBox(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_box);
}

void CGfxOutBarCtrl::SetImageList(QList<QIcon> images)
{
    m_images = std::move(images);
    for (int folder = 0; folder < GetFolderCount(); ++folder) {
        QListWidget* list = folderList(folder);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setIcon(iconOf(list->item(row)->data(kOutBarImageRole).toInt()));
    }
}

void CGfxOutBarCtrl::SetBackgroundPicture(const QPixmap& picture)
{
    // Kept for folders added later; the loop serves those already there.
    m_background = picture;
    // The cast holds because AddFolder, which makes the pages, adds only CFolderList.
    for (int folder = 0; folder < GetFolderCount(); ++folder)
        static_cast<CFolderList*>(folderList(folder))->setBackground(picture);
}

int CGfxOutBarCtrl::AddFolder(const QString& name, int data)
{
    auto* list = new CFolderList(m_background, m_box);
    list->setProperty(kFolderDataProperty, data);
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem* item) {
        // The signal carries no folder, so a click counts only when its list is the open page.
        if (m_box->currentWidget() == list)
            emit itemClicked(list->row(item));
    });
    return m_box->addItem(list, name);
}

void CGfxOutBarCtrl::RemoveFolder(int index)
{
    // QToolBox::removeItem takes the page out but does not delete it, so the pointer is fetched
    // first and deleted afterwards. Later folders move down by one index.
    QWidget* page = m_box->widget(index);
    if (!page)
        return;
    m_box->removeItem(index);
    delete page;
}

int CGfxOutBarCtrl::GetFolderCount() const { return m_box->count(); }

QString CGfxOutBarCtrl::GetFolderText(int index) const { return m_box->itemText(index); }

void CGfxOutBarCtrl::SetFolderText(int index, const QString& name) { m_box->setItemText(index, name); }

int CGfxOutBarCtrl::GetFolderData(int index) const
{
    const QWidget* page = m_box->widget(index);
    // An unknown folder gives 0, the same as a folder whose data is 0.
    return page ? page->property(kFolderDataProperty).toInt() : 0;
}

void CGfxOutBarCtrl::SetSelFolder(int index) { m_box->setCurrentIndex(index); }

int CGfxOutBarCtrl::GetSelFolder() const { return m_box->currentIndex(); }

int CGfxOutBarCtrl::InsertItem(int folder, int index, const QString& text, int image, int data)
{
    QListWidget* list = folderList(folder);
    if (!list)
        return -1;
    // With three items, index -1 becomes row 0 and index 10 becomes row 3, so callers should use
    // the returned row. A missing folder gives -1.
    const int row = qBound(0, index, list->count());
    auto* item = new QListWidgetItem(iconOf(image), text);
    item->setData(kOutBarDataRole, data);
    item->setData(kOutBarImageRole, image);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    list->insertItem(row, item);
    return row;
}

int CGfxOutBarCtrl::GetItemCount(int folder) const
{
    const QListWidget* list = folderList(folder);
    return list ? list->count() : 0;
}

QString CGfxOutBarCtrl::GetItemText(int folder, int index) const
{
    const QListWidget* list = folderList(folder);
    const QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->text() : QString();
}

void CGfxOutBarCtrl::SetItemText(int folder, int index, const QString& text)
{
    QListWidget* list = folderList(folder);
    if (QListWidgetItem* item = list ? list->item(index) : nullptr)
        item->setText(text);
}

int CGfxOutBarCtrl::GetItemImage(int folder, int index) const
{
    const QListWidget* list = folderList(folder);
    const QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->data(kOutBarImageRole).toInt() : -1;
}

int CGfxOutBarCtrl::GetItemData(int index) const
{
    const QListWidget* list = folderList(GetSelFolder());
    const QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->data(kOutBarDataRole).toInt() : 0;
}

// An index out of range gives a null page and so a null list, which callers must check. The cast
// names QListWidget because CFolderList has no Q_OBJECT of its own.
QListWidget* CGfxOutBarCtrl::folderList(int index) const { return qobject_cast<QListWidget*>(m_box->widget(index)); }

QIcon CGfxOutBarCtrl::iconOf(int image) const
{
    // An index outside the list gets the style's file icon, so items inserted before SetImageList
    // show that until the images arrive.
    if (image >= 0 && image < m_images.size())
        return m_images.at(image);
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}
