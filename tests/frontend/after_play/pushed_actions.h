// The after-play tests' action table: every id known, each push recorded,
// so that the events the screens post can be read back in order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/text/action_queue.h"
#include "frontend/constants.h"

namespace vantor::testing {

inline std::vector<int32_t>& pushed() {
  static std::vector<int32_t> log;
  return log;
}
inline void record_push(int32_t action, int32_t flag) {
  if (flag == 1) pushed().push_back(action);
}
inline constexpr size_t kPushedRows = size_t(frontend_constants::kActionCount);
inline const std::array<ActionRecord, kPushedRows>& pushed_action_rows() {
  static const std::array<ActionRecord, kPushedRows> rows = [] {
    std::array<ActionRecord, kPushedRows> r{};
    for (int32_t i = 0; i < int32_t(kPushedRows); ++i) r[size_t(i)] = {i, 0, &record_push};
    return r;
  }();
  return rows;
}
// Installed by a fixture's set-up, taken away by its tear-down.
inline void pushed_actions_install() {
  action_table_install(pushed_action_rows().data(), pushed_action_rows().size());
  pushed().clear();
}
inline void pushed_actions_remove() { action_table_install(nullptr, 0); }

}  // namespace vantor::testing
