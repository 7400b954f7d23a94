#pragma once
// Passwords are never stored: only a salted PBKDF2 hash in the text form
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".

#include <QString>

QString HashPassword(const QString& password);
// True when password matches the stored hash; false for an empty or malformed hash.
bool VerifyPassword(const QString& password, const QString& storedHash);
// True when text has the form of a stored hash (not a clear password).
bool IsPasswordHash(const QString& text);
