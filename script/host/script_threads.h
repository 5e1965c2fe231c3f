// The pool of script threads: up to 128 Lua threads of the host's state,
// each kept alive by a registry reference, their run states, the step that
// wakes sleeping and waiting threads, the resume that reads what a thread
// yielded, the wait map through which a reply reaches a waiting thread, and
// the operations that start a function on a thread. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <lua.hpp>

namespace vantor {

struct ScriptHost;

inline constexpr uint32_t kScriptThreadCount = 128;

enum ScriptRunState : int32_t {
  kThreadNew = 0,
  kThreadRunning = 1,
  kThreadSleeping = 2,
  kThreadWaiting = 3,
  kThreadFinished = 4,
};

struct ScriptThread {
  uint32_t index = 0;  // fixed for the record's life; scripts name threads by it
  int32_t reference = -1;
  lua_State* thread = nullptr;
  std::string name;
  int32_t run_state = kThreadNew;
  uint8_t hold = 0;
  float sleep_time = 0.0f;
  int32_t wait_value = 0;
  uint8_t waiting_for_reply = 0;
  // The play's main function runs on it: its failure fails the play.
  uint8_t watched = 0;
  // The step's bookkeeping: the last step that visited the thread, how long
  // its last resume by a step took on the host's clock, its resumes running
  // that took more than the step's whole budget and the steps it rested
  // since, and whether its last yield waits for a time or a reply (not just
  // the next step).
  uint32_t visited = 0;
  uint64_t last_cost = 0;
  int32_t over_budget = 0;
  int32_t rested = 0;  // steps running the step found it not due
  uint8_t timed = 0;
  // The pool's state, whose registry keeps the thread.
  lua_State* main = nullptr;
};

struct ScriptThreadPool {
  lua_State* state = nullptr;
  uint8_t open = 0;
  std::vector<ScriptThread*> active;
  std::vector<ScriptThread*> free_list;
  ScriptThread* records[kScriptThreadCount] = {};
  uint32_t created = 0;
  uint8_t stepping = 0;
  ScriptThread* last_acquired = nullptr;
  std::map<uint32_t, ScriptThread*> wait_map;
  // The step's count, the threads due that the last step had no budget
  // left for (in the order it found them), and the last step's script time
  // on the host's clock.
  uint32_t step_serial = 0;
  std::vector<ScriptThread*> deferred;
  uint64_t step_time = 0;
};

ScriptThreadPool* script_pool_construct(ScriptThreadPool* pool, lua_State* state);
// Reserves both lists for every record; false when that storage cannot be had.
bool script_pool_init(ScriptThreadPool* pool);
void script_pool_clear(ScriptThreadPool* pool);
void script_pool_destroy(ScriptThreadPool* pool);
ScriptThread* script_pool_acquire(ScriptThreadPool* pool, const char* name);
void script_pool_release_all(ScriptThreadPool* pool);
// Steps every thread of the active list front to back, those the last step
// deferred first (the ones waiting for a time or a reply before those that
// only yielded). A thread due for a resume whose last resume would no
// longer fit the step's budget beside what the step's threads spent waits,
// untouched, for the next step (the step's first resume always runs); one
// whose resume takes more than the whole budget in several of its resumes
// running is ended as a script that ran too long.
void script_pool_step(ScriptThreadPool* pool, float step);
void script_pool_collect(ScriptThreadPool* pool);
ScriptThread* script_pool_find_by_state(ScriptThreadPool* pool, lua_State* state);
void script_pool_map_set(ScriptThreadPool* pool, ScriptThread* thread, uint32_t key);
ScriptThread* script_pool_map_get(ScriptThreadPool* pool, uint32_t key);
void script_pool_map_erase(ScriptThreadPool* pool, uint32_t key);

// The host's forms; each does nothing (or answers null) without a pool.
ScriptThread* script_host_acquire_thread(ScriptHost* host, const char* name);
void script_host_release_threads(ScriptHost* host);
void script_host_step_threads(ScriptHost* host, float step);
ScriptThread* script_host_thread_by_index(ScriptHost* host, int32_t index);
void script_host_wait_key(ScriptHost* host, uint32_t key, lua_State* state);
void script_host_reply_text(ScriptHost* host, uint32_t key, const char* text);
void script_host_dump_stack(ScriptHost* host);

void script_thread_attach(ScriptThread* thread, lua_State* main);
void script_thread_reset(ScriptThread* thread);
void script_thread_set_name(ScriptThread* thread, const char* name);
void script_thread_resume(ScriptThread* thread, int count);
void script_thread_step(ScriptThread* thread, float step);
void script_thread_set_waiting(ScriptThread* thread, uint8_t flag);
void script_thread_finish(ScriptThread* thread);
void script_thread_dump_stack(ScriptThread* thread);

void script_thread_start_global(ScriptThread* thread, const char* name);
bool script_thread_start_field(ScriptThread* thread, const char* table, const char* field);
void script_thread_start_ref(ScriptThread* thread, int32_t reference);
void script_thread_start_text(ScriptThread* thread, const char* text);
void script_thread_start_moved(ScriptThread* thread, lua_State* source);
bool script_thread_run_file(ScriptThread* thread, const char* path);

}  // namespace vantor
