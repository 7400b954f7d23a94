#pragma once
// Passwords are never stored: only a salted PBKDF2 hash in the text form
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".

#include <QString>

QString HashPassword(const QString& password);
// True when password matches the stored hash; false for an empty or malformed hash.
bool VerifyPassword(const QString& password, const QString& storedHash);
// True when text has the form of a stored hash (not a clear password).
bool IsPasswordHash(const QString& text);

// The secret a PostgreSQL server keeps for a role's password (SCRAM-SHA-256, with a fresh
// salt), made here so the password itself never travels to the server or into its logs:
// "SCRAM-SHA-256$<iterations>:<salt base64>$<stored key base64>:<server key base64>".
QString ScramSha256Secret(const QString& password);
