/*
 * Resizes a preview to nine tenths of the screen and centres it; an invalid screen rectangle
 * leaves it untouched.
 */
#include "platform/ui/preview_size.h"

#include <QWidget>

#include "platform/core/ui_services.h"

void SizePreviewToScreen(QWidget& preview)
{
    const QRect screen = UiServices().screenGeometry();
    if (!screen.isValid())
        return;
    const QSize size(screen.width() * 9 / 10, screen.height() * 9 / 10);
    preview.resize(size);
    // On a 1920 by 1080 screen at 0,0 the size is 1728 by 972 and the corner 96,54.
    preview.move(screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2);
}
