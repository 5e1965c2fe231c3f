// The title's table of exit thunks: the objects set up at start-up (and the
// function-local statics, at their first use) append the thunk that releases
// them; after main returns the table is walked from its end towards its begin.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

namespace vantor {

using ExitThunk = void (*)();

// Appends the thunk; 0, or -1 when the table cannot grow. Callers drop the
// result: a thunk that could not be registered is not run and its object
// stays unreleased.
int exit_thunk_register(ExitThunk thunk, const char* name);
// The same for a thunk that takes the object it releases.
int exit_thunk_register(void (*thunk)(void*), void* object, const char* name);

// Runs every registered thunk, last registered first. Each entry is cleared
// before its thunk runs; a thunk that registers another gets it run next.
void exit_thunks_run();

// Thunks registered and not yet run.
size_t exit_thunks_pending();

// While set, each thunk is logged by name as it runs.
void exit_thunk_logging_set(bool on);
bool exit_thunk_logging();

// For tests: the table cannot grow past this many entries (0: no limit).
void exit_table_limit_set_for_testing(size_t limit);

// A program-wide object built empty at its first use (or by its start-up
// entry, which is its first use), registering the thunk that deletes it at
// that moment. Once released, a later use builds it again. Constant-
// initialised, so it may be defined at namespace scope in any unit.
// Release, when given, runs on the object before it is deleted.
template <class T, void (*Release)(T*) = nullptr>
class FirstUseObject {
 public:
  constexpr explicit FirstUseObject(const char* name) : name_(name) {}
  FirstUseObject(const FirstUseObject&) = delete;
  FirstUseObject& operator=(const FirstUseObject&) = delete;

  // Asked for many times a frame: the built object's answer keeps no
  // registers, the building lies out of line.
  T& get() {
    T* object = object_.load(std::memory_order_acquire);
    if (object != nullptr) [[likely]]
      return *object;
    return build();
  }
  bool built() const { return object_.load(std::memory_order_acquire) != nullptr; }
  // The object, or null while it is not built: for uses that must not build
  // it again, such as removals from destructors that run after its release.
  T* peek() const { return object_.load(std::memory_order_acquire); }

 private:
  [[gnu::noinline]] T& build() {
    std::lock_guard<std::mutex> lock(mutex_);
    T* object = object_.load(std::memory_order_relaxed);
    if (object == nullptr) {
      object = new T();
      exit_thunk_register(&release, this, name_);
      object_.store(object, std::memory_order_release);
    }
    return *object;
  }
  static void release(void* self) {
    T* object = static_cast<FirstUseObject*>(self)->object_.exchange(nullptr);
    if (object != nullptr && Release != nullptr) Release(object);
    delete object;
  }

  const char* name_;
  std::atomic<T*> object_{nullptr};
  std::mutex mutex_;
};

}  // namespace vantor
