#pragma once
// The sample company for tests, made once per test program build and engine server and
// then copied whole into each test's database: making it runs the till's code for every
// sample sale, while a copy is the database's files.

#include "support/testdb.h"

namespace testsupport {

// A database holding the sample company exactly as LoadSampleCompany with the shipped
// folder makes it, for Scratch::connect.
const testdb::Content& SampleCompanyContent();

// The sample company with its stock requests worked off by the stock job, as a shop's
// first drain leaves it: for tests of what follows, which need not wait for that drain.
const testdb::Content& DrainedSampleCompanyContent();

}  // namespace testsupport
