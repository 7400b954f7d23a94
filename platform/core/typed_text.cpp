#include "platform/core/typed_text.h"

namespace {

QString withoutControls(const QString& text, bool keepLineBreaks)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const bool lineBreak = c == u'\n' || c == u'\r' || c == u'\t';
        if (c.category() != QChar::Other_Control || (keepLineBreaks && lineBreak))
            kept += c;
    }
    return kept;
}

}  // namespace

QString TypedText(const QString& text) { return withoutControls(text, false); }

QString TypedMultiLineText(const QString& text) { return withoutControls(text, true); }
