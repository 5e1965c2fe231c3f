// Dispatcher objects (mutants, semaphores, events, threads) and the waits on
// them. Every object lives under one internal lock, so signalling one object
// and starting to wait on another is a single atomic step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

// Timeouts are in 100 ns units: negative relative, 0 polls, nullptr waits
// without limit. Positive (absolute) times have no epoch here and poll.
constexpr int64_t kNoTimeLimit = INT64_MIN;

// Mutants: recursive for the owner; release by another thread fails.
X_STATUS NtCreateMutant(X_HANDLE* handle, const char* name, bool initial_owner);
X_STATUS NtReleaseMutant(X_HANDLE handle, int32_t* previous_count);

// Semaphores: releases beyond the maximum fail and change nothing.
X_STATUS NtCreateSemaphore(X_HANDLE* handle, const char* name, int32_t initial_count,
                           int32_t maximum_count);
X_STATUS NtReleaseSemaphore(X_HANDLE handle, int32_t release_count, int32_t* previous_count);

// Events: type 0 notification (manual reset), 1 synchronisation (auto-reset).
constexpr uint32_t kNotificationEvent = 0;
constexpr uint32_t kSynchronizationEvent = 1;
X_STATUS NtCreateEvent(X_HANDLE* handle, const char* name, uint32_t event_type,
                       bool initial_state);
X_STATUS NtSetEvent(X_HANDLE handle, int32_t* previous_state);
X_STATUS NtClearEvent(X_HANDLE handle);

X_STATUS NtClose(X_HANDLE handle);

// A handle of another service (an enumerator, a listener, a file): closing
// it runs the closer once, on the closing thread, outside the kernel's lock.
X_HANDLE ObCreateExternalHandle(std::function<void()> closer);
// Whether the handle names a live object.
bool ObHandleIsOpen(X_HANDLE handle);

// 0 when the object was signalled (and, for mutants, semaphores and auto
// events, taken), X_STATUS_TIMEOUT when the time ran out.
X_STATUS NtWaitForSingleObjectEx(X_HANDLE handle, uint32_t wait_mode, bool alertable,
                                 const int64_t* timeout);
// Signals `signal` (releases a mutant or one semaphore count, or sets an
// event) and starts waiting on `wait` without another thread seeing the gap.
X_STATUS NtSignalAndWaitForSingleObjectEx(X_HANDLE signal, X_HANDLE wait, uint32_t wait_mode,
                                          bool alertable, const int64_t* timeout);

// Threads.
using X_THREAD_START = uint32_t (*)(void* parameter);
// Starts `start(parameter)` on a new thread at once (creation flags must be
// 0). The handle is signalled when the routine has returned.
X_STATUS ExCreateThread(X_HANDLE* handle, uint32_t stack_size, uint32_t* thread_id,
                        X_THREAD_START start, void* parameter, uint32_t creation_flags);
// The exit code of an ended thread; X_STATUS_PENDING while it runs.
X_STATUS NtQueryExitCodeThread(X_HANDLE handle, uint32_t* exit_code);
X_STATUS KeDelayExecutionThread(uint32_t processor_mode, bool alertable,
                                const int64_t* interval);
// Both record the value on the thread; the previous value is returned.
int32_t KeSetBasePriorityThread(X_HANDLE thread, int32_t increment);
int32_t KeQueryBasePriorityThread(X_HANDLE thread);
// Bit n binds to hardware thread n; the host thread is bound to the matching
// core where the machine has it, otherwise the mask is only recorded.
X_STATUS KeSetAffinityThread(X_HANDLE thread, uint32_t affinity, uint32_t* previous_affinity);

// Stand-in queries of what the thread services recorded.
uint32_t QueryThreadAffinity(X_HANDLE thread);
std::string QueryThreadName(uint32_t thread_id);
// Names a thread for debuggers; id 0xFFFFFFFF is the calling thread.
void SetThreadName(uint32_t thread_id, const char* name);
// Names the calling host thread for the host's own tools (a debugger, a
// profiler, top), cut to the host's length; the thread's record keeps the
// name the title gives it.
void SetHostThreadName(const char* name);

}  // namespace kiln::kernel
