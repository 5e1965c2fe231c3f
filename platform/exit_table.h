// The title's table of exit thunks: the objects set up at start-up (and the
// function-local statics, at their first use) append the thunk that releases
// them; after main returns the table is walked from its end towards its begin.
#pragma once

#include <cstddef>

namespace vantor {

using ExitThunk = void (*)();

// Appends the thunk; 0, or -1 when the table cannot grow. Callers drop the
// result: a thunk that could not be registered is not run and its object
// stays unreleased.
int exit_thunk_register(ExitThunk thunk, const char* name);

// Runs every registered thunk, last registered first. Each entry is cleared
// before its thunk runs; a thunk that registers another gets it run next.
void exit_thunks_run();

// Thunks registered and not yet run.
size_t exit_thunks_pending();

// While set, each thunk is logged by name as it runs.
void exit_thunk_logging_set(bool on);
bool exit_thunk_logging();

// For tests: the table cannot grow past this many entries (0: no limit).
void exit_table_limit_set_for_testing(size_t limit);

}  // namespace vantor
