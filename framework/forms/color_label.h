#pragma once
// A small badge: its text centred on one line in bold, on a coloured field with a black
// one-pixel frame. Forms show a note and the document status in it.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class CColorLabel : public QWidget {
public:
    explicit CColorLabel(QWidget* parent = nullptr);

    // Places the label on parent at rect with its text and control id (the object name
    // "label<id>"), shown or hidden.
    void Create(const QString& text, const QRect& rect, QWidget* parent, int id, bool visible = true);

    void SetColors(const QColor& text, const QColor& background);
    void SetText(const QString& text);

    const QString& text() const { return m_text; }
    const QColor& textColor() const { return m_textColor; }
    const QColor& backgroundColor() const { return m_background; }
    int controlId() const { return m_id; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_textColor{0, 0, 0};
    QColor m_background{0, 255, 255};
    int m_id = 0;
};

// The document status badge: "CC" white on red for a cancelled document, else "0.00"
// white on brown when the balance is 0 at 2 decimals, else "CF" white on dark cyan for a
// confirmed one, else "N" black on white.
void ShowDocStatus(CColorLabel& label, int confirmed, int cancelled, double balance);
