/*
 * Makes a uniquely named PostgreSQL schema from environment settings, registers a benchmark on
 * SQLite and, where the schema exists, on PostgreSQL, and runs them. A non-empty schema name in
 * m_spec is the sign of success that registration, the destructor and the returned result rely on.
 * The database folder and the schema must both last until the benchmarks have run.
 */
#include "bench/support/postgres_scratch.h"

#include <cstdio>
#include <cstdlib>

#include "bench/support/bench_run.h"
#include "bench/support/smoke_run.h"
#include "platform/core/message_service.h"

#include <QProcessEnvironment>
#include <QUuid>

PostgresScratch::PostgresScratch()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    makeSchema(env);
    // The test command asks for every server it names: a benchmark that cannot reach it
    // must not pass on SQLite alone.
    if (!isValid() && env.value(QStringLiteral("POS_TEST_PG_REQUIRED")) == QLatin1String("1")) {
        std::fprintf(stderr, "POS_TEST_PG_REQUIRED is set but no PostgreSQL schema could be made\n");
        std::exit(1);
    }
}

void PostgresScratch::makeSchema(const QProcessEnvironment& env)
{
    // The host variable alone decides whether PostgreSQL is tried; the port, database and user
    // have defaults.
    if (!env.contains(QStringLiteral("POS_TEST_PG_HOST")))
        return;
    ConnectionSpec spec;
    spec.engine = DbEngine::PostgreSQL;
    spec.fileOrHost = env.value(QStringLiteral("POS_TEST_PG_HOST"));
    spec.port = env.value(QStringLiteral("POS_TEST_PG_PORT"), QStringLiteral("5432")).toInt();
    spec.database = env.value(QStringLiteral("POS_TEST_PG_DB"), QStringLiteral("postest"));
    spec.user = env.value(QStringLiteral("POS_TEST_PG_USER"), QStringLiteral("postgres"));
    spec.password = env.value(QStringLiteral("POS_TEST_PG_PASSWORD"));
    CZDataSource admin;
    // Twelve hexadecimal digits of a fresh UUID keep runs on one server apart, and such a name
    // needs no quoting in SQL.
    const QString schema = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    if (admin.Connect(spec) && admin.Execute(QStringLiteral("CREATE SCHEMA ") + schema) >= 0) {
        // Stored only once the schema exists, so a failed connection or statement leaves isValid()
        // false.
        m_spec = spec;
        m_spec.schema = schema;
    }
}

PostgresScratch::~PostgresScratch()
{
    if (!isValid())
        return;
    CZDataSource admin;
    ConnectionSpec spec = m_spec;
    // Connects without the schema, as the constructor did when making it. CASCADE takes the
    // benchmark's tables along.
    spec.schema.clear();
    if (admin.Connect(spec))
        admin.Execute(QStringLiteral("DROP SCHEMA IF EXISTS ") + m_spec.schema + QStringLiteral(" CASCADE"));
}

// Registers without running: the connection details are copied into the benchmark, but folder and
// postgres must still exist when it runs, as their destructors remove the data.
void RegisterOnBothEngines(const std::string& name, void (*run)(benchmark::State&, const ConnectionSpec&),
                           int iterations, const QTemporaryDir& folder, const PostgresScratch& postgres)
{
    ConnectionSpec sqlite;
    sqlite.fileOrHost = folder.filePath(QStringLiteral("large.db"));
    benchmark::RegisterBenchmark((name + "/SQLite").c_str(), run, sqlite)
        ->Iterations(Runs(iterations))
        ->Unit(benchmark::kMillisecond);
    if (postgres.isValid())
        benchmark::RegisterBenchmark((name + "/PostgreSQL").c_str(), run, postgres.spec())
            ->Iterations(Runs(iterations))
            ->Unit(benchmark::kMillisecond);
}

BothEnginesRun RunOnBothEngines(int* argc, char** argv, const std::string& name,
                                void (*run)(benchmark::State&, const ConnectionSpec&), int iterations)
{
    // Installed first, so that messages during setup are printed too.
    SetMessageRecorder([](const QString& text) {
        std::printf("  unexpected message: %s\n", qPrintable(text));
        return false;
    });
    // Both locals are destroyed on return, after RunBenchmarks has finished with the file and the
    // schema.
    QTemporaryDir folder;
    PostgresScratch postgres;
    RegisterOnBothEngines(name, run, iterations, folder, postgres);
    benchmark::Initialize(argc, argv);
    const bool ran = RunBenchmarks();
    return {!ran, postgres.isValid()};
}
