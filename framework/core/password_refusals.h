#pragma once
// Passwords cannot be tried at speed. Every refused password of a code is counted in the
// database that holds the passwords (the log-on's in the local configuration database,
// the sale and price passwords' in the company database, so every till shares the count),
// together with the time before which the next try of that code is refused, a wait that
// grows with the refusals in a row. A try within the wait is refused before its password
// is looked at, saying how long is left, so neither a restart nor another till skips it.
// Only the code's own success starts the count again; another code's success does not.
// Times come from the database's clock (DatabaseDateTime(): the server's on PostgreSQL), so
// a till whose own clock runs ahead of the others' waits as long as they do; nothing sleeps.

#include <QString>

class CZDataSource;

// One second after the first refusal in a row, twice as long after each further one up
// to 32 seconds; no wait before any refusal.
inline constexpr int kFirstRefusalDelayMs = 1000;
inline constexpr int kRefusalDelaySteps = 5;
int RefusalDelayMs(int refusalsInARow);

// Which password a count is for; each keeps its own count per code.
enum class PasswordKind { LogOn, Sale, PriceChange };

// The refusals in a row of the code (ASCII letter case aside, as codes compare); 0 when
// none are stored or they cannot be read.
int StoredRefusals(CZDataSource& db, PasswordKind kind, const QString& code);
// Counts one more refusal, keeps when the next try may come and answers the refusals in a
// row now.
int CountRefusal(CZDataSource& db, PasswordKind kind, const QString& code);
// How long until the code's next try may be checked, in milliseconds; 0 when it may be
// now. Never more than the longest wait, whatever another machine's clock wrote.
int RefusalWaitLeftMs(CZDataSource& db, PasswordKind kind, const QString& code);
// The code's own password passed: the count starts again.
void ClearRefusals(CZDataSource& db, PasswordKind kind, const QString& code);

// The refusal's text followed by how long the next try waits; the text alone without a wait.
QString WithRefusalWait(const QString& text, int delayMs);

// A try of the code within its wait: shows how long is left and answers true, so that the
// caller refuses it without checking the password; false when the code may be tried.
bool RefusedWhileWaiting(CZDataSource& db, PasswordKind kind, const QString& code);

// Counts a refusal of the code and shows the text (with the wait before the next try when
// sayHowLong).
void RefusePassword(CZDataSource& db, PasswordKind kind, const QString& code, const QString& text, bool sayHowLong);
