/*
 * Calls methods on Lua tables that the host holds by registry reference, and keeps a context's
 * list of such tables as listeners. A single call takes a thread from the host, puts the function
 * and its arguments on that thread's stack and resumes it with the argument count. The list calls
 * walk the listeners in order and go through those same single calls. A listed table stays
 * reachable for Lua through its registry slot until the reference is released.
 */
#include "script/host/script_host.h"

namespace vantor {

namespace {

// Acquires a thread and pushes the table's method and the table (as self);
// null when nothing can be called (the thread is finished then).
ScriptThread* method_thread(ScriptHost* host, const char* name, int32_t reference) {
  if (host == nullptr || host->state == nullptr) return nullptr;
  ScriptThread* t = script_host_acquire_thread(host, name);
  if (t == nullptr) return nullptr;
  lua_State* L = t->thread;
  // This can happen while another script runs, and no protected call covers this thread yet, so
  // the pushes must not fail on the memory ceiling. The guard ends at the return, before the
  // caller resumes the thread.
  const ScriptHostWork work(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_settop(L, -2);
    script_thread_finish(t);
    return nullptr;
  }
  lua_pushstring(L, name);
  lua_rawget(L, -2);
  if (lua_type(L, -1) != LUA_TFUNCTION) {
    // Drops two values, the non-function and the table, and finishes the thread because no resume
    // will follow.
    lua_settop(L, -3);
    script_thread_finish(t);
    return nullptr;
  }
  // The stack goes from table, function to table, function, table and then to function, table: the
  // order a resume needs.
  lua_pushvalue(L, -2);
  lua_remove(L, -3);
  return t;
}

template <typename Call>
bool list_call(ScriptContext* c, const char* name, Call call) {
  if (c == nullptr) return false;
  bool called = false;
  // Size and storage are read again for every listener: a method may add one.
  for (size_t i = 0; i < c->listeners.size(); ++i) {
    // A copy, since a listener added during the call can move the vector's storage.
    const ScriptRef ref = c->listeners[i];
    if (script_ref_has_function(ref, name)) {
      // The single call's own result is not looked at: one listener that has the method is enough
      // for true.
      call(ref);
      called = true;
    }
  }
  return called;
}

}  // namespace

bool script_object_has_function(ScriptHost* host, const char* name, int32_t reference) {
  if (host == nullptr || host->state == nullptr) return false;
  lua_State* L = host->state;
  const ScriptHostWork work(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_settop(L, -2);
    return false;
  }
  lua_pushstring(L, name);
  // A raw lookup, as in method_thread: a method reached only through a metatable's __index does
  // not count.
  lua_rawget(L, -2);
  const bool found = lua_type(L, -1) == LUA_TFUNCTION;
  lua_settop(L, -3);
  return found;
}

bool script_object_call_with(ScriptHost* host, const char* name, int32_t reference, int32_t argument) {
  ScriptThread* t = method_thread(host, name, reference);
  if (t == nullptr) return false;
  lua_State* L = t->thread;
  // The function stays; the table pushed as self gives way to the argument.
  lua_settop(L, -2);
  lua_rawgeti(L, LUA_REGISTRYINDEX, argument);
  if (lua_type(L, -1) != LUA_TTABLE) {
    // Drops the rejected argument and the function below it.
    lua_settop(L, -3);
    script_thread_finish(t);
    return false;
  }
  script_thread_resume(t, 1);
  return true;
}

bool script_object_call(ScriptHost* host, const char* name, int32_t reference) {
  ScriptThread* t = method_thread(host, name, reference);
  if (t == nullptr) return false;
  // True means the method was started; how the resume ended is not reported.
  script_thread_resume(t, 1);
  return true;
}

bool script_object_call_int(ScriptHost* host, const char* name, int32_t reference, int32_t a) {
  ScriptThread* t = method_thread(host, name, reference);
  if (t == nullptr) return false;
  lua_pushnumber(t->thread, lua_Number(a));
  // The count includes self: the table and a make 2.
  script_thread_resume(t, 2);
  return true;
}

bool script_object_call_int2(ScriptHost* host, const char* name, int32_t reference, int32_t a, int32_t b) {
  ScriptThread* t = method_thread(host, name, reference);
  if (t == nullptr) return false;
  lua_pushnumber(t->thread, lua_Number(a));
  lua_pushnumber(t->thread, lua_Number(b));
  script_thread_resume(t, 3);
  return true;
}

bool script_object_call_int_float(ScriptHost* host, const char* name, int32_t reference, int32_t a, double b) {
  ScriptThread* t = method_thread(host, name, reference);
  if (t == nullptr) return false;
  lua_pushnumber(t->thread, lua_Number(a));
  lua_pushnumber(t->thread, b);
  script_thread_resume(t, 3);
  return true;
}

bool script_ref_has_function(const ScriptRef& ref, const char* name) {
  return script_object_has_function(ref.host, name, ref.reference);
}
bool script_ref_call(const ScriptRef& ref, const char* name) { return script_object_call(ref.host, name, ref.reference); }
bool script_ref_call_int(const ScriptRef& ref, const char* name, int32_t a) {
  return script_object_call_int(ref.host, name, ref.reference, a);
}
bool script_ref_call_int2(const ScriptRef& ref, const char* name, int32_t a, int32_t b) {
  return script_object_call_int2(ref.host, name, ref.reference, a, b);
}

void script_ref_release(const ScriptRef& ref) {
  // Once unreferenced, the slot number may be handed out again for another value, so no copy of
  // the reference may be used afterwards.
  if (ref.host != nullptr && ref.host->state != nullptr) luaL_unref(ref.host->state, LUA_REGISTRYINDEX, ref.reference);
}

bool script_list_call(ScriptContext* c, const char* name) {
  return list_call(c, name, [name](const ScriptRef& r) { script_ref_call(r, name); });
}

bool script_list_call_number(ScriptContext* c, const char* name, int32_t a) {
  return list_call(c, name, [name, a](const ScriptRef& r) { script_ref_call_int(r, name, a); });
}

bool script_list_call_number2(ScriptContext* c, const char* name, int32_t a, int32_t b) {
  return list_call(c, name, [name, a, b](const ScriptRef& r) { script_ref_call_int2(r, name, a, b); });
}

bool script_list_add(ScriptContext* c, const ScriptRef& ref) {
  // A reference listed twice would get each list call twice.
  for (const ScriptRef& r : c->listeners)
    if (r == ref) return false;
  try {
    c->listeners.push_back(ref);
  } catch (...) {
    // Running out of memory leaves the list as it was and answers false, just as a duplicate does.
    return false;
  }
  return true;
}

bool script_list_remove(ScriptContext* c, const ScriptRef& ref) {
  for (auto it = c->listeners.begin(); it != c->listeners.end(); ++it) {
    if (*it == ref) {
      // Only the list entry goes. The registry reference is still held, and releasing it is left
      // to the caller.
      c->listeners.erase(it);
      return true;
    }
  }
  return false;
}

int script_list_release_all(ScriptContext* c) {
  // The references are released before the clear, which forgets their numbers.
  for (const ScriptRef& r : c->listeners) script_ref_release(r);
  c->listeners.clear();
  return 1;
}

}  // namespace vantor
