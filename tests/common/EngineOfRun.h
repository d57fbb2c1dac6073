#pragma once

// Which engine this run of a test executable is for. One executable serves a test's run on
// SQLite files and its run on the private PostgreSQL server of the test run: the latter's
// registration (vta_add_qtest_run with the label `postgres`) sets VTA_TEST_ENGINE=postgres.
// Without it the executable runs on SQLite files; any other value ends it with the reason.

namespace vta::test {

bool runsOnPostgres();

// The engine of the run in a helper's own terms: Engine::Postgres or Engine::Sqlite.
template <typename Engine> Engine engineOfRun() {
    return runsOnPostgres() ? Engine::Postgres : Engine::Sqlite;
}

} // namespace vta::test
