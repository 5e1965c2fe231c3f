// The title's start-up table: the owners' initialisers in the one order the
// title's globals are set up in, walked on the main thread before game_main;
// their exit thunks run after game_main returns, last registered first.
#pragma once

#include <cstdint>
#include <span>

namespace vantor {

using Initialiser = void (*)();

// An entry holding neither 0 nor this is run; both mark an empty entry.
inline Initialiser empty_initialiser() { return reinterpret_cast<Initialiser>(intptr_t(-1)); }

struct InitialiserEntry {
  const char* owner;
  Initialiser run;
};

// Runs every non-empty entry, first to last.
void initialisers_run(std::span<const InitialiserEntry> table);

// The title's table, in start-up order.
std::span<const InitialiserEntry> title_initialiser_table();

// Start-up: walks the title's table. Exit: runs the exit-thunk table.
void title_globals_start();
void title_globals_exit();

}  // namespace vantor
