#include "script/host/script_limits.h"

#include <algorithm>
#include <chrono>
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
// Into a buffer: the error that follows leaves by a long jump, past any
// destructor.
void function_of(lua_State* L, lua_Debug* ar, char* out, size_t size) {
  if (ar->name != nullptr) {
    std::snprintf(out, size, "function '%s'", ar->name);
  } else if (ar->what != nullptr && std::strcmp(ar->what, "main") == 0) {
    std::snprintf(out, size, "%s", sk::kMainChunkName);
  } else if (!global_name_of(L, ar, out, size)) {
    std::snprintf(out, size, "function at line %d", ar->linedefined);
  }
}

void push_ran_too_long(lua_State* L, lua_Debug* ar) {
  char who[160];
  function_of(L, ar, who, sizeof who);
  lua_pushfstring(L, "%s:%d: %s %s", ar->short_src, ar->currentline, who, sk::kRanTooLong);
}

bool past(const ScriptLimits* limits, uint64_t now) {
  return (limits->budget != 0 && limits->spent > limits->budget) || (limits->deadline != 0 && now > limits->deadline);
}

void count_hook(lua_State* L, lua_Debug* ar);

// From now on every instruction of the run fails: no pcall in the script
// can keep it going.
[[noreturn]] void stop(lua_State* L, lua_Debug* ar) {
  lua_sethook(L, count_hook, LUA_MASKCOUNT, 1);
  lua_getinfo(L, "nSl", ar);
  push_ran_too_long(L, ar);
  lua_error(L);
  std::abort();  // lua_error does not return
}

void count_hook(lua_State* L, lua_Debug* ar) {
  ScriptLimits* limits = script_limits_of(L);
  // Outside a run no protected call would take the error.
  if (limits == nullptr || limits->depth == 0) return;
  if (limits->exhausted == 0) {
    const int count = lua_gethookcount(L);
    limits->spent += uint64_t(count);
    limits->counted += uint64_t(count);
    if (limits->budget == 0 && limits->deadline == 0) return;
    const uint64_t now = limits->clock();
    const uint64_t took = now - limits->checked_at;
    limits->checked_at = now;
    if (!past(limits, now)) {
      // A slice that went quickly grows, a slow one shrinks: where single
      // instructions cost much (a C call over a large value) the clock is
      // looked at soon after each.
      int next = count;
      if (took < sk::kSliceQuick)
        next = std::min(count * 2, sk::kBudgetSlice);
      else if (took > sk::kSliceSlow)
        next = std::max(count / 2, 1);
      if (next != count) lua_sethook(L, count_hook, LUA_MASKCOUNT, next);
      return;
    }
    limits->exhausted = 1;
  }
  stop(L, ar);
}

}  // namespace

uint64_t script_steady_clock() {
  return uint64_t(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void* script_alloc(void* user, void* block, size_t old_size, size_t new_size) {
  auto* limits = static_cast<ScriptLimits*>(user);
  if (block == nullptr) old_size = 0;
  if (new_size == 0) {
    std::free(block);
    if (limits != nullptr) limits->used -= old_size;
    return nullptr;
  }
  if (limits != nullptr && limits->depth > 0 && limits->host_work == 0) {
    const bool grows = new_size > old_size;
    if (grows && limits->ceiling != 0 && limits->used - old_size + new_size > limits->ceiling) return nullptr;
    if (grows && limits->overdue != 0) return nullptr;
    // A run that allocates without end (its collector's work growing with
    // it) ends by its time, also inside one C call that never reaches the
    // next instruction.
    if (limits->deadline != 0 && ++limits->allocator_calls >= sk::kClockEveryAllocations) {
      limits->allocator_calls = 0;
      if (limits->clock() > limits->deadline) {
        limits->exhausted = 1;
        limits->overdue = 1;
        if (grows) return nullptr;
      }
    }
  }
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
  outer_deadline_ = limits_->deadline;
  outer_exhausted_ = limits_->exhausted;
  outer_overdue_ = limits_->overdue;
  outer_host_work_ = limits_->host_work;
  limits_->host_work = 0;
  limits_->spent = 0;
  limits_->exhausted = 0;
  limits_->overdue = 0;
  const uint64_t now = limits_->clock();
  limits_->checked_at = now;
  limits_->deadline = limits_->time_bound != 0 ? now + limits_->time_bound : 0;
  ++limits_->depth;
  if (limits_->budget != 0 || limits_->deadline != 0) lua_sethook(L, count_hook, LUA_MASKCOUNT, sk::kFirstSlice);
}

ScriptRun::~ScriptRun() {
  if (limits_ == nullptr) return;
  --limits_->depth;
  limits_->spent = outer_spent_;
  limits_->deadline = outer_deadline_;
  limits_->exhausted = outer_exhausted_;
  limits_->overdue = outer_overdue_;
  limits_->host_work = outer_host_work_;
}

ScriptHostWork::ScriptHostWork(lua_State* L) : limits_(script_limits_of(L)) {
  if (limits_ != nullptr) ++limits_->host_work;
}

ScriptHostWork::~ScriptHostWork() {
  if (limits_ != nullptr) --limits_->host_work;
}

void script_push_ran_too_long(lua_State* L, int level) {
  lua_Debug ar;
  // The first Lua function from the level on: a library call names the
  // script line that made it.
  for (; lua_getstack(L, level, &ar) != 0; ++level) {
    if (lua_getinfo(L, "nSl", &ar) != 0 && ar.currentline > 0) {
      push_ran_too_long(L, &ar);
      return;
    }
  }
  lua_pushstring(L, sk::kRanTooLong);
}

void script_run_charge(lua_State* L, uint64_t steps) {
  ScriptLimits* limits = script_limits_of(L);
  if (limits == nullptr || limits->depth == 0) return;
  limits->spent += steps;
  limits->counted += steps;
  if (limits->exhausted == 0) {
    if (limits->budget == 0 && limits->deadline == 0) return;
    if (!past(limits, limits->clock())) return;
    limits->exhausted = 1;
  }
  lua_sethook(L, count_hook, LUA_MASKCOUNT, 1);
  script_push_ran_too_long(L, 1);
  lua_error(L);
}

}  // namespace vantor
