#include "script/host/script_limits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "script/constants.h"
#include "script/host/script_host.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// The global whose value is the running function into the buffer; false
// when none holds it.
bool global_name_of(lua_State* L, lua_Debug* ar, char* out, size_t size) {
  if (lua_getinfo(L, "f", ar) == 0) return false;
  const int function = lua_gettop(L);
  bool found = false;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_rawequal(L, -1, function)) {
      std::snprintf(out, size, "function '%s'", lua_tostring(L, -2));
      found = true;
      break;
    }
    lua_settop(L, -2);
  }
  lua_settop(L, function - 1);
  return found;
}

// "function 'name'", the main chunk, or the line the function starts at.
// Into a buffer: the error that follows leaves the hook by a long jump, past
// any destructor.
void function_of(lua_State* L, lua_Debug* ar, char* out, size_t size) {
  if (ar->name != nullptr) {
    std::snprintf(out, size, "function '%s'", ar->name);
  } else if (ar->what != nullptr && std::strcmp(ar->what, "main") == 0) {
    std::snprintf(out, size, "%s", sk::kMainChunkName);
  } else if (!global_name_of(L, ar, out, size)) {
    std::snprintf(out, size, "function at line %d", ar->linedefined);
  }
}

void count_hook(lua_State* L, lua_Debug* ar) {
  ScriptLimits* limits = script_limits_of(L);
  // Outside a run no protected call would take the error.
  if (limits == nullptr || limits->depth == 0 || limits->budget == 0) return;
  if (limits->exhausted == 0) {
    // A thread an earlier run stopped still fails every instruction.
    if (lua_gethookcount(L) != sk::kBudgetSlice) {
      lua_sethook(L, count_hook, LUA_MASKCOUNT, sk::kBudgetSlice);
      return;
    }
    limits->spent += uint64_t(sk::kBudgetSlice);
    if (limits->spent <= limits->budget) return;
    limits->exhausted = 1;
  }
  // From now on every instruction of the run fails: no pcall in the script
  // can keep it going.
  lua_sethook(L, count_hook, LUA_MASKCOUNT, 1);
  lua_getinfo(L, "nSl", ar);
  char who[160];
  function_of(L, ar, who, sizeof who);
  lua_pushfstring(L, "%s:%d: %s %s", ar->short_src, ar->currentline, who, sk::kRanTooLong);
  lua_error(L);
}

}  // namespace

void* script_alloc(void* user, void* block, size_t old_size, size_t new_size) {
  auto* limits = static_cast<ScriptLimits*>(user);
  if (block == nullptr) old_size = 0;
  if (new_size == 0) {
    std::free(block);
    if (limits != nullptr) limits->used -= old_size;
    return nullptr;
  }
  if (limits != nullptr && limits->ceiling != 0 && limits->depth > 0 && new_size > old_size &&
      limits->used - old_size + new_size > limits->ceiling)
    return nullptr;
  void* moved = std::realloc(block, new_size);
  if (moved != nullptr && limits != nullptr) limits->used = limits->used - old_size + new_size;
  return moved;
}

ScriptLimits* script_limits_of(lua_State* L) {
  void* user = nullptr;
  if (L == nullptr || lua_getallocf(L, &user) != script_alloc) return nullptr;
  return static_cast<ScriptLimits*>(user);
}

ScriptRun::ScriptRun(lua_State* L) : limits_(script_limits_of(L)) {
  if (limits_ == nullptr) return;
  outer_spent_ = limits_->spent;
  outer_exhausted_ = limits_->exhausted;
  limits_->spent = 0;
  limits_->exhausted = 0;
  ++limits_->depth;
  if (limits_->budget != 0) lua_sethook(L, count_hook, LUA_MASKCOUNT, sk::kBudgetSlice);
}

ScriptRun::~ScriptRun() {
  if (limits_ == nullptr) return;
  --limits_->depth;
  limits_->spent = outer_spent_;
  limits_->exhausted = outer_exhausted_;
}

}  // namespace vantor
