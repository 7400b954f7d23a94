#pragma once
// The sample company for tests, made once per test program build and engine server and
// then copied whole into each test's database: making it runs the till's code for every
// sample sale, while a copy is the database's files.

#include "support/testdb.h"

namespace testsupport {

// A database holding the sample company exactly as LoadSampleCompany with the shipped
// folder makes it, for Scratch::connect.
const testdb::Content& SampleCompanyContent();

}  // namespace testsupport
