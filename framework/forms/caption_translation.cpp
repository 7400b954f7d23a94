/*
 * Replaces the captions of a form's controls in place by their display texts. The key is lost with
 * the "$", so a later pass normally finds nothing to translate and cannot switch the language.
 */
#include "caption_translation.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "framework/core/app_context.h"
#include "platform/core/menu_mnemonics.h"

QString TranslateCaption(const QString& caption, const CaptionRule& rule)
{
    const qsizetype dollar = caption.indexOf(QLatin1Char('$'));
    if (dollar < 0)
        return caption;
    // Only the first "$" splits: "price$Price in $" has the key PRICE and the default "Price in
    // $".
    const QString key = caption.left(dollar).toUpper();
    if (rule.showKeys)
        return key;
    const QString text = App().GetText(key, true);
    // Without the fallback a key that has no text leaves the caption empty.
    if (text.isEmpty() && rule.fallbackToDefault)
        return caption.mid(dollar + 1);
    return text;
}

namespace {

// A button or a box's title names a thing or an action, never a field: no colon after it.
QString headingCaption(const QString& caption, const CaptionRule& rule)
{
    // Colons are cut after translating, so default texts and captions without "$" lose theirs too.
    QString text = TranslateCaption(caption, rule);
    while (text.endsWith(u':'))
        text.chop(1);
    return text;
}

}  // namespace

void TranslateChildCaptions(QWidget* root, const CaptionRule& rule, const QFont& font)
{
    // Covers nested controls at every depth. Unless skipEdits is set, run it before edit boxes
    // receive data: a value "A$5" would be looked up as key A.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child))
            label->setText(TranslateCaption(label->text(), rule));
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            button->setText(headingCaption(button->text(), rule));
        else if (auto* group = qobject_cast<QGroupBox*>(child))  // a menu text may name the box
            group->setTitle(PlainTitle(TranslateCaption(group->title(), rule)));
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
