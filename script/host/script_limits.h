// The limits a play's scripts run under, so that no script can take the
// title down: each run the game starts (a thread's resume, a protected
// call) has an instruction budget, and the play's Lua state holds at most a
// ceiling of memory while a run is on. A run past its budget is stopped
// with a script error naming the place and the function; an allocation
// past the ceiling fails as Lua's out-of-memory error. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include <lua.hpp>

namespace vantor {

struct ScriptLimits {
  size_t used = 0;       // bytes the state holds
  size_t ceiling = 0;    // 0: no ceiling
  uint64_t budget = 0;   // instructions a run may take; 0: no budget
  uint64_t spent = 0;    // instructions of the innermost run on now
  int32_t depth = 0;     // runs on now, one inside the other
  uint8_t exhausted = 0; // the innermost run went past its budget
};

// The limits a state was made with (its allocator's user data), or null.
ScriptLimits* script_limits_of(lua_State* L);

// One run the game starts on L, with a budget of its own: a run started
// from inside another (a thread a script starts) counts apart, and the
// outer one's count goes on when it is over. Allocations past the ceiling
// fail only while a run is on, since outside one Lua's error would have no
// protected call to end in.
class ScriptRun {
 public:
  explicit ScriptRun(lua_State* L);
  ~ScriptRun();
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

 private:
  ScriptLimits* limits_;
  uint64_t outer_spent_ = 0;
  uint8_t outer_exhausted_ = 0;
};

}  // namespace vantor
