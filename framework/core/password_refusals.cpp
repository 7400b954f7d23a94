/*
 * Keeps one row per password kind and folded code, holding the refusals in a row and the time
 * before which no further try is checked. A caller asks RefusedWhileWaiting before looking at a
 * password, then calls RefusePassword for a wrong one or ClearRefusals for the right one. Counting
 * stores the number first and the time second, because the wait is worked out from the number.
 */
#include "password_refusals.h"

#include <QDateTime>
#include <QtGlobal>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "platform/db/folded_code.h"
#include "platform/db/zoledb.h"

namespace {

// These words are part of the stored row's key, so changing one would cut off the counts already
// kept under it.
QString kindName(PasswordKind kind)
{
    switch (kind) {
    case PasswordKind::LogOn:
        return QStringLiteral("LOGON");
    case PasswordKind::Sale:
        return QStringLiteral("SALE");
    case PasswordKind::PriceChange:
        return QStringLiteral("PRICE");
    }
    return {};
}

// The key a code is counted under: one for every spelling the code columns hold alike.
QString countedCode(const QString& code) { return FoldedCode(code.trimmed()); }

// The next try's time as stored: UTC, to the millisecond, so every machine reads it alike.
QString storedTime(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

}  // namespace

int RefusalDelayMs(int refusalsInARow)
{
    if (refusalsInARow <= 0)
        return 0;
    // The shift doubles the wait per refusal and qMin caps it: 1 refusal gives 1000 ms, 3 give
    // 1000 << 2 = 4000, and 6 or more give 1000 << 5 = 32000.
    return kFirstRefusalDelayMs << qMin(refusalsInARow - 1, kRefusalDelaySteps);
}

int StoredRefusals(CZDataSource& db, PasswordKind kind, const QString& code)
{
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT Refusals FROM PasswordRefusal WHERE Kind = ? AND Code = ?"),
                   {kindName(kind), countedCode(code)}) ||
        rows.IsEOF())
        return 0;
    return rows.GetFieldValueInt(QStringLiteral("Refusals"));
}

int CountRefusal(CZDataSource& db, PasswordKind kind, const QString& code)
{
    // One statement adds the refusal, so tills counting the same code at once lose none.
    const int written =
        db.Execute(QStringLiteral("INSERT INTO PasswordRefusal (Kind, Code, Refusals) VALUES (?, ?, 1)"
                                  " ON CONFLICT (Kind, Code) DO UPDATE SET Refusals = PasswordRefusal.Refusals + 1"),
                   {kindName(kind), countedCode(code)});
    // Read back because the insert does not return the new number. Another till's refusal counted
    // in between is included, which can only lengthen the wait.
    const int stored = StoredRefusals(db, kind, code);
    // A count that could not be written still waits as long as the one before it.
    const int refusals = written > 0 ? stored : stored + 1;
    db.Execute(
        QStringLiteral("UPDATE PasswordRefusal SET NextTry = ? WHERE Kind = ? AND Code = ?"),
        {storedTime(DatabaseDateTime(db).addMSecs(RefusalDelayMs(refusals))), kindName(kind), countedCode(code)});
    return refusals;
}

int RefusalWaitLeftMs(CZDataSource& db, PasswordKind kind, const QString& code)
{
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT NextTry FROM PasswordRefusal WHERE Kind = ? AND Code = ?"),
                   {kindName(kind), countedCode(code)}) ||
        rows.IsEOF())
        return 0;
    // Stored with its "Z": read back as UTC.
    const QDateTime next =
        QDateTime::fromString(rows.GetFieldValue(QStringLiteral("NextTry")).trimmed(), Qt::ISODateWithMs);
    if (!next.isValid())
        return 0;
    const qint64 left = DatabaseDateTime(db).msecsTo(next);
    // The first refusal plus the five doubling steps gives the 32000 ms ceiling. The bound below
    // also turns a time already past, which is negative here, into 0.
    const qint64 longest = RefusalDelayMs(kRefusalDelaySteps + 1);
    return int(qBound(qint64(0), left, longest));
}

void ClearRefusals(CZDataSource& db, PasswordKind kind, const QString& code)
{
    db.Execute(QStringLiteral("DELETE FROM PasswordRefusal WHERE Kind = ? AND Code = ?"),
               {kindName(kind), countedCode(code)});
}

QString WithRefusalWait(const QString& text, int delayMs)
{
    if (delayMs <= 0)
        return text;
    // Rounds up, so 1 to 1000 ms reads as 1 second and 1001 as 2; a wait still running is not
    // announced as 0 seconds.
    const int seconds = (delayMs + 999) / 1000;
    return text + QStringLiteral("\n\n") + AppText("PASSWORD_REFUSAL_WAIT").arg(seconds);
}

bool RefusedWhileWaiting(CZDataSource& db, PasswordKind kind, const QString& code)
{
    const int left = RefusalWaitLeftMs(db, kind, code);
    if (left <= 0)
        return false;
    ShowMessage(AppText("PASSWORD_TRY_TOO_SOON").arg((left + 999) / 1000));
    return true;
}

void RefusePassword(CZDataSource& db, PasswordKind kind, const QString& code, const QString& text, bool sayHowLong)
{
    // Counted before the message is shown, so the wait is already running while the user reads it.
    const int delay = RefusalDelayMs(CountRefusal(db, kind, code));
    ShowMessage(sayHowLong ? WithRefusalWait(text, delay) : text);
}
