/*
 * Replaces the unfolding of a narrow toolbar with a popup menu. An event filter on the chevron
 * button catches its presses, fills a new menu from the actions whose buttons are cut off, and
 * shows it below.
 */
#include "app/toolbar_chevron.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/menu_tree.h"

namespace {

// Qt names the chevron of every toolbar so.
constexpr char kChevronName[] = "qt_toolbar_ext_button";

bool isHidden(const QToolBar& bar, QAction* action)
{
    const QWidget* button = bar.widgetForAction(action);
    // A partly cut button counts as hidden: in a bar 200 wide, one from 190 to 213 is not
    // contained.
    return !button || !button->isVisible() || !bar.rect().contains(button->geometry());
}

// Takes the chevron's presses: the menu opens instead of the toolbar unfolding.
class ChevronPresses : public QObject {
public:
    // Owned by the chevron, so the filter is destroyed with it.
    ChevronPresses(QToolBar& bar, QToolButton& chevron) : QObject(&chevron), m_bar(bar), m_chevron(chevron) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends the second press of a quick pair as a double click, so it is caught as well.
        case QEvent::MouseButtonDblClick:
            openMenu();
            return true;
        case QEvent::MouseButtonRelease:
            return true;
        case QEvent::KeyPress:
            if (const auto* key = static_cast<QKeyEvent*>(event); key->key() == Qt::Key_Space) {
                openMenu();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    void openMenu()
    {
        auto* menu = new QMenu(&m_chevron);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // A menu that is never shown never closes, so WA_DeleteOnClose would not free it.
        if (!FillChevronMenu(m_bar, *menu)) {
            delete menu;
            return;
        }
        menu->popup(m_chevron.mapToGlobal(m_chevron.rect().bottomLeft()));
    }

    QToolBar& m_bar;
    QToolButton& m_chevron;
};

}  // namespace

bool FillChevronMenu(const QToolBar& bar, QMenu& menu)
{
    bool added = false;
    for (QAction* action : bar.actions()) {
        if (action->isSeparator()) {
            if (added)
                menu.addSeparator();
        } else if (action->property(kCommandProperty).isValid() && isHidden(bar, action)) {
            // The menu shares the toolbar's own action, so text, enabled state and triggering stay
            // the same.
            menu.addAction(action);
            added = true;
        }
    }
    return added;
}

void UseChevronMenu(QToolBar& bar)
{
    if (auto* chevron = bar.findChild<QToolButton*>(QLatin1String(kChevronName), Qt::FindDirectChildrenOnly))
        chevron->installEventFilter(new ChevronPresses(bar, *chevron));
}
