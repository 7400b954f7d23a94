/*
 * Ties command ids to toolbar actions through one map: a triggered action sends its id to the
 * owner, and enabling, asking and pressing look the action up there. An id without an action
 * counts as disabled.
 */
#include "platform/ui/record_toolbar.h"

#include <QAction>

CMFCXToolBar::CMFCXToolBar(QWidget* parent) : QToolBar(parent) { setToolButtonStyle(Qt::ToolButtonTextBesideIcon); }

QAction* CMFCXToolBar::AddButton(int commandId, const QString& text, const QIcon& icon)
{
    // Tested before the action is made: a second insert would overwrite the map entry while the
    // first button stayed on the bar.
    if (m_buttons.contains(commandId))
        return nullptr;
    QAction* action = addAction(icon, text);
    action->setToolTip(text);
    connect(action, &QAction::triggered, this, [this, commandId] { emit commandTriggered(commandId); });
    m_buttons.insert(commandId, action);
    return action;
}

QAction* CMFCXToolBar::ButtonAction(int commandId) const { return m_buttons.value(commandId, nullptr); }

void CMFCXToolBar::EnableButton(int commandId, bool enable)
{
    if (QAction* action = ButtonAction(commandId))
        action->setEnabled(enable);
}

bool CMFCXToolBar::IsButtonEnabled(int commandId) const
{
    const QAction* action = ButtonAction(commandId);
    return action && action->isEnabled();
}

bool CMFCXToolBar::Press(int commandId)
{
    QAction* action = ButtonAction(commandId);
    if (!action || !action->isEnabled())
        return false;
    // Takes the same signal path as a click, so commandTriggered is emitted before this returns.
    action->trigger();
    return true;
}
