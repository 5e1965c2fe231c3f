// Calling a script function with typed arguments and results described by
// a signature text: the letters before '>' are the arguments, those after
// it the results (b boolean, d double, f float, i int, u unsigned, s text,
// t a global table by name). The values follow in a variadic list, one per
// argument letter, then one output pointer per result letter. Main thread
// only.
#pragma once

#include <cstdarg>
#include <cstdint>

#include <lua.hpp>

namespace vantor {

struct ScriptHost;
struct ScriptThread;

// Runs the function on the thread's stack top as the thread's coroutine,
// so it may wait. The letters d and u are refused (false, nothing runs).
bool script_thread_call_signature(ScriptThread* thread, const char* signature, va_list args);
// The same on the function a dotted path of globals names ("a.b.c"). With
// call_anything clear a missing piece or a value that is not a function
// gives false and the thread is finished.
bool script_thread_call_path(ScriptThread* thread, const char* path, uint8_t call_anything, const char* signature,
                             va_list args);
// On a new thread of the host's pool named by the path; 1 even when no
// thread was free.
int script_host_start_path(ScriptHost* host, const char* path, uint8_t call_anything, const char* signature, ...);
// On the function a registry reference holds.
bool script_thread_call_ref(ScriptThread* thread, int32_t reference, uint8_t call_anything, const char* signature,
                            ...);
// A protected call of a global function on the state, returning when it
// returns; outputs of a result of another type are left as they were.
void script_call_signature(lua_State* state, const char* name, const char* signature, ...);

}  // namespace vantor
