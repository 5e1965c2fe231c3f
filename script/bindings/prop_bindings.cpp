#include "script/bindings/prop_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/host/script_tables.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;
using Game = ScriptGameServices;

namespace {

// A number argument when it is one (a numeric string too), else the default.
float number_or(lua_State* L, int index, float fallback) {
  return lua_isnumber(L, index) ? script_to_float(L, index) : fallback;
}
int32_t integer_or(lua_State* L, int index, int32_t fallback) {
  return lua_isnumber(L, index) ? script_to_int32(L, index) : fallback;
}
// The low 32 bits of the argument truncated to 64 bits (saturating), else the default.
int32_t low_word_or(lua_State* L, int index, int32_t fallback) {
  return lua_isnumber(L, index) ? int32_t(uint32_t(uint64_t(script_truncate_64(lua_tonumber(L, index))))) : fallback;
}

// The id to the script after the game call.
template <typename Call>
int id_result(lua_State* L, Call&& call) {
  int32_t id = -1;
  const int raised = binding_game_call(L, [&](Game& g) { id = call(g); });
  if (raised) return raised;
  script_push_int32(L, id);
  return 1;
}

// (id, x, y, z): every argument must be a number; the vector is (x, y, z)
// times the factor with the fixed fourth component.
template <typename Call>
int vector_setter(lua_State* L, const char* message, float factor, float w, Call&& call) {
  if (!numbers_at(L, 1, 4)) return luaL_error(L, message);
  const int32_t id = script_to_int32(L, 1);
  const Vec4 v{script_to_float(L, 2) * factor, script_to_float(L, 3) * factor, script_to_float(L, 4) * factor, w};
  return binding_game_call(L, [&](Game& g) { call(g, id, &v); });
}

int prop_vector(lua_State* L, const char* message, PropVector which) {
  const bool angles = which == PropVector::Rotation || which == PropVector::AttachRotation;
  return vector_setter(L, message, angles ? sk::kAngleFactor : 1.0f, angles ? 0.0f : 1.0f,
                       [&](Game& g, int32_t id, const Vec4* v) { g.prop_set_vector(id, which, v); });
}

int prop_mode(lua_State* L, int32_t mode) {
  if (!numbers_at(L, 1, 1)) return luaL_error(L, sk::kPropMode);
  const int32_t id = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) { g.prop_set_mode(id, mode); });
}

int view_vector(lua_State* L, const char* message, ViewVector which) {
  const bool angles = which == ViewVector::Angles1 || which == ViewVector::Angles2;
  return vector_setter(L, message, angles ? sk::kAngleFactor : 1.0f, angles ? 0.0f : 1.0f,
                       [&](Game& g, int32_t id, const Vec4* v) { g.view_object_set_vector(id, which, v); });
}

int view_state(lua_State* L, int32_t state) {
  if (!numbers_at(L, 1, 1)) return luaL_error(L, sk::kViewState);
  const int32_t id = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) { g.view_object_set_state(id, state); });
}

}  // namespace

// (name, effect scale, three words, variant, size x, y, z, ratio numerator).
int bind_prop_create(lua_State* L) {
  if (!lua_isstring(L, 1)) return luaL_error(L, sk::kPropCreateName);
  PropRequest r;
  r.name = lua_tostring(L, 1);
  if (!r.name) {
    script_push_int32(L, -1);
    return 1;
  }
  r.effect_scale = number_or(L, 2, 1.0f);
  for (int i = 0; i < 3; ++i) r.words[i] = integer_or(L, 3 + i, 0);
  r.variant = binding_is_bool(L, 6) ? binding_bool(L, 6) : 0;
  if (r.variant) {
    for (int i = 0; i < 3; ++i) r.sizes[i] = number_or(L, 7 + i, 1.0f);
    r.ratio_numerator = number_or(L, 10, 0.0f);
  }
  return id_result(L, [&](Game& g) { return g.prop_create(r); });
}

int bind_prop_set_position(lua_State* L) { return prop_vector(L, sk::kPropPosition, PropVector::Position); }
int bind_prop_set_attach_position(lua_State* L) {
  return prop_vector(L, sk::kPropAttachPosition, PropVector::AttachPosition);
}
int bind_prop_set_scale(lua_State* L) { return prop_vector(L, sk::kPropScale, PropVector::Scale); }
int bind_prop_set_rotation(lua_State* L) { return prop_vector(L, sk::kPropRotation, PropVector::Rotation); }
int bind_prop_set_attach_rotation(lua_State* L) {
  return prop_vector(L, sk::kPropAttachRotation, PropVector::AttachRotation);
}

// (prop id, scripted entity id).
int bind_prop_face_entity(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, sk::kPropFace);
  const int32_t id = script_to_int32(L, 1);
  const int32_t entity = script_to_int32(L, 2);
  return binding_game_call(L, [&](Game& g) { g.prop_face_entity(id, entity); });
}

int bind_prop_attach(lua_State* L) {
  if (!numbers_at(L, 1, 2)) return luaL_error(L, sk::kPropAttach);
  const int32_t id = script_to_int32(L, 1);
  const int32_t entity = script_to_int32(L, 2);
  return binding_game_call(L, [&](Game& g) { g.prop_attach(id, entity); });
}

int bind_prop_show(lua_State* L) { return prop_mode(L, 0); }
int bind_prop_blink(lua_State* L) { return prop_mode(L, 1); }
int bind_prop_hide(lua_State* L) { return prop_mode(L, 2); }

// (id, on, delay): on is the argument's truth, the delay 0.0 when absent.
int bind_prop_light(lua_State* L) {
  if (!numbers_at(L, 1, 1)) return luaL_error(L, sk::kPropLight);
  const int32_t id = script_to_int32(L, 1);
  const uint8_t on = binding_bool(L, 2);
  const float delay = number_or(L, 3, 0.0f);
  return binding_game_call(L, [&](Game& g) { g.prop_set_lit(id, on, delay); });
}

int bind_prop_delete(lua_State* L) {
  if (!numbers_at(L, 1, 1)) return luaL_error(L, sk::kPropDelete);
  const int32_t id = script_to_int32(L, 1);
  return binding_game_call(L, [&](Game& g) { g.prop_delete(id); });
}

// (name, number, three integers, override, three numbers, fourth).
int bind_create_view_object(lua_State* L) {
  if (!lua_isstring(L, 1)) return luaL_error(L, sk::kViewCreateName);
  ViewRequest r;
  r.name = lua_tostring(L, 1);
  r.number = number_or(L, 2, 1.0f);
  for (int i = 0; i < 3; ++i) r.words[i] = low_word_or(L, 3 + i, 0);
  r.override_values = binding_is_bool(L, 6) ? binding_bool(L, 6) : 0;
  if (r.override_values) {
    for (int i = 0; i < 3; ++i) r.values[i] = number_or(L, 7 + i, 1.0f);
    r.fourth = number_or(L, 10, 0.0f);
  }
  return id_result(L, [&](Game& g) { return g.view_object_create(r); });
}

int bind_set_view_point_1(lua_State* L) { return view_vector(L, sk::kViewPoint1, ViewVector::Point1); }
int bind_set_view_point_2(lua_State* L) { return view_vector(L, sk::kViewPoint2, ViewVector::Point2); }
int bind_set_view_point_3(lua_State* L) { return view_vector(L, sk::kViewPoint3, ViewVector::Point3); }
int bind_set_view_angles_1(lua_State* L) { return view_vector(L, sk::kViewAngles1, ViewVector::Angles1); }
int bind_set_view_angles_2(lua_State* L) { return view_vector(L, sk::kViewAngles2, ViewVector::Angles2); }
int bind_set_view_state_0(lua_State* L) { return view_state(L, 0); }
int bind_set_view_state_1(lua_State* L) { return view_state(L, 1); }
int bind_set_view_state_2(lua_State* L) { return view_state(L, 2); }

// (id, on, duration): on must be a boolean, the duration 0.0 when absent.
int bind_show_view_object(lua_State* L) {
  if (!lua_isnumber(L, 1) || !binding_is_bool(L, 2)) return luaL_error(L, sk::kViewShow);
  const int32_t id = script_to_int32(L, 1);
  const uint8_t on = binding_bool(L, 2);
  const float duration = number_or(L, 3, 0.0f);
  return binding_game_call(L, [&](Game& g) { g.view_object_show(id, on, duration); });
}

}  // namespace vantor
