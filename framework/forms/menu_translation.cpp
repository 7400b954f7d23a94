/*
 * Walks a menu tree and sets each action's text from its source caption, which a dynamic property
 * keeps once the text on the action has been replaced. The title function works on a bare caption
 * string instead.
 */
#include "framework/forms/menu_translation.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/core/menu_mnemonics.h"
#include "framework/core/text_tables.h"

namespace {
// Dynamic property of an action that keeps its untranslated "id$default" caption.
constexpr char kSourceCaptionProperty[] = "sourceCaption";
// The menu bar (or menu) and the three levels of submenus below it.
constexpr int kTranslatedMenuLevels = 4;

void translateActions(const TextTables& texts, const QList<QAction*>& actions, int levels)
{
    if (levels <= 0)
        return;
    for (QAction* action : actions) {
        const QString source = SourceCaption(action);
        // Stored before setText, or a second translation would start from translated text that no
        // longer carries the id.
        action->setProperty(kSourceCaptionProperty, source);
        action->setText(texts.TranslateMenuText(source));
        if (QMenu* submenu = action->menu())
            translateActions(texts, submenu->actions(), levels - 1);
    }
}
}  // namespace

QString SourceCaption(const QAction* action)
{
    const QVariant source = action->property(kSourceCaptionProperty);
    return source.isValid() ? source.toString() : action->text();
}

QString MenuCaptionTitle(const TextTables& texts, const QString& caption)
{
    // Without loaded texts "12$&Open\tCtrl+O" becomes "&Open\tCtrl+O" here; the next line cuts at
    // the tab and drops the mark, giving "Open".
    const QString text = texts.HasMenuTexts() ? texts.TranslateMenuText(caption) : caption.section(QLatin1Char('$'), 1);
    return WithoutMnemonics(text.section(QLatin1Char('\t'), 0, 0)).trimmed();
}

void TranslateMenuBar(const TextTables& texts, QMenuBar* menuBar)
{
    if (menuBar && texts.HasMenuTexts())
        translateActions(texts, menuBar->actions(), kTranslatedMenuLevels);
}

void TranslateMenu(const TextTables& texts, QMenu* menu)
{
    if (menu && texts.HasMenuTexts())
        translateActions(texts, menu->actions(), kTranslatedMenuLevels);
}
