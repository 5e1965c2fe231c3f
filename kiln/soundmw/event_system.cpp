// Hooks, test faults and the event-system services the readers call.
#include "kiln/soundmw/event_system.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/internal.h"
#include "kiln/soundmw/services.h"

namespace kiln::soundmw {
namespace {

std::mutex& hooks_mutex() {
  static std::mutex m;
  return m;
}

MiddlewareHooks& hooks_storage() {
  static MiddlewareHooks h;
  return h;
}

std::atomic<int> g_faults[size_t(Fault::kCount)];
std::atomic<uint32_t> g_driver_generation{0};

}  // namespace

void middleware_set_hooks(const MiddlewareHooks& hooks) {
  // Assigns the whole set at once under the lock, so a reader copies either the old set or the new
  // one, never a mix.
  std::lock_guard<std::mutex> lock(hooks_mutex());
  hooks_storage() = hooks;
}

// Returns a copy, so the lock is let go before the caller runs a hook; a hook may therefore call
// back in here without deadlock.
MiddlewareHooks middleware_hooks() {
  std::lock_guard<std::mutex> lock(hooks_mutex());
  return hooks_storage();
}

void set_fault(Fault fault, int code) {
  // The code is stored before the generation moves on, so whoever sees the new generation also
  // sees the new code.
  if (fault < Fault::kCount) g_faults[size_t(fault)].store(code);
  internal::driver_generation_advance();
}

void clear_faults() {
  for (auto& f : g_faults) f.store(0);
  internal::driver_generation_advance();
}

void internal::driver_generation_advance() { g_driver_generation.fetch_add(1, std::memory_order_acq_rel); }

uint32_t lowlevel_driver_generation() { return g_driver_generation.load(std::memory_order_acquire); }

int fault_code(Fault fault) { return fault < Fault::kCount ? g_faults[size_t(fault)].load() : 0; }

// Clears the output before the other checks, so a caller that passes one reads null after any
// failure.
int event_system_get_category(EventSystem* system, const char* path, SoundCategory** out) {
  if (!out) return kErrInvalidParam;
  *out = nullptr;
  if (!system || !path) return kErrInvalidParam;
  const MiddlewareHooks hooks = middleware_hooks();
  if (!hooks.category_lookup || !system->root_category) return kErrNotFound;
  SoundCategory* found = nullptr;
  const int r = hooks.category_lookup(system->root_category, path, &found);
  // A hook's own error goes back unchanged; success without a category counts as not found.
  if (r != kOk || !found) return r != kOk ? r : kErrNotFound;
  *out = found;
  return kOk;
}

int event_system_assign_project_index(EventSystem* system, uint32_t* index) {
  // Hands out the counter and then raises it: at 3 the caller gets 3 and the next call 4.
  if (!system || !index) return kErrInvalidParam;
  *index = system->next_project_index++;
  return kOk;
}

bool event_system_has_project_named(const EventSystem* system, const char* name) {
  if (!system || !name) return false;
  for (SoundProject* p = system->projects.head; p; p = p->link.next) {
    if (p->name && mw_str_compare(p->name, name) == 0) return true;
  }
  return false;
}

// Does not look for a duplicate: linking a project already in the list would break its links. The
// event count is read once here, so it must be final by now.
void event_system_add_project(EventSystem* system, SoundProject* project) {
  if (!system || !project) return;
  system->projects.push_back(project);
  system->total_events += project->event_count;
}

// Numbers from the caller's own counter and leaves the system untouched until
// event_system_event_id_commit.
uint32_t event_system_event_id(EventSystem*, uint32_t* counter) { return counter ? (*counter)++ : 0; }

void event_system_event_id_commit(EventSystem* system, uint32_t counter) {
  // Only ever raises the next id: with 40 stored, committing 25 changes nothing and committing 52
  // stores 52.
  if (system && counter > system->next_event_id) system->next_event_id = counter;
}

uint64_t event_clock_now(const EventSystem* system) { return system ? system->clock : 0; }

}  // namespace kiln::soundmw
