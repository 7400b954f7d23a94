/*
 * Lists the layout files of a folder and works out where their pop-up goes on the screen.
 */
#include "masters/setup/core/form_file_list.h"

#include <QDir>

namespace {

constexpr int kScreenBottomMargin = 30;

}  // namespace

QStringList ListFormFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.kfm")}, QDir::Files, QDir::Name);
}

QRect FormFilePopupRect(const QRect& asking, int fileCount, const QRect& screen)
{
    // Three files give 4 rows and a height of 68; 25 files stop at 10 rows and 170.
    const int rows = qMin(qMax(fileCount, 0) + 1, kFormFilePopupMaxRows);
    const int height = rows * kFormFilePopupRowHeight;
    const int left = asking.x() + asking.width() - kFormFilePopupWidth;
    int top = asking.y() + asking.height() + 1;
    // With a screen 768 high from 0, a field at y 700, 20 high, puts a 68-pixel list at 721; 789
    // passes 738, so it moves up to 631.
    if (top + height > screen.y() + screen.height() - kScreenBottomMargin)
        top = asking.y() - 1 - height;
    return QRect(left, top, kFormFilePopupWidth, height);
}
