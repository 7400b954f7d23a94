#pragma once
// A list of entries, each with a text, a data word and its own background colour; an
// entry marked as a heading shows in bold.

#include <QColor>
#include <QListWidget>

class CXpListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CXpListBox(QWidget* parent = nullptr);

    // The new entry's row.
    int AddString(const QString& text, int data, const QColor& background, bool heading = false);
    int GetItemData(int row) const;  // 0 when there is no such row
    QString GetText(int row) const;
    void SetText(int row, const QString& text);
    bool IsHeading(int row) const;
    // The chosen row; -1 when none is chosen.
    int GetCurSel() const;
};
