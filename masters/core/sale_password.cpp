#include "sale_password.h"

#include "framework/core/app_context.h"
#include "framework/core/password_refusals.h"
#include "platform/core/message_service.h"
#include "platform/db/zoledb.h"
#include "platform/tool/password_hash.h"

namespace {

// The stored hash of the first row the statement finds; empty when there is none or the
// query fails.
QString storedHash(const QString& sql, const QString& code)
{
    CZRowset rows(&App().MainDataSource);
    if (!rows.Open(sql, {code}) || rows.IsEOF())
        return {};
    return rows.GetFieldValue(1);
}

}  // namespace

void CSalePassword::Normalize()
{
    for (QString* text : {&Password, &NewPassword, &ConfirmPassword, &SaleCode})
        *text = text->trimmed().toUpper();
}

bool CSalePassword::CheckPassword()
{
    Normalize();
    if (RefusedWhileWaiting(App().MainDataSource, PasswordKind::Sale, SaleCode))
        return false;
    const QString stored = storedHash(QStringLiteral("SELECT PWord FROM KXSale WHERE Code = ?"), SaleCode);
    return passes(PasswordKind::Sale, stored, "MSG_WORNG_PASSWORD");
}

bool CSalePassword::CheckPricePassword()
{
    Normalize();
    if (RefusedWhileWaiting(App().MainDataSource, PasswordKind::PriceChange, SaleCode))
        return false;
    const QString stored =
        storedHash(QStringLiteral("SELECT CPWORD FROM KXSale WHERE Code = ? AND CHANGEPRICE = 1"), SaleCode);
    return passes(PasswordKind::PriceChange, stored, "MSG_WORNG_PRICEPASSWORD");
}

bool CSalePassword::passes(PasswordKind kind, const QString& storedHash, const char* refusalKey) const
{
    CZDataSource& db = App().MainDataSource;
    if (VerifyPassword(Password, storedHash)) {
        ClearRefusals(db, kind, SaleCode);
        return true;
    }
    // The till's refusal keeps its one line; a try within the wait says how long is left.
    RefusePassword(db, kind, SaleCode, App().GetText(QLatin1String(refusalKey)), false);
    return false;
}

bool CSalePassword::ChangePassword()
{
    if (!CheckPassword())
        return false;
    // An empty password could never be typed at the till again.
    if (NewPassword.isEmpty() || NewPassword != ConfirmPassword) {
        ShowMessage(AppText("MSG_NEW_PASSWORD_ERROR"));
        return false;
    }
    CZDataSource& db = App().MainDataSource;
    // The error is shown once, in the message below, rather than also by the layer.
    const bool traceErrors = db.traceErrors();
    db.SetTraceErrors(false);
    const int changed =
        db.Execute(QStringLiteral("UPDATE KXSale SET PWord = ? WHERE Code = ?"), {HashPassword(NewPassword), SaleCode});
    db.SetTraceErrors(traceErrors);
    if (changed < 1) {
        ShowMessage(App().GetText(QStringLiteral("MSG_SALE_PASSWORD_NOT_SAVED")) + QLatin1Char('\n') + db.lastError());
        return false;
    }
    return true;
}
