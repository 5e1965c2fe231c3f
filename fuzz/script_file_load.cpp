// Hands arbitrary file contents to the script file runner's load, on a
// play's state as the host opens it: the chunk is compiled (or refused, or
// rejected with a message) and never run.
#include <cstddef>
#include <cstdint>

#include "script/host/script_files.h"
#include "script/host/script_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opened in place: the state keeps the host's address (its limits are
  // the allocator's data), so the host is never copied.
  static vantor::ScriptHost* host = [] {
    auto* h = new vantor::ScriptHost;
    vantor::script_host_construct(h);
    vantor::script_host_open(h);
    return h;
  }();
  lua_State* L = host->state;
  const int status = vantor::script_chunk_load(L, reinterpret_cast<const char*>(data), size, "=fuzz");
  // A chunk or a message, and nothing else.
  if (lua_gettop(L) != 1) __builtin_trap();
  if (status == 0 ? !lua_isfunction(L, -1) : !lua_isstring(L, -1)) __builtin_trap();
  if (size > 0 && data[0] == 0x1B && status != LUA_ERRSYNTAX) __builtin_trap();
  lua_settop(L, 0);
  // A whole cycle, not a step: an input must leave as many blocks as it
  // found, or libFuzzer takes the garbage for a leak and scans the whole
  // heap after nearly every input.
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}
