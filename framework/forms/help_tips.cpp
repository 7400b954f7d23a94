/*
 * Tags controls with a numeric help id in a dynamic property and turns the help page's texts into
 * tool tips by matching those ids.
 */
#include "help_tips.h"

#include <QVariant>
#include <QWidget>

#include "framework/core/app_context.h"
#include "framework/core/help_texts.h"

namespace {
constexpr char kControlIdProperty[] = "helpControlId";
}  // namespace

void SetControlId(QWidget* control, int controlId) { control->setProperty(kControlIdProperty, controlId); }

// A control never tagged has an invalid property value, which toInt() turns into 0, the id
// ApplyHelpTips skips.
int ControlId(const QWidget* control) { return control->property(kControlIdProperty).toInt(); }

void ApplyHelpTips(QWidget* window, const QString& helpKey, CZDataSource* tipsSet)
{
    const QString key = helpKey.trimmed();
    if (key.isEmpty() || !tipsSet)
        return;
    const QHash<int, QString> tips = HelpTips(LoadHelpPage(*tipsSet, key), App().LanguageIndex != 0);
    if (tips.isEmpty())
        return;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const int id = ControlId(child);
        if (id != 0 && tips.contains(id))
            child->setToolTip(tips.value(id));
    }
}
