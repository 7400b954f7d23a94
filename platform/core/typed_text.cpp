/*
 * Drops the control characters from a typed text, or stops a text that is to be kept unchanged
 * when it holds a NUL.
 */
#include "platform/core/typed_text.h"

#include "platform/core/message_service.h"
#include "platform/core/ui_texts.h"

namespace {

QString withoutControls(const QString& text, bool keepLineBreaks)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\t';
        // A tab counts as a line break here: "a", tab, "b", escape becomes "ab" as one line and
        // keeps its tab, but not the escape, as a text of several lines.
        if (c.category() != QChar::Other_Control || (keepLineBreaks && lineBreak))
            kept += c;
    }
    return kept;
}

}  // namespace

QString TypedText(const QString& text) { return withoutControls(text, false); }

QString TypedMultiLineText(const QString& text) { return withoutControls(text, true); }

bool AcceptTypedText(const QString& text, const QString& fieldName)
{
    if (!text.contains(QChar(0)))
        return true;
    ShowMessage(UiText(QStringLiteral("MSG_FIELD_HOLDS_NUL"),
                       QStringLiteral("The field %1 holds a NUL character, which cannot be stored."))
                    .arg(fieldName));
    return false;
}
