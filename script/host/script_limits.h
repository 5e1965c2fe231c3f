// The limits a play's scripts run under, so that no script can take the
// title down: each run the game starts (a thread's resume, a protected
// call) has an instruction budget and a time bound, and the play's Lua state
// holds at most a ceiling of memory while a run is on. A run past its
// budget or its time is stopped with a script error naming the place and
// the function; an allocation past the ceiling, or one a run makes past its
// time, fails as Lua's out-of-memory error. The host's library calls that
// work long in C count their work into the same budget. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include <lua.hpp>

namespace vantor {

// Nanoseconds on a steady clock.
using ScriptClock = uint64_t (*)();
uint64_t script_steady_clock();

struct ScriptLimits {
  size_t used = 0;       // bytes the state holds
  size_t ceiling = 0;    // 0: no ceiling
  uint64_t budget = 0;   // instructions a run may take; 0: no budget
  uint64_t spent = 0;    // instructions of the innermost run on now
  int32_t depth = 0;     // runs on now, one inside the other
  uint8_t exhausted = 0; // the innermost run went past its budget or time
  uint8_t overdue = 0;   // ... past its time while allocating: allocations fail
  // The host works on a state no protected call covers (see ScriptHostWork).
  int32_t host_work = 0;
  // The host's clock (tests put their own in), the time a run may take
  // (0: no bound) and the innermost run's deadline (0: none).
  ScriptClock clock = script_steady_clock;
  uint64_t time_bound = 0;
  uint64_t deadline = 0;
  // When the hook last looked at the clock, and the allocator's calls since
  // it last did.
  uint64_t checked_at = 0;
  uint32_t allocator_calls = 0;
  // Every instruction and library step counted in this state, all runs
  // together (a test's clock can run on it).
  uint64_t counted = 0;
};

// The limits a state was made with (its allocator's user data), or null.
ScriptLimits* script_limits_of(lua_State* L);

// One run the game starts on L, with a budget and a deadline of its own: a
// run started from inside another (a thread a script starts) counts apart,
// and the outer one's count and deadline go on when it is over.
// Allocations past the ceiling fail only while a run is on, since outside
// one Lua's error would have no protected call to end in.
class ScriptRun {
 public:
  explicit ScriptRun(lua_State* L);
  ~ScriptRun();
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

 private:
  ScriptLimits* limits_;
  uint64_t outer_spent_ = 0;
  uint64_t outer_deadline_ = 0;
  uint8_t outer_exhausted_ = 0;
  uint8_t outer_overdue_ = 0;
  int32_t outer_host_work_ = 0;
};

// The host's own work with a state while a run is on (a thread made on the
// main state, values pushed onto a thread before it runs, an error read off
// a thread that failed): no protected call covers that state, so none of
// its allocations may fail; they are the host's and small. A run started
// inside sets it aside until it is over.
class ScriptHostWork {
 public:
  explicit ScriptHostWork(lua_State* L);
  ~ScriptHostWork();
  ScriptHostWork(const ScriptHostWork&) = delete;
  ScriptHostWork& operator=(const ScriptHostWork&) = delete;

 private:
  ScriptLimits* limits_;
};

// Counts steps of work a library call does in C into the innermost run on
// L; past the run's budget or time the call is stopped with the run's
// "ran too long" error, raised at the script line that made the call.
// Nothing outside a run. Returns only when the run may go on.
void script_run_charge(lua_State* L, uint64_t steps);

// Pushes "<source>:<line>: <function> ran too long" for the Lua function
// at the stack level of L.
void script_push_ran_too_long(lua_State* L, int level);

}  // namespace vantor
