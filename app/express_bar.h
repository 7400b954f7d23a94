#pragma once
// The shortcut bar in the main window's left dock: a fixed folder with the five most used
// till and back-office commands, and the user's own folder with My Shortcut and the
// entries the user picked. A click on an entry runs its command as its menu item would.

#include <QWidget>
#include <functional>

class CGfxOutBarCtrl;
class TextTables;

class CExpressBar : public QWidget {
    Q_OBJECT
public:
    // sendCommand runs a command id through the main window.
    explicit CExpressBar(std::function<void(int commandId)> sendCommand, QWidget* parent = nullptr);

    // Names the folders and the program's own items in the loaded language.
    void TranslateTexts(const TextTables& texts);
    // Rebuilds the user's folder from the logged-on user's stored entries and opens it.
    void ReloadMyShortcuts();

    CGfxOutBarCtrl* outBar() const { return m_outBar; }

private:
    void OnOutBarNotify(int index);
    void addMyShortcutItem(const TextTables& texts);

    std::function<void(int commandId)> m_sendCommand;
    CGfxOutBarCtrl* m_outBar;
};
