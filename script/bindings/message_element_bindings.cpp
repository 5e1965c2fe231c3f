/*
 * Shows texts from scripts through one helper, which checks the arguments, reads them and makes
 * the game call. The bindings differ in their error text and in the service call they pass as a
 * lambda.
 */
#include "script/bindings/message_element_bindings.h"

#include "script/bindings/binding_support.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// A number passes as its text.
bool text_and_time(lua_State* L, const char** text, float* time) {
  if (!lua_isstring(L, 1) || !lua_isnumber(L, 2)) return false;
  *text = lua_tolstring(L, 1, nullptr);
  *time = script_to_float(L, 2);
  return true;
}

// The text pointer belongs to Lua and holds during the call because argument 1 stays on the stack.
// Code that keeps the text longer needs its own copy.
template <typename Show>
int show(lua_State* L, const char* message, Show&& call) {
  const char* text = nullptr;
  float time = 0.0f;
  if (!text_and_time(L, &text, &time)) return luaL_error(L, message);
  return binding_game_call(L, [&](ScriptGameServices& g) { call(g, text, time); });
}

}  // namespace

int bind_show_message_counted(lua_State* L) {
  return show(L, sk::kShowMessageCounted,
              [](ScriptGameServices& g, const char* text, float time) { g.message_element_show_counted(text, time, 0); });
}

int bind_show_message(lua_State* L) {
  return show(L, sk::kShowMessage,
              [](ScriptGameServices& g, const char* text, float time) { g.message_element_show(text, time, 1, 1); });
}

// Makes the same service call as bind_show_message, with both trailing flags 0 instead of 1.
int bind_show_message_plain(lua_State* L) {
  return show(L, sk::kShowMessagePlain,
              [](ScriptGameServices& g, const char* text, float time) { g.message_element_show(text, time, 0, 0); });
}

int bind_update_message_elements(lua_State* L) {
  return binding_game_call(L, [](ScriptGameServices& g) { g.element_registry_visit_all(); });
}

}  // namespace vantor
