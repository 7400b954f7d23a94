#pragma once
// Passwords cannot be tried at speed. Every refused password of a code is counted in the
// database that holds the passwords (the log-on's in the local configuration database,
// the sale and price passwords' in the company database, so every till shares the count),
// and the refusal answers only after a wait that grows with the refusals in a row. Only
// the code's own success starts the count again; a restart or another code's success
// does not.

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
// Counts one more refusal and answers the refusals in a row now.
int CountRefusal(CZDataSource& db, PasswordKind kind, const QString& code);
// The code's own password passed: the count starts again.
void ClearRefusals(CZDataSource& db, PasswordKind kind, const QString& code);

// The refusal's text followed by how long the answer waits; the text alone without a wait.
QString WithRefusalWait(const QString& text, int delayMs);

// Counts a refusal of the code, shows the text (with the wait when sayHowLong), then waits.
void RefuseAndWait(CZDataSource& db, PasswordKind kind, const QString& code, const QString& text, bool sayHowLong);
