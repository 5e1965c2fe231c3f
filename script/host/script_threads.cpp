/*
 * Runs scripts as Lua coroutines over reusable records. A record comes from script_pool_acquire,
 * gets its function from one of the start operations, and script_thread_resume then turns a yield,
 * return or error into a run state. script_pool_step resumes the due threads within a time budget
 * and puts the others off to the next step. A finished thread stays on the active list until
 * script_pool_collect, which does nothing during a step so that the walk's positions hold. A pool
 * needs construct and then init before it gives out threads, and clear before destroy.
 */
#include "script/host/script_threads.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "script/constants.h"
#include "script/host/script_errors.h"
#include "script/host/script_files.h"
#include "script/host/script_host.h"
#include "script/host/script_limits.h"
#include "script/script_number.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// The registry still holds this thread under its reference. A script with
// the debug library can reach the registry; a thread it unhooked there may
// already be collected, so it is never resumed again.
bool thread_alive(const ScriptThread* r) {
  if (r->thread == nullptr || r->main == nullptr) return false;
  lua_rawgeti(r->main, LUA_REGISTRYINDEX, r->reference);
  const bool alive = lua_tothread(r->main, -1) == r->thread;
  lua_settop(r->main, -2);
  return alive;
}

// The thread would be resumed by this step.
bool due(const ScriptThread* r, float step) {
  if (r->hold != 0) return false;
  // The same float expression as in script_thread_step, so the budget check and the resume agree.
  // The test is strict: a sleep of 0.5 with a step of 0.5 leaves 0.0 and wakes one step later,
  // while a sleep of 0.0 wakes at the next step of positive length.
  if (r->run_state == kThreadSleeping) return float(r->sleep_time - step) < 0.0f;
  if (r->run_state == kThreadWaiting) return r->waiting_for_reply == 0;
  return false;
}

bool active_in(const ScriptThreadPool* pool, const ScriptThread* r) {
  return std::find(pool->active.begin(), pool->active.end(), r) != pool->active.end();
}

// Ends a thread that kept taking more than the step's budget, as the count
// hook ends a run past its own: logged with its place and function.
void end_ran_too_long(ScriptThread* r) {
  const ScriptHostWork work(r->main);
  if (thread_alive(r)) {
    lua_State* t = r->thread;
    script_push_ran_too_long(t, 0);
    ScriptHost* host = script_host_of(r->main);
    script_error_report(t, LUA_ERRRUN, -1, nullptr, r->name.c_str(), host);
    if (r->watched != 0 && host != nullptr) host->play_failed = 1;
  }
  r->run_state = kThreadFinished;
}

// One step's walk: its clock, where it started and what it visited.
struct StepWalk {
  ScriptThreadPool* pool;
  float step;
  ScriptClock clock;
  uint64_t start;
  uint32_t serial;
  int resumed = 0;

  void visit(ScriptThread* r) {
    // A deferred thread is also on the active list; the serial keeps the second pass from stepping
    // it twice.
    if (r->visited == serial) return;
    r->visited = serial;
    if (!due(r, step)) {
      // Here an unbroken run of steps not due clears the count of costly resumes; becoming due
      // starts the rest count again, even if the thread is then deferred.
      if (r->over_budget != 0 && ++r->rested >= script_constants::kOverBudgetRestSteps) r->over_budget = 0;
      script_thread_step(r, step);  // a sleep counts down; nothing runs
      return;
    }
    r->rested = 0;
    constexpr uint64_t budget = script_constants::kStepScriptBudget;
    const uint64_t began = clock();
    const uint64_t spent = began - start;
    // The first comparison keeps budget - spent from wrapping below zero. With a budget of 10 and
    // 7 spent, a last cost of 4 is put off and one of 3 runs. Without resumed > 0 a thread whose
    // last cost exceeds the whole budget would be put off for ever.
    if (resumed > 0 && (spent >= budget || r->last_cost > budget - spent)) {
      pool->deferred.push_back(r);  // reserved: never reallocates
      return;
    }
    ++resumed;
    script_thread_step(r, step);
    const uint64_t took = clock() - began;
    r->last_cost = took;
    if (took <= budget) {
      r->over_budget = 0;
    } else if (++r->over_budget >= script_constants::kOverBudgetResumes && r->run_state != kThreadFinished) {
      end_ran_too_long(r);
    }
  }
};

void release(ScriptThreadPool* pool, size_t position) {
  ScriptThread* r = pool->active[position];
  // Must come before the reset, which overwrites the reference. Once unreferenced the Lua thread
  // may be collected, so the reset also drops the pointer to it.
  luaL_unref(pool->state, LUA_REGISTRYINDEX, r->reference);
  script_thread_reset(r);
  pool->free_list.push_back(r);  // reserved: never reallocates
  pool->active.erase(pool->active.begin() + std::ptrdiff_t(position));
  // A reply that comes later has nobody to reach.
  for (auto it = pool->wait_map.begin(); it != pool->wait_map.end();) {
    if (it->second == r)
      it = pool->wait_map.erase(it);
    else
      ++it;
  }
}

}  // namespace

ScriptThreadPool* script_pool_construct(ScriptThreadPool* pool, lua_State* state) {
  pool->state = state;
  pool->open = 0;
  pool->active.clear();
  pool->free_list.clear();
  pool->created = 0;
  pool->wait_map.clear();
  return pool;
}

bool script_pool_init(ScriptThreadPool* pool) {
  try {
    pool->free_list.reserve(kScriptThreadCount);
    pool->active.reserve(kScriptThreadCount);
    pool->deferred.reserve(kScriptThreadCount);
  } catch (const std::bad_alloc&) {
    return false;
  }
  pool->created = 0;
  // Slots are nulled, not deleted, so records made earlier must have gone through
  // script_pool_clear.
  std::fill(std::begin(pool->records), std::end(pool->records), nullptr);
  pool->open = 1;
  return true;
}

// Deletes active and free records alike through their slots. It makes no Lua call and gives no
// registry reference back; script_pool_release_all does that and has to come first where the state
// lives on.
void script_pool_clear(ScriptThreadPool* pool) {
  for (ScriptThread*& r : pool->records) {
    delete r;
    r = nullptr;
  }
  pool->active.clear();
  pool->free_list.clear();
  pool->deferred.clear();
  pool->wait_map.clear();
  pool->last_acquired = nullptr;
  pool->open = 0;
}

void script_pool_destroy(ScriptThreadPool* pool) {
  pool->wait_map.clear();
  std::vector<ScriptThread*>().swap(pool->active);
  std::vector<ScriptThread*>().swap(pool->free_list);
  std::vector<ScriptThread*>().swap(pool->deferred);
}

// Reuses a released record before making a new one, so null for want of room means that 128
// threads are active. Either way the record gets a new Lua thread and keeps its slot's index.
ScriptThread* script_pool_acquire(ScriptThreadPool* pool, const char* name) {
  if (pool == nullptr || pool->open == 0) return nullptr;
  ScriptThread* r;
  if (pool->free_list.empty()) {
    if (pool->created >= kScriptThreadCount) return nullptr;
    r = new (std::nothrow) ScriptThread;
    if (r == nullptr) return nullptr;
    r->index = pool->created;
    script_thread_attach(r, pool->state);
    pool->records[r->index] = r;
    ++pool->created;
  } else {
    r = pool->free_list.back();
    pool->free_list.pop_back();
    script_thread_attach(r, pool->state);
  }
  script_thread_set_name(r, name);
  pool->active.push_back(r);
  pool->last_acquired = r;
  return r;
}

void script_pool_release_all(ScriptThreadPool* pool) {
  while (!pool->active.empty()) release(pool, 0);
  pool->deferred.clear();
}

void script_pool_step(ScriptThreadPool* pool, float step) {
  const ScriptLimits* limits = script_limits_of(pool->state);
  StepWalk walk{pool, step, limits != nullptr ? limits->clock : script_steady_clock, 0, ++pool->step_serial};
  walk.start = walk.clock();
  pool->stepping = 1;
  // What the last step had no time for goes first; a record released since
  // (or taken again) is walked in its place in the list.
  ScriptThread* waited[kScriptThreadCount];
  // Copied out because the walk refills the deferred list. Two passes put timed threads first and
  // keep the found order within each group.
  size_t count = 0;
  for (int timed = 1; timed >= 0; --timed)
    for (ScriptThread* r : pool->deferred)
      if (r->timed == timed && count < kScriptThreadCount) waited[count++] = r;
  pool->deferred.clear();
  for (size_t i = 0; i < count; ++i)
    if (active_in(pool, waited[i])) walk.visit(waited[i]);
  // The end is read afresh: threads started during the step run in it too.
  for (size_t i = 0; i < pool->active.size(); ++i) walk.visit(pool->active[i]);
  pool->stepping = 0;
  pool->step_time = walk.clock() - walk.start;
  script_pool_collect(pool);
}

void script_pool_collect(ScriptThreadPool* pool) {
  if (pool->stepping != 0) return;
  for (size_t i = 0; i < pool->active.size();) {
    if (pool->active[i]->run_state == kThreadFinished)
      release(pool, i);
    else
      ++i;
  }
}

ScriptThread* script_pool_find_by_state(ScriptThreadPool* pool, lua_State* state) {
  for (ScriptThread* r : pool->active)
    if (r->thread == state) return r;
  return nullptr;
}

void script_pool_map_set(ScriptThreadPool* pool, ScriptThread* thread, uint32_t key) {
  try {
    pool->wait_map[key] = thread;
  } catch (const std::bad_alloc&) {
    // Nobody can reply then; the thread stays waiting until it is released.
  }
}

ScriptThread* script_pool_map_get(ScriptThreadPool* pool, uint32_t key) {
  const auto it = pool->wait_map.find(key);
  return it == pool->wait_map.end() ? nullptr : it->second;
}

void script_pool_map_erase(ScriptThreadPool* pool, uint32_t key) { pool->wait_map.erase(key); }

ScriptThread* script_host_acquire_thread(ScriptHost* host, const char* name) {
  return host != nullptr ? script_pool_acquire(host->pool, name) : nullptr;
}

void script_host_release_threads(ScriptHost* host) {
  if (host != nullptr && host->pool != nullptr) script_pool_release_all(host->pool);
}

void script_host_step_threads(ScriptHost* host, float step) {
  if (host != nullptr && host->pool != nullptr) script_pool_step(host->pool, step);
}

ScriptThread* script_host_thread_by_index(ScriptHost* host, int32_t index) {
  if (host == nullptr || host->pool == nullptr || index < 0 || uint32_t(index) >= kScriptThreadCount)
    return nullptr;
  // Null for a slot not used yet. A released record is still returned, with a null thread until it
  // is acquired again.
  return host->pool->records[index];
}

void script_host_wait_key(ScriptHost* host, uint32_t key, lua_State* state) {
  if (host == nullptr || host->pool == nullptr) return;
  ScriptThread* r = script_pool_find_by_state(host->pool, state);
  // A state that no active thread has still gets the key, mapped to null, so a reply to it is
  // dropped. For a found thread the flag, not the run state, holds it back: due refuses it until
  // script_host_reply_text clears the flag.
  script_pool_map_set(host->pool, r, key);
  if (r != nullptr) {
    r->waiting_for_reply = 1;
    r->run_state = kThreadWaiting;
    r->timed = 1;
  }
}

void script_host_reply_text(ScriptHost* host, uint32_t key, const char* text) {
  if (host == nullptr || host->pool == nullptr) return;
  const ScriptHostWork work(host->state);
  ScriptThread* r = script_pool_map_get(host->pool, key);
  // Erased before the checks, so a key takes one reply and a repeated one finds nothing.
  script_pool_map_erase(host->pool, key);
  if (r == nullptr || !thread_alive(r)) return;
  // Stays on the thread's stack until the next step resumes it with all its values, so the script
  // gets the text as a result of its yield. A null text arrives as nil.
  lua_pushstring(r->thread, text);
  r->waiting_for_reply = 0;
}

void script_host_dump_stack(ScriptHost* host) {
  if (host != nullptr && host->state != nullptr) script_stack_dump(host->state);
}

void script_thread_attach(ScriptThread* r, lua_State* main) {
  const ScriptHostWork work(main);
  r->thread = lua_newthread(main);
  r->reference = luaL_ref(main, LUA_REGISTRYINDEX);
  r->main = main;
  r->run_state = kThreadNew;
  r->hold = 0;
}

// The index, name and main state stay: the index names the slot for the record's whole life. A
// reference of -1 is one that luaL_unref ignores.
void script_thread_reset(ScriptThread* r) {
  r->thread = nullptr;
  r->reference = -1;
  r->run_state = kThreadNew;
  r->hold = 0;
  r->waiting_for_reply = 0;
  r->watched = 0;
  r->last_cost = 0;
  r->over_budget = 0;
  r->rested = 0;
  r->timed = 0;
}

void script_thread_set_name(ScriptThread* r, const char* name) {
  try {
    r->name = name != nullptr ? name : "";
  } catch (const std::bad_alloc&) {
    r->name.clear();
  }
}

void script_thread_resume(ScriptThread* r, int count) {
  if (!thread_alive(r)) {
    r->run_state = kThreadFinished;
    return;
  }
  if (r->run_state == kThreadNew || r->run_state == kThreadSleeping || r->run_state == kThreadWaiting)
    r->run_state = kThreadRunning;
  lua_State* t = r->thread;
  int status;
  {
    const ScriptRun run(t);
    status = lua_resume(t, count);
  }
  if (status == 0) {
    r->run_state = kThreadFinished;  // the results stay on the thread's stack
  } else if (status == LUA_YIELD) {
    // A yield that does not begin with a number leaves the run state alone: Waiting if
    // script_host_wait_key set it during the run, otherwise Running, which no step resumes.
    if (lua_isnumber(t, 1)) {
      const int32_t command = script_to_int32(t, 1);
      if (command == sk::kWaitCommandSleep) {
        // A sleep of NaN seconds would never end: it is one of none.
        r->sleep_time = script_to_settled_float(t, 2);
        r->run_state = kThreadSleeping;
        // A sleep of zero or less is a plain yield to the next step and goes behind timed threads
        // when deferred.
        r->timed = r->sleep_time > 0.0f ? 1 : 0;
      } else if (command == sk::kWaitCommandWait) {
        r->wait_value = script_to_int32(t, 2);
        r->run_state = kThreadWaiting;
        r->timed = r->waiting_for_reply;
      } else {
        // An unknown command ends the thread, so it cannot stay active with nothing to wake it.
        r->run_state = kThreadFinished;
      }
      // The command and its value go; a yield of the command alone leaves
      // only one value to drop.
      lua_settop(t, lua_gettop(t) >= 2 ? -3 : 0);
    }
  } else {
    script_stack_dump(t);
    // The thread keeps its stack: the failing function's place is on it.
    const ScriptHostWork work(t);
    ScriptHost* host = script_host_of(r->main);
    script_error_report(t, status, 0, nullptr, r->name.c_str(), host);
    if (r->watched != 0 && host != nullptr) host->play_failed = 1;
    r->run_state = kThreadFinished;  // the message stays on the thread's stack
  }
}

void script_thread_step(ScriptThread* r, float step) {
  if (r->hold != 0) return;
  if (r->run_state == kThreadSleeping) {
    r->sleep_time = float(r->sleep_time - step);
    if (r->sleep_time < 0.0f) script_thread_resume(r, 0);
  } else if (r->run_state == kThreadWaiting) {
    if (r->waiting_for_reply == 0) {
      if (!thread_alive(r)) {
        r->run_state = kThreadFinished;
        return;
      }
      script_thread_resume(r, lua_gettop(r->thread));
    }
  }
}

void script_thread_set_waiting(ScriptThread* r, uint8_t flag) { r->waiting_for_reply = flag; }
void script_thread_finish(ScriptThread* r) { r->run_state = kThreadFinished; }

void script_thread_dump_stack(ScriptThread* r) {
  if (r->thread != nullptr) script_stack_dump(r->thread);
}

void script_thread_start_global(ScriptThread* r, const char* name) {
  if (!thread_alive(r)) return;
  script_get_field_protected(r->thread, LUA_GLOBALSINDEX, name);
  // A missing global leaves the record as it was, still active and not finished, so a step does
  // not collect it. A value that is not callable is resumed all the same and ends in the error
  // branch.
  if (lua_type(r->thread, -1) == LUA_TNIL) {
    lua_settop(r->thread, -2);
    return;
  }
  script_thread_resume(r, 0);
}

// False means nothing ran and the stack is back at its old height. True says only that the
// function was started; it may already have failed.
bool script_thread_start_field(ScriptThread* r, const char* table, const char* field) {
  if (!thread_alive(r)) return false;
  lua_State* t = r->thread;
  const int top = lua_gettop(t);
  script_get_field_protected(t, LUA_GLOBALSINDEX, table);
  if (lua_type(t, -1) != LUA_TTABLE) {
    lua_settop(t, top);
    return false;
  }
  script_get_field_protected(t, -1, field);
  if (lua_type(t, -1) != LUA_TFUNCTION) {
    lua_settop(t, top);
    return false;
  }
  script_thread_resume(r, 0);
  return true;
}

void script_thread_start_ref(ScriptThread* r, int32_t reference) {
  if (!thread_alive(r)) return;
  lua_rawgeti(r->thread, LUA_REGISTRYINDEX, reference);
  script_thread_resume(r, 0);
}

void script_thread_start_text(ScriptThread* r, const char* text) {
  if (!thread_alive(r)) return;
  const ScriptHostWork work(r->thread);
  lua_State* t = r->thread;
  if (text == nullptr) text = "";
  // Precompiled chunks are refused: the message takes the function's place, and resuming a string
  // fails in script_thread_resume, which ends the thread. Text that does not compile goes the same
  // way, as luaL_loadbuffer leaves its error message on the stack.
  if (text[0] == sk::kBinaryChunkSignature)
    lua_pushstring(t, sk::kBinaryTextMessage);  // the start then fails
  else
    (void)luaL_loadbuffer(t, text, std::strlen(text), sk::kTextChunkName);
  script_thread_resume(r, 0);
}

void script_thread_start_moved(ScriptThread* r, lua_State* source) {
  if (!thread_alive(r)) return;
  const ScriptHostWork work(r->thread);
  const int n = lua_gettop(source);
  // Nothing to run, or more values than the thread's stack can take.
  if (n < 1 || !lua_checkstack(r->thread, n)) {
    r->run_state = kThreadFinished;
    return;
  }
  // Function first, then its arguments: 3 values are the function and 2 arguments, hence n - 1
  // below. The source ends up empty and must belong to the same Lua state as the thread.
  lua_xmove(source, r->thread, n);
  script_thread_resume(r, n - 1);
}

bool script_thread_run_file(ScriptThread* r, const char* path) {
  if (!thread_alive(r)) return false;
  const bool ok = script_file_run(r->thread, path) == 0;
  if (ok) script_thread_resume(r, 0);
  return ok;
}

}  // namespace vantor
