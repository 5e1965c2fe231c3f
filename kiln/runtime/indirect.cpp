/*
 * Keeps one process-wide table of translated functions, sorted by guest address, and finds
 * indirect call targets in it by binary search. Registration swaps in a whole checked copy under
 * an exclusive lock, while look-ups share the lock; a miss yields a stub instead of null.
 */
#include "kiln/runtime/indirect.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "kiln/logging/logging.h"

namespace kiln::runtime {
namespace {

struct Table {
  std::shared_mutex mutex;
  std::vector<FunctionTableEntry> entries;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

kernel::X_STATUS RegisterFunctionTable(const FunctionTableEntry* records, std::size_t max_records) {
  if (!records) return kernel::X_STATUS_INVALID_PARAMETER;
  // Collected aside without the lock, so a refused table leaves the registered one untouched.
  std::vector<FunctionTableEntry> entries;
  for (std::size_t i = 0;; ++i) {
    // With max_records 2, index 2 may still hold the terminator; reaching index 3 means it is
    // missing.
    if (i > max_records) return kernel::X_STATUS_INVALID_PARAMETER;  // no terminator in bounds
    const FunctionTableEntry& e = records[i];
    if (e.guest_address == 0 && e.host_function == nullptr) break;
    if (e.guest_address == 0 || e.guest_address > 0xFFFFFFFFull || e.host_function == nullptr)
      return kernel::X_STATUS_INVALID_PARAMETER;
    // Strictly ascending order rejects duplicates and is what the binary search depends on.
    if (!entries.empty() && e.guest_address <= entries.back().guest_address)
      return kernel::X_STATUS_INVALID_PARAMETER;
    entries.push_back(e);
  }
  auto& t = table();
  std::unique_lock lock(t.mutex);
  t.entries = std::move(entries);
  return kernel::X_STATUS_SUCCESS;
}

void ClearFunctionTable() {
  auto& t = table();
  std::unique_lock lock(t.mutex);
  t.entries.clear();
}

std::size_t RegisteredFunctionCount() {
  auto& t = table();
  std::shared_lock lock(t.mutex);
  return t.entries.size();
}

GuestFunction ResolveIndirectFunction(uint32_t guest_address) {
  auto& t = table();
  std::shared_lock lock(t.mutex);
  auto it = std::lower_bound(t.entries.begin(), t.entries.end(), uint64_t{guest_address},
                             [](const FunctionTableEntry& e, uint64_t a) { return e.guest_address < a; });
  // lower_bound gives the first entry not below the address, so an address between two entries
  // must be ruled out here.
  if (it != t.entries.end() && it->guest_address == guest_address) return it->host_function;
  return &UnresolvedIndirectCall;
}

void UnresolvedIndirectCall(GuestContext& ctx, uint8_t* /*base*/) {
  static const LogCategoryId cpu = RegisterLogCategory("cpu");
  if (auto* log = GetLoggerRaw(cpu)) {
    log->error("Indirect call to unknown guest function 0x{:08X}", ctx.indirect_call_word);
  }
  ctx.r3 = 0;
}

}  // namespace kiln::runtime
