#pragma once
// Captions the controls of this library show (buttons and labels of their own dialogs).
// The application hands in its text lookup at start-up, so they follow the user's
// language; until then, and for a key it does not know, the English text given here
// is shown.

#include <QString>
#include <functional>

using UiTextLookup = std::function<QString(const QString& key)>;
void SetUiTextLookup(UiTextLookup lookup);

// The text of the key, or the fallback when the lookup has none.
QString UiText(const QString& key, const QString& fallback);
