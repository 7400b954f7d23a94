/*
 * Each setter changes one palette role or the font weight on a copy of the current settings, so
 * earlier choices stay; the background shows because auto-fill is on.
 */
#include "platform/ui/k_label.h"

CKLabel::CKLabel(QWidget* parent) : QLabel(parent) { setAutoFillBackground(true); }

void CKLabel::SetTextColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void CKLabel::SetBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

void CKLabel::SetBold(bool bold)
{
    QFont weight = font();
    weight.setBold(bold);
    setFont(weight);
}
