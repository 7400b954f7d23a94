/*
 * Draws a coloured badge from stored values, the text, its colour and the background, and picks
 * those values for a document's status. SetColors and SetText only store and ask for a repaint;
 * paintEvent later redraws the whole badge from the fields.
 */
#include "framework/forms/color_label.h"

#include <QPainter>

#include "framework/core/amount_helpers.h"

CColorLabel::CColorLabel(QWidget* parent) : QWidget(parent) {}

void CColorLabel::Create(const QString& text, const QRect& rect, QWidget* parent, int id, bool visible)
{
    // setParent hides a widget that changes parent, so setVisible has to come after it.
    setParent(parent);
    setGeometry(rect);
    setObjectName(QStringLiteral("label%1").arg(id));
    m_id = id;
    m_text = text;
    setVisible(visible);
}

void CColorLabel::SetColors(const QColor& text, const QColor& background)
{
    m_textColor = text;
    m_background = background;
    update();
}

void CColorLabel::SetText(const QString& text)
{
    m_text = text;
    update();
}

void CColorLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so 1 is taken
    // off to keep the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

void ShowDocStatus(CColorLabel& label, int confirmed, int cancelled, double balance)
{
    const QColor white(255, 255, 255);
    // The order decides: a cancelled document with balance 0 shows CC, a confirmed one with
    // balance 0 shows 0.00.
    if (cancelled == 1) {
        label.SetText(QStringLiteral("CC"));
        label.SetColors(white, QColor(255, 0, 0));
    } else if (AmountsEqual(balance, 0, 2)) {
        label.SetText(QStringLiteral("0.00"));
        label.SetColors(white, QColor(128, 64, 0));
    } else if (confirmed == 1) {
        label.SetText(QStringLiteral("CF"));
        label.SetColors(white, QColor(0, 128, 128));
    } else {
        label.SetText(QStringLiteral("N"));
        label.SetColors(QColor(0, 0, 0), white);
    }
}
