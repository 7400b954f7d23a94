#pragma once
// The sample company for tests, made once per test program build and engine server and
// then copied: making it runs the till's code for every sample sale, while the copy is a
// statement per table on the database's own side. The first test that needs it makes it
// (under a lock, so tests running side by side make it once) into a cache beside the
// test program (SQLite) or into a schema of its own on the server (PostgreSQL).

#include <QString>

#include "platform/db/zoledb.h"

namespace testsupport {

// Fills the connected, empty company database with the sample company, exactly as
// LoadSampleCompany with the shipped folder would. False, with the reason, on failure.
bool LoadSampleCompanyFromCache(CZDataSource& company, QString* why);

}  // namespace testsupport
