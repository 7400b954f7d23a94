#pragma once
// Captions of a form's controls are written as a text key, "$" and a default text
// ("EXPORT$Export"); when the form opens each becomes the text of its key in the user's
// language. The three kinds of window differ in small ways, told by the rule.

#include <QFont>
#include <QString>

class QWidget;

struct CaptionRule {
    bool showKeys = false;           // show the upper-cased keys instead of the texts
    bool fallbackToDefault = false;  // a key without text shows the default text
    bool skipEdits = false;          // edit boxes keep their text
};

// The text a caption becomes under the rule; a caption without "$" stays as it is.
QString TranslateCaption(const QString& caption, const CaptionRule& rule);
// Translates the caption of every control under root (not root itself) and gives each the
// font.
void TranslateChildCaptions(QWidget* root, const CaptionRule& rule, const QFont& font);
// The screen font of the user's settings at normal weight: every form draws with it.
QFont FormFont();
