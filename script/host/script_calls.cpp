/*
 * Turns a signature text and a variadic list into Lua stack pushes, a call, and reads of the
 * results back through output pointers. On a script thread the function must lie on the stack top
 * before the signature call; the path and reference forms put it there and pass their arguments
 * on. The direct form runs a global under lua_pcall and leaves the state's stack as high as it
 * was. A result of the wrong type ends the reading on a thread, while the direct form leaves that
 * output alone and reads on.
 */
#include "script/host/script_calls.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "script/constants.h"
#include "script/host/script_host.h"
#include "script/host/script_limits.h"
#include "script/host/script_threads.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// Counts the letters after '>': "ib>f" gives 1, and a null signature or one without '>' gives 0.
int result_count(const char* signature) {
  if (signature == nullptr) return 0;
  const char* arrow = std::strchr(signature, '>');
  return arrow == nullptr ? 0 : int(std::strlen(arrow + 1));
}

// A letter without a value type here, 't' included, gives false and leaves the type unset, so
// callers skip it.
bool required_type(char letter, int* type) {
  switch (letter) {
    case 'b': *type = LUA_TBOOLEAN; return true;
    case 'd': case 'f': case 'i': case 'u': *type = LUA_TNUMBER; return true;
    case 's': *type = LUA_TSTRING; return true;
    default: return false;
  }
}

// The pushes of a thread call; false on a refused letter or a 't' whose
// global is not a table.
bool push_thread_arguments(lua_State* t, const char** cursor, va_list args, int* pushed) {
  const char* p = *cursor;
  for (; *p != '\0' && *p != '>'; ++p) {
    // A full stack refuses the call (raising here would be outside any protected call).
    if (!lua_checkstack(t, 1)) return false;
    switch (*p) {
      // A bool or float in a variadic list arrives promoted to int or double, so those are the
      // types to read.
      case 'b': lua_pushboolean(t, va_arg(args, int) != 0); break;
      case 'f': lua_pushnumber(t, va_arg(args, double)); break;
      case 'i': lua_pushinteger(t, va_arg(args, int)); break;
      case 's': lua_pushstring(t, va_arg(args, const char*)); break;
      case 't':
        // A metamethod on the globals runs under the limits, protected.
        script_get_field_protected(t, LUA_GLOBALSINDEX, va_arg(args, const char*));
        if (lua_type(t, -1) != LUA_TTABLE) return false;
        break;
      default: return false;
    }
    ++*pushed;
  }
  *cursor = p;
  // The cursor moves only on success, to the '>' or the closing zero. After a refusal part of the
  // arguments may still be on the stack, and the caller clears them.
  return true;
}

// Truncates toward zero, clamped to the range; NaN gives the lowest value.
template <typename T>
T clamp_number(double v) {
  if (std::isnan(v)) return std::numeric_limits<T>::min();
  // For int64_t the maximum rounds up to 2^63 as a double. With > instead of >=, a value of
  // exactly 2^63 would reach the cast, which is undefined for it.
  if (v >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (v <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return T(v);
}

}  // namespace

bool script_thread_call_signature(ScriptThread* thread, const char* signature, va_list args) {
  lua_State* t = thread != nullptr ? thread->thread : nullptr;
  if (t == nullptr) return false;
  const ScriptHostWork work(t);
  const char* p = signature != nullptr ? signature : "";
  int pushed = 0;
  if (!push_thread_arguments(t, &p, args, &pushed)) {
    // Drops the function along with the arguments pushed so far; the thread is finished because it
    // will not be resumed.
    lua_settop(t, 0);
    script_thread_finish(thread);
    return false;
  }
  const int n = result_count(signature);
  script_thread_resume(thread, pushed);
  const char* r = (*p == '>') ? p + 1 : p;
  bool ok = true;
  // The first result lies deepest: for ">if" the i is read at -2 and the f at -1.
  int index = -n;
  for (; *r != '\0'; ++r, ++index) {
    int type = 0;
    if (!required_type(*r, &type) || *r == 'd' || *r == 'u') continue;
    // With ">if" and a single value on the stack, the i wants index -2 while the top is 1, so the
    // call answers false instead of reading below the bottom. The type must match exactly: the
    // text "5" is no number here. Outputs written before the mismatch keep their new values.
    if (lua_gettop(t) < -index || lua_type(t, index) != type) {
      ok = false;
      break;
    }
    switch (*r) {
      case 'b': *va_arg(args, bool*) = lua_toboolean(t, index) != 0; break;
      case 'f': *va_arg(args, float*) = float(lua_tonumber(t, index)); break;
      case 'i': *va_arg(args, int*) = int(lua_tointeger(t, index)); break;
      case 's': *va_arg(args, const char**) = lua_tolstring(t, index, nullptr); break;
    }
  }
  lua_settop(t, 0);
  return ok;
}

bool script_thread_call_path(ScriptThread* thread, const char* path, uint8_t call_anything, const char* signature,
                             va_list args) {
  lua_State* t = thread != nullptr ? thread->thread : nullptr;
  if (t == nullptr) return false;
  const std::string text = path != nullptr ? path : "";
  size_t start = 0;
  // For "a.b.c" the first lookup takes "a" from the globals, then the loop takes "b" and "c". A
  // path without a separator skips the loop.
  size_t end = text.find(sk::kPathSeparator);
  // A script's metamethods on the way run under the limits, protected.
  script_get_field_protected(t, LUA_GLOBALSINDEX, text.substr(0, end).c_str());
  // A missing first piece runs nothing, whatever the flag; only a clear flag empties the stack.
  if (lua_isnil(t, -1)) {
    if (!call_anything) lua_settop(t, 0);
    script_thread_finish(thread);
    return false;
  }
  while (end != std::string::npos) {
    start = end + 1;
    end = text.find(sk::kPathSeparator, start);
    const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A piece under something that is not a table stops the walk.
    if (!lua_istable(t, -1)) {
      // The nil stands for the function, so the check after the loop refuses it unless
      // call_anything is set.
      lua_pushnil(t);
      break;
    }
    script_get_field_protected(t, -1, piece.c_str());
  }
  if (!lua_isfunction(t, -1) && !call_anything) {
    lua_settop(t, 0);
    script_thread_finish(thread);
    return false;
  }
  // Only the function goes to the resume; the tables walked through stay below it.
  return script_thread_call_signature(thread, signature, args);
}

int script_host_start_path(ScriptHost* host, const char* path, uint8_t call_anything, const char* signature, ...) {
  ScriptThread* thread = script_host_acquire_thread(host, path);
  if (thread == nullptr) return 1;
  va_list args;
  va_start(args, signature);
  (void)script_thread_call_path(thread, path, call_anything, signature, args);
  va_end(args);
  return 1;
}

bool script_thread_call_ref(ScriptThread* thread, int32_t reference, uint8_t call_anything, const char* signature,
                            ...) {
  lua_State* t = thread != nullptr ? thread->thread : nullptr;
  if (t == nullptr) return false;
  // A raw read runs no metamethod, so it needs no protected lookup. LUA_NOREF reads as nil and is
  // refused when the flag is clear.
  lua_rawgeti(t, LUA_REGISTRYINDEX, reference);
  if (!lua_isfunction(t, -1) && !call_anything) {
    lua_settop(t, 0);
    script_thread_finish(thread);
    return false;
  }
  va_list args;
  va_start(args, signature);
  const bool ok = script_thread_call_signature(thread, signature, args);
  va_end(args);
  return ok;
}

void script_call_signature(lua_State* state, const char* name, const char* signature, ...) {
  if (state == nullptr || name == nullptr || name[0] == '\0') return;
  const ScriptHostWork work(state);
  // A metamethod on the globals runs under the limits too.
  script_get_field_protected(state, LUA_GLOBALSINDEX, name);
  if (!lua_isfunction(state, -1)) {
    lua_settop(state, -2);
    return;
  }
  va_list args;
  va_start(args, signature);
  const char* p = signature != nullptr ? signature : "";
  int pushed = 0;
  for (; *p != '\0' && *p != '>'; ++p) {
    switch (*p) {
      case 'b': lua_pushboolean(state, va_arg(args, int) != 0); break;
      case 'd': case 'f': lua_pushnumber(state, va_arg(args, double)); break;
      case 'i': lua_pushnumber(state, double(va_arg(args, int))); break;
      // A double holds each 32-bit unsigned value exactly, so 4294967295 does not turn negative.
      case 'u': lua_pushnumber(state, double(va_arg(args, unsigned int))); break;
      case 's': lua_pushstring(state, va_arg(args, const char*)); break;
      default: continue;  // not an argument letter here: skipped, not counted
    }
    ++pushed;
  }
  const int n = result_count(signature);
  int status;
  {
    // The inner block ends the run once the call returns, before the results are read.
    const ScriptRun run(state);
    status = lua_pcall(state, pushed, n, 0);
  }
  if (status != 0) {
    // A failed lua_pcall leaves one error value in place of the function and arguments; popping it
    // restores the stack, and no output is written.
    lua_settop(state, -2);
    va_end(args);
    return;
  }
  const char* r = (*p == '>') ? p + 1 : p;
  for (int index = -n; *r != '\0'; ++r, ++index) {
    int type = 0;
    if (!required_type(*r, &type)) continue;
    // The output pointer is taken from the list even on a mismatch, so later letters still get
    // their own.
    const bool match = lua_type(state, index) == type;
    switch (*r) {
      case 'b': { bool* o = va_arg(args, bool*); if (match) *o = lua_toboolean(state, index) != 0; break; }
      case 'd': { double* o = va_arg(args, double*); if (match) *o = lua_tonumber(state, index); break; }
      case 'f': { float* o = va_arg(args, float*); if (match) *o = float(lua_tonumber(state, index)); break; }
      case 'i': { int* o = va_arg(args, int*); if (match) *o = clamp_number<int32_t>(lua_tonumber(state, index)); break; }
      case 'u': {
        unsigned* o = va_arg(args, unsigned*);
        // Unlike 'i', which clamps, this keeps the low 32 bits: -1 gives 4294967295 and 4294967297
        // gives 1.
        if (match) *o = unsigned(uint64_t(clamp_number<int64_t>(lua_tonumber(state, index))));
        break;
      }
      case 's': { const char** o = va_arg(args, const char**); if (match) *o = lua_tolstring(state, index, nullptr); break; }
    }
  }
  va_end(args);
  // Pops the n results; with n of 0 this is lua_settop(-1), which changes nothing.
  lua_settop(state, -n - 1);
}

}  // namespace vantor
