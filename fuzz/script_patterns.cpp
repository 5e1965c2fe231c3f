// Hands a subject, a pattern and a replacement (the input split at its
// first two zero bytes) to the string library's pattern functions as a
// play's script calls them, under a run's limits: each call answers, fails
// with a message, or is stopped by the run's budget, and never takes long.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "script/host/script_host.h"
#include "script/host/script_limits.h"

namespace {

constexpr char kCalls[] =
    "local s, p, r = ...\n"
    "string.find(s, p) string.find(s, p, 2, true) string.match(s, p, -3)\n"
    "for a in string.gmatch(s, p) do end\n"
    "string.gsub(s, p, r) string.gsub(s, p, {}) string.gsub(s, p, function(x) return x end, 3)\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opened in place: the state keeps the host's address.
  static vantor::ScriptHost* host = [] {
    auto* h = new vantor::ScriptHost;
    vantor::script_host_construct(h);
    vantor::script_host_open(h);
    return h;
  }();
  lua_State* L = host->state;
  const char* text = reinterpret_cast<const char*>(data);
  const char* end = text + size;
  const char* parts[3] = {text, text, text};
  size_t lengths[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const char* zero = static_cast<const char*>(std::memchr(text, 0, size_t(end - text)));
    const char* stop = i < 2 && zero != nullptr ? zero : end;
    parts[i] = text;
    lengths[i] = size_t(stop - text);
    text = stop < end ? stop + 1 : end;
  }
  if (luaL_loadbuffer(L, kCalls, sizeof kCalls - 1, "=patterns") != 0) __builtin_trap();
  for (int i = 0; i < 3; ++i) lua_pushlstring(L, parts[i], lengths[i]);
  {
    const vantor::ScriptRun run(L);
    (void)lua_pcall(L, 3, 0, 0);
  }
  lua_settop(L, 0);
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}
