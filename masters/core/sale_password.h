#pragma once
// The one place where a salesperson's passwords are tested and changed: the sale
// password (KXSale.PWord) that a cashier types at the till and the price-change password
// (KXSale.CPWORD) of staff allowed to change prices. Both columns hold salted hashes
// only (platform/tool/password_hash.h). What the user typed is trimmed and upper-cased
// first, so a password typed in small letters matches the same letters in capitals.
//
// The dialogs that own a record fill the texts their check needs and call one operation;
// each operation shows its own refusal message and answers false, so the caller only
// goes on after true. Everything runs on the company database, App().MainDataSource.

#include <QString>

#include "framework/core/password_refusals.h"

class CSalePassword {
public:
    // Removes the blanks at both ends of the four texts and upper-cases them.
    void Normalize();

    // True when Password is the sale password of SaleCode. A code without a row, or a
    // row without a stored password, never passes. Refusals of a code are counted in the
    // company database, so every till shares them, and a try within the wait the code's
    // refusals in a row set is refused unchecked, saying how long is left
    // (framework/core/password_refusals.h); the code's own success starts the count
    // again. The price-change password keeps its own count.
    bool CheckPassword();
    // True when SaleCode may change prices (CHANGEPRICE 1) and Password is the
    // price-change password.
    bool CheckPricePassword();
    // Checks Password, then stores NewPassword, which must be given and equal to
    // ConfirmPassword, as the new sale password of SaleCode. False, with the database's
    // error shown, when the new password could not be stored.
    bool ChangePassword();

    QString Password;  // as the user typed it
    QString NewPassword;
    QString ConfirmPassword;  // the new password typed again
    QString SaleCode;         // the salesperson's code

private:
    bool passes(PasswordKind kind, const QString& storedHash, const char* refusalKey) const;
};
