/*
 * Starts game threads through a shared trampoline and wraps the kernel calls for priority, naming,
 * sleeping and thread ids. thread_start passes the GameThread itself to the new thread, which
 * calls run() and publishes the result through the atomics in ThreadState. The object and its
 * state must therefore outlive the thread: join first, then close the handle or destruct the
 * object.
 */
#include "platform/threads/thread.h"

#include "kiln/kernel/kernel_debug.h"
#include "kiln/kernel/kernel_objects.h"

namespace vantor {

namespace kk = kiln::kernel;

namespace {
std::atomic<uint64_t> main_thread_id_value{0};
std::atomic<uint32_t> main_thread_id_once{0};

constexpr uint32_t kProcessorCount = 6;
}  // namespace

GameThread::GameThread(const char* name, uint32_t stack_size) : state(new ThreadState) {
  state->stack_size = stack_size;
  state->name = name;
}

GameThread::~GameThread() { thread_object_destruct(*this); }

bool thread_object_construct(GameThread& thread, const char* name, uint32_t stack_size) {
  if (thread.state != nullptr) return false;
  thread.state = new ThreadState;
  thread.state->stack_size = stack_size;
  thread.state->name = name;
  return true;
}

void thread_object_destruct(GameThread& thread) {
  if (thread.state == nullptr) return;
  if (thread.state->handle != 0) kk::NtClose(thread.state->handle);
  delete thread.state;
  thread.state = nullptr;
}

bool thread_start(GameThread& thread) {
  kk::X_HANDLE handle = 0;
  uint32_t thread_id = 0;
  // The new thread can be running before its handle is stored below, so run() cannot count on
  // finding state->handle set.
  kk::ExCreateThread(&handle, thread.state->stack_size, &thread_id, thread_trampoline, &thread, 0);
  thread.state->handle = handle;
  return handle != 0;
}

uint32_t thread_trampoline(void* parameter) {
  auto& thread = *static_cast<GameThread*>(parameter);
  // The host's tools (a profiler, a debugger, the benchmarks' counters)
  // tell the threads apart by it.
  kk::SetHostThreadName(thread.state->name);
  thread_set_running(thread, 1);
  int32_t result = thread.run();
  // Stored before running drops to 0, so whoever sees the flag fall finds the exit code in place.
  thread_set_exit_code(thread, result);
  thread_set_running(thread, 0);
  return static_cast<uint32_t>(result);
}

void thread_join(GameThread& thread) {
  if (thread.state->handle == 0) return;
  kk::NtWaitForSingleObjectEx(thread.state->handle, 1, false, nullptr);
}

void thread_handle_close(GameThread& thread) {
  if (thread.state->handle == 0) return;
  kk::NtClose(thread.state->handle);
  thread.state->handle = 0;
}

uint8_t thread_is_running(const GameThread& thread) {
  return thread.state != nullptr ? thread.state->running.load() : 0;
}
int32_t thread_exit_code(const GameThread& thread) { return thread.state->exit_code.load(); }
void thread_set_running(GameThread& thread, uint8_t running) { thread.state->running.store(running); }
void thread_set_exit_code(GameThread& thread, int32_t value) { thread.state->exit_code.store(value); }

bool thread_priority_for_class(uint32_t priority_class, int32_t* priority) {
  // Classes 5 and 6 both give +2; no class gives 0.
  static constexpr int32_t kPriorities[] = {-15, -2, -1, 1, 2, 2};
  // Checked before the table lookup subtracts 1; on false *priority stays unwritten.
  if (priority_class < 1 || priority_class > 6) return false;
  *priority = kPriorities[priority_class - 1];
  return true;
}

// Acts on the calling thread. 0x00050002 splits into class 5, priority +2, and processor 2,
// affinity mask 4; 0x0000FFFF changes neither.
void thread_set_priority_affinity(uint32_t code) {
  uint32_t priority_class = code >> 16;
  uint32_t processor = code & 0xFFFF;
  int32_t priority;
  if (thread_priority_for_class(priority_class, &priority)) {
    kk::KeSetBasePriorityThread(kk::X_CURRENT_THREAD_HANDLE, priority);
  }
  if (processor < kProcessorCount) {
    kk::KeSetAffinityThread(kk::X_CURRENT_THREAD_HANDLE, 1u << processor, nullptr);
  }
}

void thread_set_name(uint32_t thread_id, const char* name) {
  kk::X_EXCEPTION_RECORD record;
  record.exception_code = kk::kExceptionSetThreadName;
  record.exception_flags = 0;
  record.number_parameters = 4;
  record.exception_information[0] = kk::kThreadNameInfoType;
  record.exception_information[1] = reinterpret_cast<uintptr_t>(name);
  record.exception_information[2] = thread_id;
  record.exception_information[3] = 0;
  // Without a debugger the raise returns here.
  kk::RtlRaiseException(&record);
}

uint32_t current_thread_id() { return kk::GetCurrentThreadId(); }

uint32_t main_thread_id() {
  // Acquire pairs with the release below: a thread that sees bit 0 set also sees the id stored
  // before it.
  if (main_thread_id_once.load(std::memory_order_acquire) & 1) {
    return static_cast<uint32_t>(main_thread_id_value.load(std::memory_order_relaxed));
  }
  main_thread_id_value.store(current_thread_id(), std::memory_order_relaxed);
  main_thread_id_once.fetch_or(1, std::memory_order_release);
  return static_cast<uint32_t>(main_thread_id_value.load(std::memory_order_relaxed));
}

// Clears just the flag; the old id stays stored until the next main_thread_id call overwrites it.
void main_thread_forget() { main_thread_id_once.fetch_and(~1u, std::memory_order_acq_rel); }

void platform_sleep(uint32_t milliseconds) {
  // Negative intervals are relative, in 100 ns units: 16 ms becomes -160000.
  int64_t interval = -int64_t(milliseconds) * 10000;
  kk::KeDelayExecutionThread(1, false, &interval);
}

void thread_sleep_us(uint32_t microseconds) {
  uint32_t ms = microseconds / 1000;
  // 2500 us sleeps 2 ms; 400 us divides to 0 and is raised to 1 ms.
  platform_sleep(ms == 0 ? 1 : ms);
}

void thread_sleep_exact_us(uint32_t microseconds) {
  int64_t interval = -int64_t(microseconds) * 10;
  kk::KeDelayExecutionThread(1, false, &interval);
}

// fetch_add returns the old value, so adding 1 gives this call's own result, 4 to 5, without a
// second read that another thread could have changed.
int32_t atomic_increment(int32_t* word) {
  return std::atomic_ref<int32_t>(*word).fetch_add(1) + 1;
}

// When two threads count down from 2, one gets 1 and the other 0, so a single caller sees the last
// drop.
int32_t atomic_decrement(int32_t* word) {
  return std::atomic_ref<int32_t>(*word).fetch_sub(1) - 1;
}

}  // namespace vantor
