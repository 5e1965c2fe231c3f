#include "script/host/script_errors.h"

#include <cctype>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "script/constants.h"
#include "script/host/script_host.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// The first Lua function at or above the level: its short source and line.
bool lua_place(lua_State* L, int level, std::string* name, int* line) {
  if (level < 0) return false;
  lua_Debug ar;
  for (; lua_getstack(L, level, &ar) != 0; ++level) {
    if (lua_getinfo(L, "Sl", &ar) == 0 || ar.currentline <= 0) continue;
    *name = ar.short_src;
    *line = ar.currentline;
    return true;
  }
  return false;
}

// Splits "name:line: message"; false when the text does not start so.
bool split_place(const std::string& text, ScriptErrorText* out) {
  for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon + 1)) {
    size_t end = colon + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == colon + 1 || end + 1 >= text.size() || text[end] != ':' || text[end + 1] != ' ') continue;
    if (colon == 0) return false;
    out->script = text.substr(0, colon);
    out->line = std::atoi(text.c_str() + colon + 1);
    out->message = text.substr(end + 2);
    return true;
  }
  return false;
}

std::string value_text(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
    size_t size = 0;
    const char* s = lua_tolstring(L, index, &size);
    return std::string(s, size);
  }
  return std::string(sk::kErrorObjectPrefix) + luaL_typename(L, index) + sk::kErrorObjectSuffix;
}

const char* kind_of(int status) {
  switch (status) {
    case LUA_ERRSYNTAX: return sk::kErrorKindLoad;
    case LUA_ERRMEM: return sk::kErrorKindMemory;
    case LUA_ERRERR: return sk::kErrorKindHandler;
    default: return sk::kErrorKindRun;
  }
}

// A message too long to read on one log line keeps its start and its end:
// the place it was raised at and what the error was.
std::string readable(const std::string& message) {
  if (message.size() <= sk::kLoggedMessageLimit) return message;
  const size_t cut = sizeof(sk::kLoggedMessageCut) - 1;
  const size_t tail = sk::kLoggedMessageLimit - sk::kLoggedMessageHead - cut;
  return message.substr(0, sk::kLoggedMessageHead) + sk::kLoggedMessageCut + message.substr(message.size() - tail);
}

}  // namespace

ScriptErrorText script_error_text(lua_State* L, int index, int level, const char* fallback_name) {
  ScriptErrorText out;
  const std::string text = value_text(L, index);
  if (split_place(text, &out)) return out;
  out.message = text;
  if (!lua_place(L, level, &out.script, &out.line) && fallback_name != nullptr) out.script = fallback_name;
  return out;
}

void script_error_report(lua_State* L, int status, int level, const char* fallback_name, const char* thread,
                         ScriptHost* host) {
  const ScriptHostWork work(L);
  const ScriptErrorText e = script_error_text(L, -1, level, fallback_name);
  std::string line = "script ";
  line += e.script.empty() ? sk::kErrorUnnamedScript : e.script;
  if (e.line > 0) line += " line " + std::to_string(e.line);
  line += ": ";
  line += kind_of(status);
  line += " error: " + readable(e.message);
  if (thread != nullptr && thread[0] != '\0') line += std::string(" (thread ") + thread + ")";
  // A failure that repeats (a listener failing every step) is told once.
  if (host != nullptr && !host->reported_errors.insert(line).second) return;
  spdlog::error("{}", line);
}

int script_error_handler(lua_State* L) {
  ScriptErrorText e;
  if (split_place(value_text(L, 1), &e)) return 1;
  std::string name;
  int line = 0;
  // Level 0 is this handler, 1 the function that raised the error.
  if (!lua_place(L, 1, &name, &line)) return 1;
  const std::string text = name + ":" + std::to_string(line) + ": " + value_text(L, 1);
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

}  // namespace vantor
