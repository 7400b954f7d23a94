#pragma once
// The staff's sale and price-change passwords as the staff form keeps them: the grid and
// the table hold salted hashes only (the till checks them through CSalePassword). What
// the user types is trimmed and upper-cased before it is hashed, as the till does with
// what a cashier types.

#include <QString>

// What a stored value becomes: empty stays empty, a hash stays as it is, and a clear value
// that an older company left is replaced by the hash of its trimmed, upper-cased text,
// so it keeps working at the till.
QString StoredPasswordText(const QString& stored);

// A password typed twice in the detail dialog, against what the line holds.
struct CPasswordEntry {
    enum Outcome { Keep, Set, Empty, Mismatch };
    Outcome outcome = Empty;
    bool focusRepeat = false;  // Empty: the repeat edit is the empty one
    QString Hash;              // Set: the hash of the typed password
};

// Both edits empty keep a stored hash (an empty one refuses); one empty refuses; two
// different texts refuse; else the typed password's hash.
CPasswordEntry CheckPasswordEntry(const QString& typed, const QString& repeat, const QString& stored);
