#pragma once
// A schema of its own on the PostgreSQL server that the POS_TEST_PG_* variables name, for
// the benchmarks' tables, dropped when it goes. With POS_TEST_PG_REQUIRED=1 (the test
// command) a schema that cannot be made ends the program with exit status 1.

#include <benchmark/benchmark.h>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string>

#include "platform/db/zoledb.h"

class PostgresScratch {
public:
    PostgresScratch();
    ~PostgresScratch();
    PostgresScratch(const PostgresScratch&) = delete;
    PostgresScratch& operator=(const PostgresScratch&) = delete;

    // False when no server was named or the schema could not be made.
    bool isValid() const { return !m_spec.schema.isEmpty(); }
    // Connects to the server with the schema first on the search path.
    const ConnectionSpec& spec() const { return m_spec; }

private:
    void makeSchema(const QProcessEnvironment& env);

    ConnectionSpec m_spec;
};

// Registers "<name>/SQLite" on a database file in folder and, when postgres is valid,
// "<name>/PostgreSQL" in its schema; each runs run(state, connection) for iterations
// iterations (once in a smoke run) and reports milliseconds.
void RegisterOnBothEngines(const std::string& name, void (*run)(benchmark::State&, const ConnectionSpec&),
                           int iterations, const QTemporaryDir& folder, const PostgresScratch& postgres);

// What the usual run of a benchmark program found.
struct BothEnginesRun {
    bool failed = false;            // a benchmark stopped with an error: print no figures
    bool measuredPostgres = false;  // PostgreSQL was measured too
};

// The usual run of a benchmark program: messages printed as unexpected (none should
// show), run registered on both engines as above, then every registered benchmark run.
BothEnginesRun RunOnBothEngines(int* argc, char** argv, const std::string& name,
                                void (*run)(benchmark::State&, const ConnectionSpec&), int iterations);
