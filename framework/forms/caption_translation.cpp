#include "caption_translation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "framework/core/app_context.h"

QString TranslateCaption(const QString& caption, const CaptionRule& rule)
{
    const qsizetype dollar = caption.indexOf(QLatin1Char('$'));
    if (dollar < 0)
        return caption;
    const QString key = caption.left(dollar).toUpper();
    if (rule.showKeys)
        return key;
    const QString text = App().GetText(key, true);
    if (text.isEmpty() && rule.fallbackToDefault)
        return caption.mid(dollar + 1);
    return text;
}

void TranslateChildCaptions(QWidget* root, const CaptionRule& rule, const QFont& font)
{
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child))
            label->setText(TranslateCaption(label->text(), rule));
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            button->setText(TranslateCaption(button->text(), rule));
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            group->setTitle(TranslateCaption(group->title(), rule));
        else if (auto* edit = qobject_cast<QLineEdit*>(child); edit && !rule.skipEdits)
            edit->setText(TranslateCaption(edit->text(), rule));
        child->setFont(font);
    }
}

QFont FormFont()
{
    QFont font = App().posConfig.Fonts[ScreenFont];
    font.setWeight(QFont::Normal);
    return font;
}
