#include "script/bindings/spawn_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;
using Game = ScriptGameServices;

namespace {

bool kind_ok(int32_t kind) { return kind < sk::kKindLimit; }

}  // namespace

int bind_spawn_entity_placed(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_error(L, "spawn_placed: the kind must be a number");
  const int32_t kind = script_to_int32(L, 1);
  if (!kind_ok(kind)) return 0;
  return binding_game_call(L, [&](Game& g) { g.spawn_clear_standard(kind); });
}

int bind_spawn_entity_placed_alt(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_error(L, "spawn_placed_alt: the kind must be a number");
  const int32_t kind = script_to_int32(L, 1);
  if (!kind_ok(kind)) return 0;
  return binding_game_call(L, [&](Game& g) { g.spawn_clear_countdown(kind); });
}

int bind_spawn_entity_at(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_error(L, "spawn_at: the kind must be a number");
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 p = script_to_vec4(L, 2);
  if (!kind_ok(kind)) return 0;
  return binding_game_call(L, [&](Game& g) { g.create_entity(kind, &p, 0.0f); });
}

int bind_spawn_entity_at_corners(lua_State* L) {
  if (!lua_isnumber(L, 1)) return luaL_error(L, "spawn_at_corners: the kind must be a number");
  const int32_t kind = script_to_int32(L, 1);
  if (!kind_ok(kind)) return 0;
  return binding_game_call(L, [&](Game& g) { g.spawn_at_all_anchors(kind); });
}

int bind_spawn_entity_at_corner(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "spawn_at_corner: the kind and the corner must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t corner = script_to_int32(L, 2);
  if (!kind_ok(kind) || corner >= sk::kCornerLimit) return 0;
  return binding_game_call(L, [&](Game& g) { g.spawn_at_anchor(kind, corner); });
}

int bind_spawn_ring_around_target(lua_State* L) {
  if (!numbers_at(L, 1, 3))
    return luaL_error(L, "spawn_ring_around_target: the kind, the count and the radius must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  const float radius = script_to_float(L, 3);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_around_target");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_around_target(kind, count, radius); });
}

int bind_spawn_edge_row(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "spawn_edge_row: the kind and the side must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t side = script_to_int32(L, 2);
  if (!kind_ok(kind)) return 0;
  return binding_game_call(L, [&](Game& g) { g.spawn_entity_edge_line(kind, side); });
}

int bind_spawn_entity_line(lua_State* L) {
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 a = script_to_vec4(L, 2);
  const Vec4 b = script_to_vec4(L, 5);
  const int32_t count = script_to_int32(L, 8);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_line");
  return binding_game_call(L, [&](Game& g) { g.spawn_entity_line(kind, &a, &b, count); });
}

int bind_spawn_entity_line_facing(lua_State* L) {
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 a = script_to_vec4(L, 2);
  const Vec4 b = script_to_vec4(L, 5);
  const int32_t count = script_to_int32(L, 8);
  const float heading = script_to_float(L, 9) * sk::kAngleFactor;
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_line_facing");
  return binding_game_call(L, [&](Game& g) { g.spawn_entity_line_with_heading(kind, &a, &b, count, heading); });
}

int bind_spawn_ring_centre(lua_State* L) {
  if (!lua_isnumber(L, 1) || !binding_is_bool(L, 2))
    return luaL_error(L, "spawn_ring_centre: the kind must be a number and the side a boolean");
  const int32_t kind = script_to_int32(L, 1);
  const uint8_t side = binding_bool(L, 2);
  const int32_t count = script_to_int32(L, 3);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_centre");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_on_axis(kind, side, count); });
}

int bind_spawn_ring_upright(lua_State* L) {
  if (!lua_isnumber(L, 1) || !binding_is_bool(L, 2))
    return luaL_error(L, "spawn_ring_upright: the kind must be a number and the mirror a boolean");
  const int32_t kind = script_to_int32(L, 1);
  const uint8_t mirrored = binding_bool(L, 2);
  const int32_t count = script_to_int32(L, 3);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_upright");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_upright(kind, mirrored, count); });
}

int bind_spawn_ring_origin(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "spawn_ring_origin: the kind and the count must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_origin");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_flat(kind, count); });
}

int bind_spawn_ring_inclined(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "spawn_ring_inclined: the kind and the tilt must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const float tilt = script_to_float(L, 2) * sk::kAngleFactor;
  const int32_t count = script_to_int32(L, 3);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_inclined");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_tilted(kind, tilt, count); });
}

int bind_spawn_ring_rotated(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "spawn_ring_rotated: the kind and the angle must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const float polar = script_to_float(L, 2) * sk::kAngleFactor;
  const int32_t count = script_to_int32(L, 3);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_rotated");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_on_sphere(kind, polar, count); });
}

int bind_spawn_ring_at_depth(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, "spawn_ring_at_depth: the kind and the count must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  const float depth = script_to_float(L, 3);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_at_depth");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_at_depth(kind, count, depth); });
}

int bind_spawn_ring_at_depth_turned(lua_State* L) {
  if (!numbers_at(L, 1, 2))
    return luaL_error(L, "spawn_ring_at_depth_turned: the kind and the count must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t count = script_to_int32(L, 2);
  const float depth = script_to_float(L, 3);
  const float heading = script_to_float(L, 4) * sk::kAngleFactor;
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_at_depth_turned");
  return binding_game_call(L, [&](Game& g) { g.spawn_ring_at_depth_facing(kind, count, depth, heading); });
}

int bind_spawn_edge_row_facing(lua_State* L) {
  if (!numbers_at(L, 1, 2) || !binding_is_bool(L, 3))
    return luaL_error(L, "spawn_edge_row_facing: the kind and the side must be numbers and the facing a boolean");
  const int32_t kind = script_to_int32(L, 1);
  const int32_t side = script_to_int32(L, 2);
  const uint8_t mirrored = binding_bool(L, 3);
  if (!kind_ok(kind)) return 0;
  return binding_game_call(L, [&](Game& g) { g.spawn_edge_line(kind, side, mirrored); });
}

int bind_spawn_entity_scatter(lua_State* L) {
  if (!numbers_at(L, 1, 6))
    return luaL_error(L, "spawn_scatter: the kind, the centre, the spread and the count must be numbers");
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 centre = script_to_vec4(L, 2);
  const float spread = script_to_float(L, 5);
  const int32_t count = script_to_int32(L, 6);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_scatter");
  return binding_game_call(L, [&](Game& g) { g.spawn_scatter(kind, &centre, spread, count); });
}

int bind_spawn_cluster(lua_State* L) {
  if (!numbers_at(L, 1, 6))
    return luaL_error(L, "spawn_cluster: the selector, the centre, the spread and the count must be numbers");
  const int32_t selector = script_to_int32(L, 1);
  const Vec4 centre = script_to_vec4(L, 2);
  const float spread = script_to_float(L, 5);
  const int32_t count = script_to_int32(L, 6);
  const Vec4 direction = script_to_vec4(L, 7);
  if (!kind_ok(selector)) return 0;  // the cluster's kind is its own
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_cluster");
  return binding_game_call(L, [&](Game& g) { g.spawn_type_54_cluster(&centre, &direction, count, spread); });
}

int bind_spawn_scatter_at_object(lua_State* L) {
  if (!numbers_at(L, 1, 4))
    return luaL_error(L, "spawn_scatter_at_object: the object, the kind, the spread and the count must be numbers");
  const int32_t kind = script_to_int32(L, 2);
  const float spread = script_to_float(L, 3);
  const int32_t count = script_to_int32(L, 4);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_scatter_at_object");
  const int32_t id = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) {
    Vec4 at;
    if (g.scripted_entity_position(id, &at)) g.spawn_scatter(kind, &at, spread, count);
  });
}

int bind_spawn_ring_at_object(lua_State* L) {
  const int32_t kind = script_to_int32(L, 2);
  const float radius = script_to_float(L, 3);
  const int32_t count = script_to_int32(L, 4);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_at_object");
  const int32_t id = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) {
    Vec4 at;
    if (g.scripted_entity_position(id, &at)) g.spawn_entity_ring(kind, &at, count, radius);
  });
}

int bind_spawn_ring_at_origin(lua_State* L) {
  const int32_t kind = script_to_int32(L, 1);
  const float radius = script_to_float(L, 2);
  const int32_t count = script_to_int32(L, 3);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_at_origin");
  const Vec4 origin{};
  return binding_game_call(L, [&](Game& g) { g.spawn_entity_ring(kind, &origin, count, radius); });
}

int bind_spawn_ring_at(lua_State* L) {
  const int32_t kind = script_to_int32(L, 1);
  const Vec4 centre = script_to_vec4(L, 2);
  const float radius = script_to_float(L, 5);
  const int32_t count = script_to_int32(L, 6);
  if (!kind_ok(kind)) return 0;
  if (count > sk::kSpawnCountLimit) return binding_count_refused(L, "spawn_ring_at");
  return binding_game_call(L, [&](Game& g) { g.spawn_entity_ring(kind, &centre, count, radius); });
}

int bind_get_far_corner(lua_State* L) {
  Vec4 corner;
  if (binding_game_call(L, [&](Game& g) { g.choose_anchor_near_target(&corner); }) != 0) return 0;
  lua_pushnumber(L, corner.x);
  lua_pushnumber(L, corner.y);
  lua_pushnumber(L, corner.z);
  return 3;
}

}  // namespace vantor
