#pragma once
// An amount in large digits: red on white, right-aligned, two decimals. Besides showing
// the amount, its text is what the sale screen's commands read back, so the text is made
// exactly one way (GetValueText) and painted from there.

#include <QColor>
#include <QFrame>
#include <QMargins>
#include <QString>

// The display text of an amount: "0.00" for 0, thousands commas, the fraction cut (not
// rounded) from the six decimals that "%lf" writes, and a leading "-" for a negative
// amount whatever the company's negative-number style says.
QString NumberDisplayText(double value, int decimals);

class CNumberStatic : public QFrame {
    Q_OBJECT
public:
    explicit CNumberStatic(QWidget* parent = nullptr);

    // Keeps the amount and repaints the whole control.
    void SetValue(double value);
    double Value() const { return m_Value; }
    QString GetValueText() const { return NumberDisplayText(m_Value, m_Decimals); }
    // The control's font, made smaller where the amount would not fit the box otherwise:
    // a large amount is shown whole, never cut at the left.
    QFont FittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins m_Margins{10, 10, 10, 10};
    int m_Decimals = 2;
    QColor m_BackColor{255, 255, 255};
    QColor m_TextColor{255, 0, 0};
    double m_Value = 0.0;
};
