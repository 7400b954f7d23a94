#pragma once
// What the program says about a typed number it refused (platform/core/typed_number.h), in
// the words a lookup gives for the message keys: the program's texts in the user's language
// where the program context is (framework/core/typed_number.h), the texts the application
// hands the widgets (UiText) in a grid's cell.

#include <QString>
#include <functional>

#include "platform/core/typed_number.h"

// The text of a message key; english is what it says while no text is known.
using MessageWords = std::function<QString(const char* key, const char* english)>;

// The widgets' words: the application's texts once it has handed them in, English before.
QString WidgetWords(const char* key, const char* english);

// Why the typed text was refused; empty when it was not.
QString TypedNumberRefusal(const QString& text, const TypedNumber& number, const MessageWords& words);
// The message after the name of the field it is about; the message alone without a name.
QString NamingField(const QString& field, const QString& message, const MessageWords& words);
