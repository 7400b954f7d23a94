#pragma once
// An outlook-style bar: folders stacked like drawers, one open at a time, each a column
// of large icons with their texts. Folders and items carry a data word each; a click on
// an item reports its index in the open folder, and the owner reads the item's data.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QImage;
class QListWidget;
class QToolBox;

// Cuts a strip of pictures into images of the width, the mask colour transparent.
QList<QIcon> ImageListFromStrip(const QImage& strip, int width, QRgb mask);

class CGfxOutBarCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CGfxOutBarCtrl(QWidget* parent = nullptr);

    // The large icons the items name by index; an index without an image shows the
    // style's default icon.
    void SetImageList(QList<QIcon> images);
    // Drawn faintly behind the icons of every folder.
    void SetBackgroundPicture(const QPixmap& picture);

    // The new folder's index.
    int AddFolder(const QString& name, int data);
    void RemoveFolder(int index);
    int GetFolderCount() const;
    QString GetFolderText(int index) const;
    void SetFolderText(int index, const QString& name);
    int GetFolderData(int index) const;
    void SetSelFolder(int index);
    int GetSelFolder() const;

    // Inserts at the index of the folder (appends beyond its end); the item's index.
    int InsertItem(int folder, int index, const QString& text, int image, int data);
    int GetItemCount(int folder) const;
    QString GetItemText(int folder, int index) const;
    void SetItemText(int folder, int index, const QString& text);
    int GetItemImage(int folder, int index) const;
    // The data of the item at the index of the open folder; 0 when there is none.
    int GetItemData(int index) const;

signals:
    // An item of the open folder was clicked.
    void itemClicked(int index);

private:
    QListWidget* folderList(int index) const;
    QIcon iconOf(int image) const;

    QToolBox* m_box;
    QList<QIcon> m_images;
    QPixmap m_background;
};
