// What the table fuzz targets share: the program schema made once, with the
// log quiet and their record types registered, and a fresh arena over it for
// each input.
#pragma once

#include <spdlog/spdlog.h>

#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"

namespace vantor::fuzz {

// False when the schema cannot be made.
template <class RegisterTypes>
bool program_schema_ready(RegisterTypes register_types) {
  static const bool ready = [&] {
    spdlog::set_level(spdlog::level::off);
    register_types();
    return program_schema_acquire() != 0;
  }();
  return ready;
}

// The new arena is the current one.
inline DataArena* program_arena_start() {
  static int context = 0;
  DataArena* arena = data_arena_create(program_schema_get(), 64, &context);
  data_arena_set(arena);
  return arena;
}

}  // namespace vantor::fuzz
