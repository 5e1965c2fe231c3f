/*
 * Builds the session time in layers: a raw tick, the time elapsed since this context's base, and a
 * correction by a pair of remote and local bases. Sync samples set that pair; until it is valid
 * and the local slot is present, readers get the uncorrected elapsed time.
 */
#include "core/session/session_clock.h"

#include "core/network/net_interfaces.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"
#include "platform/threads/timer.h"

namespace vantor {

namespace sc = session_constants;

uint32_t net_tick_ms() {
  SessionContext* context = session_context_current();
  if (context->tick_ms) return context->tick_ms();
  const double ms = double(clock_ticks_now()) * clock_seconds_per_tick() * 1000.0;
  // Going through 64 bits makes the value wrap modulo 2^32; a direct conversion of a too large
  // double is undefined.
  return uint32_t(uint64_t(ms));
}

uint32_t session_elapsed_ms() {
  SessionContext* context = session_context_current();
  const uint32_t tick = net_tick_ms();
  // A separate flag is needed because 0 is a valid base tick.
  if (!context->tick_base_taken) {
    context->tick_base = tick;
    context->tick_base_taken = true;
  }
  return tick - context->tick_base;
}

bool session_time_reference_valid(const SessionManager* manager) {
  if (manager->session && manager->session->host_role() == 0) return true;
  return manager->clock_local_base != 0;
}

namespace {

bool local_slot_present(const SessionManager* manager) {
  const int32_t s = manager->local_slot;
  return uint32_t(s) < uint32_t(sc::kSlotCount) && manager->slot_present[s] != 0;
}

}  // namespace

bool session_manager_synced(const SessionManager* manager) {
  return local_slot_present(manager) && session_time_reference_valid(manager);
}

uint32_t session_clock_ms(const SessionManager* manager) {
  const uint32_t elapsed = session_elapsed_ms();
  if (!manager || !session_manager_synced(manager)) return elapsed;
  // With elapsed 10000, remote base 50000 and local base 8000 the result is 52000.
  return uint32_t(int64_t(elapsed) + manager->clock_remote_base - manager->clock_local_base);
}

float session_clock_seconds(const SessionManager* manager) {
  return float(session_clock_ms(manager)) * sc::kSecondsPerMs;
}

void session_time_sync_sample(SessionManager* manager, uint32_t sequence, uint32_t remote_time) {
  if (sequence == 0) manager->sync_samples.clear();
  const uint32_t local = session_elapsed_ms();
  // A repeated sequence number keeps the sample that came first.
  const auto [entry, inserted] = manager->sync_samples.try_emplace(sequence, remote_time, local);
  // Only the insertion that brings the series to five distinct samples computes a reference;
  // repeats and later samples stop here.
  if (!inserted || manager->sync_samples.size() != sc::kSyncSeriesLength) return;
  uint32_t sum = 0;
  int32_t count = 0;
  auto previous = manager->sync_samples.begin();
  for (auto it = std::next(previous); it != manager->sync_samples.end(); previous = it++) {
    if (it->first != previous->first + 1) continue;
    // Adds how much longer the remote gap was than the local one. Local gaps of 510, 490, 500 and
    // 504 against remote gaps of 500 sum to -4, so the offset is -1. A missing number skips its
    // pair.
    sum += (it->second.first - previous->second.first) - (it->second.second - previous->second.second);
    count += 1;
  }
  if (count == 0) return;
  // The unsigned sum is read as signed here, so negative drift survives the division.
  const int32_t offset = int32_t(sum) / count;
  const uint32_t latest_remote = manager->sync_samples.rbegin()->second.first;
  manager->clock_remote_base = int64_t(uint32_t(latest_remote + uint32_t(offset)));
  manager->clock_local_base = int64_t(session_elapsed_ms());
}

}  // namespace vantor
