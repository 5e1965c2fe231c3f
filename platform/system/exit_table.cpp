/*
 * Collects the thunks that release program-wide objects and runs them from the last registered
 * back to the first. One mutex guards the table and its limit; the walk lets go of it around each
 * thunk, so a thunk may itself register or count others.
 */
#include "platform/system/exit_table.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#include "kiln/logging/logging.h"

#include <spdlog/spdlog.h>

namespace vantor {

namespace {

struct ExitEntry {
  ExitThunk thunk = nullptr;
  void (*object_thunk)(void*) = nullptr;
  void* object = nullptr;
  // Kept as a pointer only, so the text must last until the thunk has run.
  const char* name = nullptr;
  bool empty() const { return thunk == nullptr && object_thunk == nullptr; }
};

// Built on first registration and never destroyed: it outlives every thunk.
std::vector<ExitEntry>& exit_time_table() {
  static auto* table = new std::vector<ExitEntry>;
  return *table;
}

// Function-local statics may register from any thread at their first use.
std::mutex g_mutex;
size_t g_limit = 0;
std::atomic<bool> g_logging{false};

}  // namespace

namespace {
int entry_add(const ExitEntry& entry) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<ExitEntry>& table = exit_time_table();
  // Entries already run still count here, since the walk blanks them in place and empties the
  // table only at its end.
  if (g_limit != 0 && table.size() >= g_limit) return -1;
  try {
    table.push_back(entry);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}
}  // namespace

int exit_thunk_register(ExitThunk thunk, const char* name) {
  if (thunk == nullptr) return -1;
  return entry_add({thunk, nullptr, nullptr, name ? name : "?"});
}

int exit_thunk_register(void (*thunk)(void*), void* object, const char* name) {
  if (thunk == nullptr) return -1;
  return entry_add({nullptr, thunk, object, name ? name : "?"});
}

void exit_thunks_run() {
  std::vector<ExitEntry>& table = exit_time_table();
  std::unique_lock<std::mutex> lock(g_mutex);
  size_t end = table.size();
  size_t i = end;
  while (i > 0) {
    --i;
    // Copied and blanked before the unlock: a registration inside the thunk may move the table's
    // storage, and a blank entry is not run twice.
    const ExitEntry entry = table[i];
    if (entry.empty()) continue;
    table[i] = {};
    lock.unlock();
    if (g_logging.load()) spdlog::info("exit thunk: {}", entry.name);
    if (entry.thunk != nullptr)
      entry.thunk();
    else
      entry.object_thunk(entry.object);
    lock.lock();
    // A thunk that registered another: go on from the new end.
    if (table.size() != end) {
      // With A, B, C registered and C adding D, the walk restarts at 4: D runs, C's blank entry is
      // skipped, then B and A run.
      end = table.size();
      i = end;
    }
  }
  table.clear();
}

size_t exit_thunks_pending() {
  std::lock_guard<std::mutex> lock(g_mutex);
  size_t n = 0;
  for (const ExitEntry& e : exit_time_table())
    if (!e.empty()) ++n;
  return n;
}

void exit_thunk_logging_set(bool on) { g_logging.store(on); }
bool exit_thunk_logging() { return g_logging.load(); }

void exit_table_limit_set_for_testing(size_t limit) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_limit = limit;
}

}  // namespace vantor
