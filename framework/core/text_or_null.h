#pragma once
// An empty text goes to the database as NULL.

#include <QString>
#include <QVariant>

inline QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
