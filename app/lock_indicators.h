#pragma once
// The Caps, Num and Scroll lock indicators of the main window's status bar. Each shows
// its text while its key is on and stands empty otherwise; the states come from the
// UI services (LockKeys), read again a few times a second and on every key released.

#include <QWidget>

class QLabel;
class TextTables;

class CLockIndicators : public QWidget {
    Q_OBJECT
public:
    explicit CLockIndicators(QWidget* parent = nullptr);
    // Takes the indicators' texts in the loaded language.
    void TranslateIndicators(const TextTables& texts);
    // Reads the lock keys and shows them.
    void UpdateIndicators();
    QLabel* capsIndicator() const { return m_caps; }
    QLabel* numIndicator() const { return m_num; }
    QLabel* scrollIndicator() const { return m_scroll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_caps;
    QLabel* m_num;
    QLabel* m_scroll;
};
