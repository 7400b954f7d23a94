#pragma once
// The program without a window, beside a shared company server:
//   shoppos --stock-job --company NAME --user CODE [--once] [--verbose]
// It logs on as the program does (the password from the terminal, or on PostgreSQL from
// the client library's password file), then works off the stock queue, one line per
// unit on standard output, until SIGINT or SIGTERM (between units) or, with --once,
// until the queue is empty. Exit status: 0 done, 1 log-on refused or impossible,
// 2 wrong command line, 3 some unit failed.

#include <QString>
#include <QStringList>

inline constexpr int kStockJobExitDone = 0;
inline constexpr int kStockJobExitLogOn = 1;
inline constexpr int kStockJobExitUsage = 2;
inline constexpr int kStockJobExitUnitFailed = 3;

// Whether the command line asks for this mode.
bool IsStockJobCommand(int argc, char** argv);

struct StockJobOptions {
    QString company;
    QString user;
    bool once = false;
    bool verbose = false;
};
// Reads the options after "--stock-job"; false when the company or the user is missing
// or an option is unknown.
bool ParseStockJobOptions(const QStringList& arguments, StockJobOptions& options);

// Runs the mode on its own QCoreApplication; the answer is the exit status.
int RunStockJobMode(int argc, char** argv);
