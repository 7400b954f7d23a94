/*
 * Turns a number into grouped text and paints it right-aligned in the largest font size that fits.
 * SetValue stores the value and asks for a repaint; the fitting is done anew at each paint, so it
 * follows the widget's size.
 */
#include "framework/forms/number_static.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <cstdio>

QString NumberDisplayText(double value, int decimals)
{
    // Catches negative zero as well, which thus gets no sign.
    if (value == 0.0)
        return QStringLiteral("0.00");
    const bool negative = value < 0.0;
    // The largest double needs 309 digits, a point and six decimals, which fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", negative ? -value : value);
    const QString written = QString::fromLatin1(buffer);
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    QString digits = point < 0 ? written : written.left(point);
    // Cuts, does not round: 2.999 with two decimals is written 2.999000 and gives .99.
    const QString fraction = point < 0 ? QString() : written.mid(point, 1 + qMin(decimals, 6));

    QString groups;
    // 1234567 becomes 1 and ",234,567"; three digits or fewer get no comma.
    while (digits.size() > 3) {
        groups.prepend(QLatin1Char(',') + digits.right(3));
        digits.chop(3);
    }
    QString text = negative ? QStringLiteral("-") : QString();
    text += digits + groups;
    if (decimals > 0)
        text += fraction;
    return text;
}

CNumberStatic::CNumberStatic(QWidget* parent) : QFrame(parent) {}

void CNumberStatic::SetValue(double value)
{
    m_Value = value;
    update();
}

QFont CNumberStatic::FittedFont() const
{
    QFont fitted = font();
    const QString text = GetValueText();
    const QRect box = rect().marginsRemoved(m_Margins);
    // The smallest size tried is 7, kept even if the text is still too wide.
    for (int size = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontInfo(fitted).pixelSize(); size > 6; --size) {
        fitted.setPixelSize(size);
        if (QFontMetrics(fitted).horizontalAdvance(text) <= box.width())
            break;
    }
    return fitted;
}

void CNumberStatic::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_BackColor);
    painter.setPen(m_TextColor);
    painter.setFont(FittedFont());
    painter.drawText(rect().marginsRemoved(m_Margins), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     GetValueText());
    // QFrame opens its own painter on this widget, and Qt allows one at a time.
    painter.end();
    QFrame::paintEvent(event);
}
