/*
 * Reads script arguments from fixed stack slots into locals, then hands them to the game in a
 * lambda run by binding_game_call. A nonzero return from that call goes straight back to Lua as
 * the binding's own return, so a result is pushed only after a zero.
 */
#include "script/bindings/spawn_pattern_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

namespace {
// A number in the slot is converted to a string in place, and other non-strings give null. Lua
// owns the text, which lives while its value stays on the stack.
const char* name_arg(lua_State* L, int index) { return lua_tolstring(L, index, nullptr); }
}  // namespace

int bind_load_spawn_pattern(lua_State* L) {
  const char* name = name_arg(L, 1);
  return binding_game_call(L, [&](ScriptGameServices& g) { g.spawn_pattern_load(name); });
}

int bind_count_spawn_pattern(lua_State* L) {
  const char* name = name_arg(L, 1);
  int32_t count = 0;
  const int raised = binding_game_call(L, [&](ScriptGameServices& g) { count = g.spawn_pattern_count(name); });
  if (raised) return raised;
  script_push_int32(L, count);
  return 1;
}

// (kind, name, x, y, z, spacing, heading, count); nothing at all is read
// past a kind of the limit or more.
int bind_spawn_kind_with_pattern(lua_State* L) {
  const int32_t kind = script_to_int32(L, 1);
  // Kind 51 goes on; 52 returns no results and raises no error.
  if (kind >= sk::kPatternKindLimit) return 0;
  const char* name = name_arg(L, 2);
  const Vec4 point = script_to_vec4(L, 3);
  const float spacing = script_to_float(L, 6);
  const float heading = script_to_float(L, 7);
  const int32_t count = script_to_int32(L, 8);
  return binding_game_call(L, [&](ScriptGameServices& g) {
    g.script_spawn_kind(kind, &point, name, spacing, heading, count);
    g.sound_trigger(sk::kPatternSpawnSound);
  });
}

// (name, x, y, z, spacing, u, v, w).
int bind_spawn_from_pattern(lua_State* L) {
  const char* name = name_arg(L, 1);
  const Vec4 point = script_to_vec4(L, 2);
  const float spacing = script_to_float(L, 5);
  Vec4 direction = script_to_vec4(L, 6);
  // The direction starts at slot 6, and its w is fixed at 1 whatever the reader left there.
  direction.w = 1.0f;
  return binding_game_call(L, [&](ScriptGameServices& g) {
    g.script_spawn_from_pattern(&point, name, spacing, &direction);
  });
}

}  // namespace vantor
