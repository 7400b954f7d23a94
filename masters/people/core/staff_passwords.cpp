/*
 * Turns password text into hashes and decides what a typed pair means for a staff line; both paths
 * trim and upper-case through one helper.
 */
#include "masters/people/core/staff_passwords.h"

#include "platform/tool/password_hash.h"

namespace {

QString typedPassword(const QString& text) { return text.trimmed().toUpper(); }

}  // namespace

QString StoredPasswordText(const QString& stored)
{
    // Without the hash test, a value that is already hashed would be hashed a second time.
    if (stored.isEmpty() || IsPasswordHash(stored))
        return stored;
    return HashPassword(typedPassword(stored));
}

CPasswordEntry CheckPasswordEntry(const QString& typed, const QString& repeat, const QString& stored)
{
    CPasswordEntry entry;
    const QString password = typedPassword(typed);
    const QString again = typedPassword(repeat);
    if (password.isEmpty() && again.isEmpty() && !stored.isEmpty()) {
        entry.outcome = CPasswordEntry::Keep;
        return entry;
    }
    if (password.isEmpty() || again.isEmpty()) {
        // A first text without a repeat puts the focus on the repeat; the outcome stays at its
        // default, Empty.
        entry.focusRepeat = !password.isEmpty();
        return entry;
    }
    if (password != again) {
        entry.outcome = CPasswordEntry::Mismatch;
        return entry;
    }
    entry.outcome = CPasswordEntry::Set;
    entry.Hash = HashPassword(password);
    return entry;
}
