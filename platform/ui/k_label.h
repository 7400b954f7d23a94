#pragma once
// A label with its own text colour, background and weight: the status line of the till
// (red on white, bold) and similar one-line notices.

#include <QColor>
#include <QLabel>

class CKLabel : public QLabel {
    Q_OBJECT
public:
    explicit CKLabel(QWidget* parent = nullptr);

    void SetTextColor(const QColor& color);
    void SetBackColor(const QColor& color);
    void SetBold(bool bold);
};
