#pragma once
// A toolbar whose buttons stand for command ids (the record commands 510-520 of the
// forms, or any others): a click sends commandTriggered(id), and the owner enables and
// disables buttons by id.

#include <QHash>
#include <QIcon>
#include <QString>
#include <QToolBar>

class QAction;

class CMFCXToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit CMFCXToolBar(QWidget* parent = nullptr);

    // Adds a button for the command at the end; a second button for an id replaces
    // nothing and is refused (nullptr).
    QAction* AddButton(int commandId, const QString& text, const QIcon& icon = QIcon());
    // nullptr for an id without a button.
    QAction* ButtonAction(int commandId) const;

    void EnableButton(int commandId, bool enable);
    bool IsButtonEnabled(int commandId) const;  // false for an id without a button
    // Clicks the button as the user would; false when it is missing or disabled.
    bool Press(int commandId);

signals:
    void commandTriggered(int commandId);

private:
    QHash<int, QAction*> m_buttons;
};
