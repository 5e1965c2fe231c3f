// The game's thread object and the thread helpers of the platform layer.
#pragma once

#include <atomic>
#include <cstdint>

#include "kiln/kernel/kernel_types.h"

namespace vantor {

struct ThreadState {
  uint32_t stack_size = 0;
  const char* name = nullptr;  // a read-only text; not copied
  kiln::kernel::X_HANDLE handle = 0;
  // Written on the thread, read by others without a lock.
  std::atomic<uint8_t> running{0};
  std::atomic<int32_t> exit_code{0};
};

// Every thread the game starts itself. Constructing does not start it;
// destroying closes the handle but neither stops nor waits for the thread.
class GameThread {
 public:
  GameThread(const char* name, uint32_t stack_size);
  // A thread object of a start-up global: no state until
  // thread_object_construct.
  struct Deferred {};
  constexpr explicit GameThread(Deferred) : state(nullptr) {}
  virtual ~GameThread();
  GameThread(const GameThread&) = delete;
  GameThread& operator=(const GameThread&) = delete;

  // The thread body; the result becomes the thread's exit code.
  virtual int32_t run() = 0;

  ThreadState* state;
};

// Gives a deferred thread object its state (once; false when it had one);
// thread_object_destruct closes the handle and frees the state again.
bool thread_object_construct(GameThread& thread, const char* name, uint32_t stack_size);
void thread_object_destruct(GameThread& thread);

// True when the kernel gave a thread; the thread runs at once.
bool thread_start(GameThread& thread);
uint32_t thread_trampoline(void* parameter);
// Waits without a time limit until the thread has ended.
void thread_join(GameThread& thread);
// Closes the handle of a thread that has ended (joined first), so that the
// object can start a thread again.
void thread_handle_close(GameThread& thread);
// 0 for an object without state.
uint8_t thread_is_running(const GameThread& thread);
int32_t thread_exit_code(const GameThread& thread);
void thread_set_running(GameThread& thread, uint8_t running);
void thread_set_exit_code(GameThread& thread, int32_t value);

// Code word: high 16 bits a priority class 1-6, low 16 bits a hardware
// thread 0-5; other values leave that part unchanged. Thread bodies apply
// their code word before anything else.
void thread_set_priority_affinity(uint32_t code);
// The priority a class selects; false for classes that change none.
bool thread_priority_for_class(uint32_t priority_class, int32_t* priority);

// Names the thread for an attached debugger; without one this just returns.
void thread_set_name(uint32_t thread_id, const char* name);

uint32_t current_thread_id();
// The id of the thread that called this first (the main thread).
uint32_t main_thread_id();
// The next call names its caller the main thread again: a title started
// again in the same process runs on a thread of its own.
void main_thread_forget();

void platform_sleep(uint32_t milliseconds);
// microseconds / 1000 milliseconds, but at least 1.
void thread_sleep_us(uint32_t microseconds);
// The whole wait in microseconds: a worker that sleeps until its next step
// is due then wakes once for it, not first a millisecond early.
void thread_sleep_exact_us(uint32_t microseconds);

int32_t atomic_increment(int32_t* word);
int32_t atomic_decrement(int32_t* word);

}  // namespace vantor
