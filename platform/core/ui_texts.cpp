/*
 * Holds the one text lookup of the program and answers the fallback while none is set or its text
 * is empty.
 */
#include "platform/core/ui_texts.h"

#include <utility>

namespace {

UiTextLookup& Lookup()
{
    static UiTextLookup lookup;
    return lookup;
}

}  // namespace

void SetUiTextLookup(UiTextLookup lookup) { Lookup() = std::move(lookup); }

QString UiText(const QString& key, const QString& fallback)
{
    const QString text = Lookup() ? Lookup()(key) : QString();
    return text.isEmpty() ? fallback : text;
}
