#pragma once
// A picture box: shows one picture file scaled into its frame. Its names are relative to
// a folder (the program's picture folder) when the file lies in it, so a company moved to
// another machine with its pictures still finds them; a file elsewhere keeps its full path.
// The user chooses a picture by double-clicking or from the context menu (the file dialog
// of UiServices()) and removes it from the same menu or with Delete.
//
// Notifications to the owner (the commands the forms know them by):
//   pictureChosen   1324  the user chose a picture file
//   pictureCleared  1325  the user removed the picture

#include <QFrame>
#include <QPixmap>
#include <QString>

class CKImageWnd : public QFrame {
    Q_OBJECT
public:
    explicit CKImageWnd(QWidget* parent = nullptr);

    // The folder relative names are read from and given against.
    void SetFolder(const QString& folder);
    QString Folder() const { return m_folder; }

    // Shows the file's picture: a relative name is taken in the folder; an empty name, or a
    // file that is no picture, shows none (the name is kept all the same).
    void SetFileName(const QString& name);
    // The shown file: with relative 1 its name inside the folder when it lies there,
    // otherwise (or with 0) its full path; empty when none is set.
    QString GetFileName(int relative = 1) const;
    bool HasPicture() const { return !m_picture.isNull(); }

    // What the user's commands do: the file dialog, then pictureChosen when a file was
    // chosen (true); emptying the box, then pictureCleared.
    bool ChoosePicture();
    void ClearPicture();

signals:
    void pictureChosen();
    void pictureCleared();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString fullPath(const QString& name) const;

    QString m_folder;
    QString m_path;  // full path of the shown file; empty for none
    QPixmap m_picture;
};
