/*
 * Hands out handles for reference-counted objects and blocks threads until those objects become
 * ready. A create call builds its object and enters it in the handle table of the shared State;
 * later calls find it there under the one lock that also guards the objects' changing fields. A
 * wait tests ready(), sleeps with the lock released and claims the object through take(), while a
 * signal changes the fields and then calls notify_locked() so that sleepers test again. Threads
 * also have records in a second table, keyed by thread id, which they leave when they exit.
 */
#include "kiln/kernel/kernel_objects.h"

#include <pthread.h>
#include <sched.h>

#if defined(__linux__)
#include <atomic>

#include "kiln/kernel/futex_word.h"
#endif

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "kiln/kernel/kernel_faults.h"

namespace kiln::kernel {

namespace {

// Host threads need more room than the guest stack sizes callers ask for.
constexpr size_t kMinHostStack = 1u << 20;
constexpr uint32_t kCurrentThreadId = 0xFFFFFFFF;
// Linux limits a thread name to 16 bytes with its terminator and refuses a longer one outright, so
// names are cut before the call.
constexpr size_t kHostNameLength = 15;

// Shared by the thread table and the thread's Object: the table entry goes at thread exit, but an
// open handle still reaches the priority and affinity afterwards.
struct ThreadRecord {
  uint32_t id = 0;
  int32_t priority = 0;
  uint32_t affinity = 0;
  std::string name;
  pthread_t pthread{};
};

enum class Kind { kMutant, kSemaphore, kEvent, kThread, kExternal };

// One struct serves all kinds; kind decides which group of fields below has a meaning. Table,
// waiters and a running thread each hold a shared_ptr, so closing a handle does not free an object
// still in use.
struct Object {
  explicit Object(Kind k) : kind(k) {}
  Kind kind;
  std::condition_variable cv;
#if defined(__linux__)
  // Timed waiters sleep on this word, not on the condition: the word moves
  // on every signal taken under the lock, so none misses one.
  std::atomic<uint32_t> wake_word{0};
  // Changed only under the lock; while it is 0 a signal can skip the futex call.
  int32_t timed_waiters = 0;
#endif
  // Mutant.
  uint32_t owner = 0;
  // How many times the owner has taken the mutant; the owner goes back to 0 when this reaches 0.
  int32_t recursion = 0;
  // Semaphore.
  int32_t count = 0;
  int32_t maximum = 0;
  // Event.
  bool signalled = false;
  bool manual_reset = false;
  // Thread.
  std::shared_ptr<ThreadRecord> thread;
  pthread_t pthread{};
  // Set once pthread_create has succeeded, which makes the pthread field usable for a join or an
  // affinity change.
  bool started = false;
  // Never reset, so a finished thread satisfies every later wait on its handle.
  bool ended = false;
  // Tells a thread that is still running to detach itself at its end.
  bool handle_closed = false;
  uint32_t exit_code = 0;
  // External: what closing the handle runs.
  std::function<void()> closer;
};

// The lock is not recursive: helpers such as insert(), lookup() and thread_record() expect the
// caller to hold it, whereas create() takes it itself.
struct State {
  std::mutex lock;
  std::unordered_map<X_HANDLE, std::shared_ptr<Object>> handles;
  X_HANDLE next_handle = 0x1000;
  std::unordered_map<uint32_t, std::shared_ptr<ThreadRecord>> threads;
};

// Never destroyed: threads may still close handles while the process exits.
State& state() {
  static State* s = new State;
  return *s;
}

// Its destructor runs at thread exit and takes the lock to remove the record, so nobody may hold
// the lock while joining a thread.
struct CurrentRecord {
  std::shared_ptr<ThreadRecord> record;
  ~CurrentRecord() {
    if (!record) return;
    std::lock_guard<std::mutex> guard(state().lock);
    state().threads.erase(record->id);
  }
};
thread_local CurrentRecord t_current;

// Caller holds the lock.
ThreadRecord& current_record() {
  // Threads not started by ExCreateThread get their record here on first use; thread_main installs
  // the record of the others beforehand.
  if (!t_current.record) {
    auto r = std::make_shared<ThreadRecord>();
    r->id = GetCurrentThreadId();
    r->pthread = pthread_self();
    state().threads[r->id] = r;
    t_current.record = std::move(r);
  }
  return *t_current.record;
}

X_HANDLE insert(std::shared_ptr<Object> object) {
  State& s = state();
  X_HANDLE h;
  // Handles run 0x1000, 0x1004, 0x1008 and so on, and start over before reaching 0xFFFF0000. After
  // such a restart old handles may still be open, hence the search for an unused value.
  do {
    h = s.next_handle;
    s.next_handle += 4;
    if (s.next_handle >= 0xFFFF0000u) s.next_handle = 0x1000;
  } while (s.handles.count(h) != 0);
  s.handles.emplace(h, std::move(object));
  return h;
}

std::shared_ptr<Object> lookup(X_HANDLE h) {
  auto it = state().handles.find(h);
  return it == state().handles.end() ? nullptr : it->second;
}

// The returned pointer is good only while the lock is held, since the table entry is what keeps
// the record alive. Null means an unknown handle or an object that is not a thread.
ThreadRecord* thread_record(X_HANDLE h) {
  if (h == X_CURRENT_THREAD_HANDLE) return &current_record();
  auto o = lookup(h);
  return o && o->kind == Kind::kThread ? o->thread.get() : nullptr;
}

// Tests without changing anything; a caller that goes on must call take() before it releases the
// lock, or two waiters could both claim a single count.
bool ready(const Object& o, uint32_t self) {
  switch (o.kind) {
    case Kind::kMutant: return o.owner == 0 || o.owner == self;
    case Kind::kSemaphore: return o.count > 0;
    case Kind::kEvent: return o.signalled;
    case Kind::kThread: return o.ended;
    case Kind::kExternal: return false;
  }
  return false;
}

// Valid only right after ready() returned true under the same lock. A mutant taken twice by its
// owner reaches recursion 2 and needs two releases.
void take(Object& o, uint32_t self) {
  switch (o.kind) {
    case Kind::kMutant: o.owner = self; ++o.recursion; break;
    case Kind::kSemaphore: --o.count; break;
    // The first waiter to get the lock clears an auto-reset event; others woken with it find it
    // unsignalled and sleep on. A manual-reset event stays set for all of them.
    case Kind::kEvent: if (!o.manual_reset) o.signalled = false; break;
    case Kind::kThread: break;
    case Kind::kExternal: break;
  }
}

// Caller holds the lock.
void notify_locked(Object& o) {
  // Everyone is woken because readiness can depend on the waiter, as with a mutant's owner; each
  // one tests again under the lock.
  o.cv.notify_all();
#if defined(__linux__)
  if (o.timed_waiters == 0) return;
  // Relaxed order is enough, as the lock held here orders the object's fields. The word must
  // change before the wake, so that a waiter about to sleep sees a different value and does not.
  o.wake_word.fetch_add(1, std::memory_order_relaxed);
  futex_wake_all(o.wake_word);
#endif
}

// Adds a single signal, with the lock held. A failure returns before any field changes and wakes
// nobody.
X_STATUS signal_locked(Object& o, uint32_t self) {
  switch (o.kind) {
    case Kind::kMutant:
      // Checked before the count is lowered, so a stranger's release leaves the owner's recursion
      // intact.
      if (o.owner != self) return X_STATUS_MUTANT_NOT_OWNED;
      if (--o.recursion == 0) o.owner = 0;
      break;
    case Kind::kSemaphore:
      if (o.count >= o.maximum) return X_STATUS_SEMAPHORE_LIMIT_EXCEEDED;
      ++o.count;
      break;
    case Kind::kEvent:
      o.signalled = true;
      break;
    case Kind::kThread:
    case Kind::kExternal:
      return X_STATUS_OBJECT_TYPE_MISMATCH;
  }
  notify_locked(o);
  return X_STATUS_SUCCESS;
}

#if defined(__linux__)
// A timed wait on the condition takes the lock back as contended, and its
// unlock then enters the kernel to wake nobody. The futex sleeps to the
// deadline itself (CLOCK_MONOTONIC, the steady clock's) and the lock is
// taken back as any caller takes it.
bool wait_until_ready(std::unique_lock<std::mutex>& lk, Object& o, uint32_t self,
                      std::chrono::steady_clock::time_point deadline) {
  if (ready(o, self)) return true;
  // Counted before the lock is first released, so any signal from then on sees a timed waiter and
  // moves the word.
  ++o.timed_waiters;
  bool got = false;
  for (;;) {
    if (std::chrono::steady_clock::now() >= deadline) break;
    // Read while the lock is still held. A signal that slips in between the unlock and the sleep
    // moves the word away from this value, and the futex then returns at once instead of sleeping
    // through it.
    const uint32_t seen = o.wake_word.load(std::memory_order_relaxed);
    lk.unlock();
    futex_sleep_until(o.wake_word, seen, deadline);
    lk.lock();
    // Tested before the deadline is looked at again, so a signal that arrives with the timeout
    // still counts. A wake that finds the object taken goes round the loop.
    if (ready(o, self)) {
      got = true;
      break;
    }
  }
  --o.timed_waiters;
  return got;
}
#else
bool wait_until_ready(std::unique_lock<std::mutex>& lk, Object& o, uint32_t self,
                      std::chrono::steady_clock::time_point deadline) {
  return o.cv.wait_until(lk, deadline, [&] { return ready(o, self); });
}
#endif

// Expects the lock held and returns with it held, though it is released during any sleep. The
// caller must keep its own reference to the object, because the handle may be closed meanwhile.
X_STATUS wait_locked(std::unique_lock<std::mutex>& lk, Object& o, const int64_t* timeout) {
  uint32_t self = GetCurrentThreadId();
  auto pred = [&] { return ready(o, self); };
  // Keeps the multiplication by 100 below within int64_t; longer relative times are treated as
  // unlimited.
  constexpr int64_t kLongest = INT64_MAX / 100;
  if (!timeout || *timeout == kNoTimeLimit || *timeout < -kLongest) {
    o.cv.wait(lk, pred);
  } else if (*timeout >= 0) {
    // A timeout is an ordinary result here and leaves the last error as it was.
    if (!pred()) return X_STATUS_TIMEOUT;
  } else {
    // Turns 100 ns units into nanoseconds: -10000 becomes 1000000 ns, a deadline 1 ms from now.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(-*timeout * 100);
    if (!wait_until_ready(lk, o, self, deadline)) return X_STATUS_TIMEOUT;
  }
  take(o, self);
  return X_STATUS_SUCCESS;
}

X_STATUS fail(X_STATUS status) {
  SetLastErrorFromStatus(status);
  return status;
}

// Common tail of the create calls. The handle is set to the invalid value first, so a caller never
// keeps a stale one after a failure, and a simulated fault discards the finished object.
X_STATUS create(X_HANDLE* handle, KernelFault fault, std::shared_ptr<Object> object) {
  if (!handle) return fail(X_STATUS_INVALID_PARAMETER);
  *handle = kInvalidHandle;
  if (ConsumeKernelFault(fault)) return fail(X_STATUS_INSUFFICIENT_RESOURCES);
  std::lock_guard<std::mutex> guard(state().lock);
  *handle = insert(std::move(object));
  return X_STATUS_SUCCESS;
}

void apply_host_name(pthread_t thread, const std::string& name) {
  pthread_setname_np(thread, name.substr(0, kHostNameLength).c_str());
}

void apply_host_affinity(pthread_t thread, uint32_t mask) {
  cpu_set_t set;
  CPU_ZERO(&set);
  long cores = sysconf(_SC_NPROCESSORS_CONF);
  bool any = false;
  // The mask has 32 bits, so later cores cannot be named. Mask 5 on a two-core machine selects
  // core 0 only, as bit 2 has no core.
  for (long i = 0; i < 32 && i < cores; ++i) {
    if (mask & (1u << i)) {
      CPU_SET(i, &set);
      any = true;
    }
  }
  // A core outside the process's CPU set is refused; the mask stays recorded.
  if (any) pthread_setaffinity_np(thread, sizeof(set), &set);
}

// Belongs to the new thread once pthread_create succeeds and to the creator if it fails. Its
// reference keeps the object alive even when the handle is closed before the routine returns.
struct StartBlock {
  std::shared_ptr<Object> object;
  X_THREAD_START start;
  void* parameter;
};

void* thread_main(void* raw) {
  std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(raw));
  Object& o = *block->object;
  // The id must be bound before the routine runs, so that GetCurrentThreadId() matches the id
  // ExCreateThread reported and mutant ownership uses it.
  BindCurrentThreadId(o.thread->id);
  t_current.record = o.thread;
  uint32_t code = block->start(block->parameter);
  // Declared after block, so the lock is released before the block drops what may be the last
  // reference to the object.
  std::lock_guard<std::mutex> guard(state().lock);
  o.ended = true;
  // Stored under the same lock as ended, so whoever sees the end also sees the code.
  o.exit_code = code;
  notify_locked(o);
  // Nobody can join a thread whose handle is gone.
  if (o.handle_closed) pthread_detach(pthread_self());
  return nullptr;
}

}  // namespace

X_STATUS NtCreateMutant(X_HANDLE* handle, const char* name, bool initial_owner) {
  auto o = std::make_shared<Object>(Kind::kMutant);
  if (initial_owner) {
    // The creating thread starts as if it had waited once, and one release frees the mutant.
    o->owner = GetCurrentThreadId();
    o->recursion = 1;
  }
  return create(handle, KernelFault::kCreateMutant, std::move(o));
}

X_STATUS NtReleaseMutant(X_HANDLE handle, int32_t* previous_count) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto o = lookup(handle);
  if (!o) return fail(X_STATUS_INVALID_HANDLE);
  if (o->kind != Kind::kMutant) return fail(X_STATUS_OBJECT_TYPE_MISMATCH);
  // Read before the release lowers it: an owner holding the mutant twice gets 2 here and still
  // holds it once.
  int32_t before = o->recursion;
  X_STATUS s = signal_locked(*o, GetCurrentThreadId());
  if (XFailed(s)) return fail(s);
  if (previous_count) *previous_count = before;
  return s;
}

X_STATUS NtCreateSemaphore(X_HANDLE* handle, const char* name, int32_t initial_count,
                           int32_t maximum_count) {
  if (maximum_count <= 0 || initial_count < 0 || initial_count > maximum_count) {
    if (handle) *handle = kInvalidHandle;
    return fail(X_STATUS_INVALID_PARAMETER);
  }
  auto o = std::make_shared<Object>(Kind::kSemaphore);
  o->count = initial_count;
  o->maximum = maximum_count;
  return create(handle, KernelFault::kCreateSemaphore, std::move(o));
}

X_STATUS NtReleaseSemaphore(X_HANDLE handle, int32_t release_count, int32_t* previous_count) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto o = lookup(handle);
  if (!o) return fail(X_STATUS_INVALID_HANDLE);
  if (o->kind != Kind::kSemaphore) return fail(X_STATUS_OBJECT_TYPE_MISMATCH);
  if (release_count <= 0) return fail(X_STATUS_INVALID_PARAMETER);
  // Subtracting avoids the overflow that count + release_count could cause. With count 3 and
  // maximum 5, releasing 2 succeeds and releasing 3 fails.
  if (release_count > o->maximum - o->count) return fail(X_STATUS_SEMAPHORE_LIMIT_EXCEEDED);
  if (previous_count) *previous_count = o->count;
  o->count += release_count;
  notify_locked(*o);
  return X_STATUS_SUCCESS;
}

X_STATUS NtCreateEvent(X_HANDLE* handle, const char* name, uint32_t event_type,
                       bool initial_state) {
  if (event_type > kSynchronizationEvent) {
    if (handle) *handle = kInvalidHandle;
    return fail(X_STATUS_INVALID_PARAMETER);
  }
  auto o = std::make_shared<Object>(Kind::kEvent);
  o->manual_reset = event_type == kNotificationEvent;
  o->signalled = initial_state;
  return create(handle, KernelFault::kCreateEvent, std::move(o));
}

X_HANDLE ObCreateExternalHandle(std::function<void()> closer) {
  auto o = std::make_shared<Object>(Kind::kExternal);
  o->closer = std::move(closer);
  std::lock_guard<std::mutex> guard(state().lock);
  return insert(std::move(o));
}

bool ObHandleIsOpen(X_HANDLE handle) {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().handles.count(handle) != 0;
}

X_STATUS NtSetEvent(X_HANDLE handle, int32_t* previous_state) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto o = lookup(handle);
  if (!o) return fail(X_STATUS_INVALID_HANDLE);
  if (o->kind != Kind::kEvent) return fail(X_STATUS_OBJECT_TYPE_MISMATCH);
  if (previous_state) *previous_state = o->signalled ? 1 : 0;
  // The owner argument matters only for mutants, so 0 does for an event.
  return signal_locked(*o, 0);
}

X_STATUS NtClearEvent(X_HANDLE handle) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto o = lookup(handle);
  if (!o) return fail(X_STATUS_INVALID_HANDLE);
  if (o->kind != Kind::kEvent) return fail(X_STATUS_OBJECT_TYPE_MISMATCH);
  o->signalled = false;
  return X_STATUS_SUCCESS;
}

X_STATUS NtClose(X_HANDLE handle) {
  std::shared_ptr<Object> o;
  bool join = false;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    auto it = state().handles.find(handle);
    if (it == state().handles.end()) return fail(X_STATUS_INVALID_HANDLE);
    // Moving the reference out keeps the object alive for the closer or the join after its table
    // entry is gone. A second close of the handle finds no entry and fails.
    o = std::move(it->second);
    state().handles.erase(it);
    if (o->kind == Kind::kThread && o->started) {
      // Exactly one side reaps the thread. If it has ended, this call joins it; if not, the flag
      // makes thread_main detach it. Both decisions are made under the lock, so they cannot cross.
      if (o->ended) join = true;
      else o->handle_closed = true;
    }
  }
  // Outside the lock: a closer may call back into the kernel.
  if (o->kind == Kind::kExternal && o->closer) o->closer();
  // The thread has signalled its end; reap it so nothing of it outlives us.
  if (join) {
    // A thread cannot join itself, so it detaches instead. The join runs without the lock because
    // the ending thread still needs it to remove its record.
    if (pthread_equal(o->pthread, pthread_self())) pthread_detach(o->pthread);
    else pthread_join(o->pthread, nullptr);
  }
  return X_STATUS_SUCCESS;
}

X_STATUS NtWaitForSingleObjectEx(X_HANDLE handle, uint32_t wait_mode, bool alertable,
                                 const int64_t* timeout) {
  std::unique_lock<std::mutex> lk(state().lock);
  auto o = lookup(handle);
  if (!o) {
    lk.unlock();
    return fail(X_STATUS_INVALID_HANDLE);
  }
  return wait_locked(lk, *o, timeout);
}

X_STATUS NtSignalAndWaitForSingleObjectEx(X_HANDLE signal, X_HANDLE wait, uint32_t wait_mode,
                                          bool alertable, const int64_t* timeout) {
  std::unique_lock<std::mutex> lk(state().lock);
  auto s = lookup(signal);
  auto w = lookup(wait);
  // Both handles are resolved before anything is signalled, so a bad wait handle leaves the first
  // object untouched.
  if (!s || !w) {
    lk.unlock();
    return fail(X_STATUS_INVALID_HANDLE);
  }
  X_STATUS status = signal_locked(*s, GetCurrentThreadId());
  if (XFailed(status)) {
    lk.unlock();
    return fail(status);
  }
  // The lock has been held since before the signal. If this wait times out, the signal still
  // stands.
  return wait_locked(lk, *w, timeout);
}

X_STATUS ExCreateThread(X_HANDLE* handle, uint32_t stack_size, uint32_t* thread_id,
                        X_THREAD_START start, void* parameter, uint32_t creation_flags) {
  if (!handle || !start || creation_flags != 0) {
    if (handle) *handle = kInvalidHandle;
    return fail(X_STATUS_INVALID_PARAMETER);
  }
  *handle = kInvalidHandle;
  if (ConsumeKernelFault(KernelFault::kCreateThread)) return fail(X_STATUS_INSUFFICIENT_RESOURCES);

  auto record = std::make_shared<ThreadRecord>();
  record->id = AllocateThreadId();
  auto object = std::make_shared<Object>(Kind::kThread);
  object->thread = record;

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // A request for 64 KB gets 1 MB, while one for 2 MB is passed on as it is.
  pthread_attr_setstacksize(&attr, std::max<size_t>(stack_size, kMinHostStack));
  auto* block = new StartBlock{object, start, parameter};

  // Held across pthread_create: a routine that returns at once must wait for the lock in
  // thread_main, so it cannot mark its end or drop its record before the fields and table entries
  // below are in place.
  std::lock_guard<std::mutex> guard(state().lock);
  pthread_t pt;
  int rc = pthread_create(&pt, &attr, thread_main, block);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete block;
    return fail(X_STATUS_INSUFFICIENT_RESOURCES);
  }
  object->pthread = pt;
  object->started = true;
  record->pthread = pt;
  state().threads[record->id] = record;
  *handle = insert(object);
  if (thread_id) *thread_id = record->id;
  return X_STATUS_SUCCESS;
}

X_STATUS NtQueryExitCodeThread(X_HANDLE handle, uint32_t* exit_code) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto o = lookup(handle);
  if (!o) return fail(X_STATUS_INVALID_HANDLE);
  if (o->kind != Kind::kThread) return fail(X_STATUS_OBJECT_TYPE_MISMATCH);
  // Returned directly rather than through fail(), so polling a running thread does not disturb the
  // last error.
  if (!o->ended) return X_STATUS_PENDING;
  if (exit_code) *exit_code = o->exit_code;
  return X_STATUS_SUCCESS;
}

X_STATUS KeDelayExecutionThread(uint32_t processor_mode, bool alertable,
                                const int64_t* interval) {
  constexpr int64_t kLongest = INT64_MAX / 100;
  // With no interval or an unlimited one the call never returns. Otherwise -10000 sleeps for 1 ms,
  // and 0 or a positive value just yields.
  if (!interval || *interval == kNoTimeLimit || *interval < -kLongest) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  if (*interval >= 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::nanoseconds(-*interval * 100));
  }
  return X_STATUS_SUCCESS;
}

int32_t KeSetBasePriorityThread(X_HANDLE thread, int32_t increment) {
  std::lock_guard<std::mutex> guard(state().lock);
  ThreadRecord* r = thread_record(thread);
  if (!r) {
    SetLastErrorFromStatus(X_STATUS_INVALID_HANDLE);
    return 0;
  }
  int32_t previous = r->priority;
  // The value replaces the old one and is not added to it: after setting 2 and then 1, the second
  // call returns 2 and the priority is 1.
  r->priority = increment;
  return previous;
}

int32_t KeQueryBasePriorityThread(X_HANDLE thread) {
  std::lock_guard<std::mutex> guard(state().lock);
  ThreadRecord* r = thread_record(thread);
  return r ? r->priority : 0;
}

X_STATUS KeSetAffinityThread(X_HANDLE thread, uint32_t affinity, uint32_t* previous_affinity) {
  std::lock_guard<std::mutex> guard(state().lock);
  ThreadRecord* r = thread_record(thread);
  if (!r) return fail(X_STATUS_INVALID_HANDLE);
  if (previous_affinity) *previous_affinity = r->affinity;
  r->affinity = affinity;
  if (thread == X_CURRENT_THREAD_HANDLE) {
    apply_host_affinity(pthread_self(), affinity);
  } else {
    auto o = lookup(thread);
    // The lookup cannot fail, since thread_record() found this handle under the same lock. An
    // ended thread may already be joined, so its pthread must not be used.
    if (o->started && !o->ended) apply_host_affinity(o->pthread, affinity);
  }
  return X_STATUS_SUCCESS;
}

uint32_t QueryThreadAffinity(X_HANDLE thread) {
  std::lock_guard<std::mutex> guard(state().lock);
  ThreadRecord* r = thread_record(thread);
  return r ? r->affinity : 0;
}

std::string QueryThreadName(uint32_t thread_id) {
  std::lock_guard<std::mutex> guard(state().lock);
  if (thread_id == kCurrentThreadId) return current_record().name;
  auto it = state().threads.find(thread_id);
  return it == state().threads.end() ? std::string() : it->second->name;
}

void SetThreadName(uint32_t thread_id, const char* name) {
  if (!name) return;
  std::lock_guard<std::mutex> guard(state().lock);
  ThreadRecord* r = nullptr;
  // The caller's own id also goes through current_record(), which registers a thread that has no
  // table entry yet. Any other unknown id is ignored.
  if (thread_id == kCurrentThreadId || thread_id == GetCurrentThreadId()) {
    r = &current_record();
  } else {
    auto it = state().threads.find(thread_id);
    if (it != state().threads.end()) r = it->second.get();
  }
  if (!r) return;
  r->name = name;
  // A living thread's record stays in the table until its exit, so its host
  // handle is still valid here.
  apply_host_name(r->pthread, r->name);
}

void SetHostThreadName(const char* name) {
  if (name) apply_host_name(pthread_self(), name);
}

}  // namespace kiln::kernel
