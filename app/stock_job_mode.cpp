/*
 * Works off a company's stock queue from the command line and answers with an exit status. Control
 * runs from setting up the application object, messages and texts, through reading the options, to
 * log-on, the drain loop and log-off; a failing step prints a line on standard error and returns
 * early. The stop flag joins the parts: the signal handler sets it, and the loop, its wait and the
 * drain call are all given it to watch. The texts have to be loaded before the options are read,
 * because the usage message is itself one of them.
 */
#include "app/stock_job_mode.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/connection_spec.h"
#include "app/login.h"
#include "app/terminal_password.h"
#include "app/text_database.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/tool/registry.h"
#include "posting/stockjob/stock_queue.h"

namespace {

// Nothing sets this back to false, so a stop request holds for the rest of the process.
std::atomic<bool> g_stockJobStopAsked{false};

// A signal handler may do very little, so it only stores the flag; printing and log-off stay in
// the normal flow of the program.
extern "C" void onStockJobStopSignal(int) { g_stockJobStopAsked.store(true); }

void installStopSignals()
{
    struct sigaction action {};
    action.sa_handler = onStockJobStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void writeLine(std::FILE* stream, const QString& line)
{
    // The flush sends each line out at once even when the stream is a pipe or a file, where the C
    // library would otherwise hold it back in its buffer.
    std::fputs(line.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// An empty queue is looked at again after a second, or sooner when a signal asks to stop.
void idleWait()
{
    // 20 steps of 50 ms make the second. The flag is read before each step, so a stop request
    // waits for about one step at most.
    constexpr int kSteps = 20;
    for (int step = 0; step < kSteps && !g_stockJobStopAsked.load(); ++step)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

bool isPostgres(const StoredConnection& connection)
{
    return connection.provider.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
}

// The program's own log-on, then the company's settings.
bool logOn(CAppContext& app, const StockJobOptions& options)
{
    const std::optional<StoredConnection> stored = FindStoredConnection(app.LocalDatabase, options.company);
    QString password;
    // A company without a stored connection is not asked for a password, yet Connect still runs
    // and gives the verdict. With a password file on PostgreSQL the password stays empty.
    if (stored && !(isPostgres(*stored) && PostgresPasswordFileExists()))
        password = ReadTerminalPassword(AppText("STOCK_JOB_PASSWORD_PROMPT"));
    CLoginService login(app);
    if (login.Connect({options.company, options.user, password}, {}) != LoginResult::Connected)
        return false;
    // As at the program's log-on: a company without its settings rows keeps the defaults.
    app.companyConfig.Load(app.MainDataSource, app.DecimalCount);
    app.posConfig.Load(app.MainDataSource);
    return true;
}

int workQueue(CAppContext& app, const StockJobOptions& options)
{
    // Adds up over all passes, so one early failure decides the exit status: passes with 0, 2 and
    // 0 failures give 2 and therefore kStockJobExitUnitFailed, although the last pass went well.
    int failed = 0;
    const auto progress = [](const QString& line) { writeLine(stdout, line); };
    // A job running on says the queue is empty once each time it finds it so, not every second.
    bool saidEmpty = false;
    while (!g_stockJobStopAsked.load()) {
        const CStockDrainResult pass = DrainStockQueue(app.MainDataSource, g_stockJobStopAsked, progress);
        failed += pass.failed;
        if (pass.failed > 0)
            writeLine(stderr, pass.firstError);
        // A pass in which units only failed does not count as empty; in verbose mode it gets a
        // summary line.
        const bool empty = pass.units == 0 && pass.failed == 0;
        if (options.verbose && !empty)
            writeLine(
                stdout,
                AppText("STOCK_JOB_PASS_SUMMARY").arg(pass.units).arg(pass.requests).arg(pass.notes).arg(pass.failed));
        else if (options.verbose && !saidEmpty)
            writeLine(stdout, AppText("STOCK_JOB_QUEUE_EMPTY"));
        // Remembering the last pass lets the message return after new work: passes of 3, 0, 0, 1
        // and 0 units print summary, empty, nothing, summary, empty.
        saidEmpty = empty;
        if (options.once)
            break;
        // The wait follows a busy pass as well as an empty one; with --once the loop has already
        // been left.
        idleWait();
    }
    return failed > 0 ? kStockJobExitUnitFailed : kStockJobExitDone;
}

}  // namespace

// Reads the raw argv, so it can be asked before any Qt application object exists.
bool IsStockJobCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--stock-job") == 0)
            return true;
    return false;
}

bool ParseStockJobOptions(const QStringList& arguments, StockJobOptions& options)
{
    options = {};
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--stock-job"))
            continue;
        // An option that takes a value needs a word after it. In "--company A --user" the last
        // word has none, so it falls through to the refusal.
        if (argument == QLatin1String("--once"))
            options.once = true;
        else if (argument == QLatin1String("--verbose"))
            options.verbose = true;
        else if (argument == QLatin1String("--company") && i + 1 < arguments.size())
            options.company = arguments[++i];
        else if (argument == QLatin1String("--user") && i + 1 < arguments.size())
            options.user = arguments[++i];
        else
            return false;
    }
    return !options.company.isEmpty() && !options.user.isEmpty();
}

int RunStockJobMode(int argc, char** argv)
{
    QCoreApplication qtApp(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ShopPos"));
    InstallMessagePresenter({[](const QString& text) { writeLine(stderr, text); },
                             [](const QString& text) {
                                 writeLine(stderr, text);
                                 return false;
                             }});
    // Declared after qtApp and so destroyed before it.
    CAppContext app;
    app.companyConfig.SetDefaults();
    app.posConfig.SetDefaults();
    app.ResetUserOptions();
    app.LanguageIndex = GetRegValue(QString::fromLatin1(kRegCompanyKey), QStringLiteral("USER_RES_MODE")).toInt();
    const LoadTextsResult loaded =
        LoadTexts(app.texts, app.LocalDatabase, app.GetDataFolder(), app.GetConfigFolder(), app.LanguageIndex);
    if (!loaded.localDatabaseError.isEmpty()) {
        writeLine(stderr, loaded.localDatabaseError);
        return kStockJobExitLogOn;
    }
    // Read only now because a refusal prints a text that LoadTexts had to load first.
    StockJobOptions options;
    if (!ParseStockJobOptions(QCoreApplication::arguments(), options)) {
        writeLine(stderr, AppText("STOCK_JOB_USAGE"));
        return kStockJobExitUsage;
    }
    // Installed before the log-on, so a signal that arrives during it is remembered and the queue
    // loop then ends without starting a pass.
    installStopSignals();
    if (!logOn(app, options)) {
        writeLine(stderr, AppText("STOCK_JOB_LOGON_FAILED"));
        return kStockJobExitLogOn;
    }
    const int status = workQueue(app, options);
    // The service used for the log-on was local to logOn and is gone; this one works on the same
    // app.
    CLoginService(app).LogOff();
    return status;
}
