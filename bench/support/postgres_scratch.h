#pragma once
// A schema of its own on the PostgreSQL server that the POS_TEST_PG_* variables name, for
// the benchmarks' tables, dropped when it goes.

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
    ConnectionSpec m_spec;
};
