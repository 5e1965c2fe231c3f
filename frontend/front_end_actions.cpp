/*
 * Builds the action table that maps each action number to the function opening its screen, and
 * installs it for the action queue. Actions without a screen here fall to navigate, which only
 * records the action and its direction for front_navigation_last.
 */
#include "frontend/front_end_actions.h"

#include <array>

#include "core/action_queue.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/front_pages.h"
#include "frontend/main_menu_screen.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
constexpr int32_t kEventPauseOpen = 24;

FrontNavigation g_last;

void navigate(int32_t action, int32_t flag) {
  g_last.action = action;
  g_last.flag = flag;
}

// Forwards opens the screen; a step back to it opens it again.
void open_main_menu(int32_t, int32_t) { main_menu_open(0); }
void open_plain_page(int32_t action, int32_t) { plain_page_open(action); }

ActionHandler opener_of(int32_t action) {
  if (action == fc::kActionMainMenu) return &open_main_menu;
  if (action == fc::kActionPausePage) return &open_plain_page;
  if (action >= fc::kActionStartupFirst && action <= fc::kActionStartupLast) return &open_plain_page;
  return &navigate;
}

// Row i describes action i, and its title message is the first title message plus i, so the title
// messages must keep the order of the actions.
std::array<ActionRecord, fc::kActionCount> make_action_rows() {
  std::array<ActionRecord, fc::kActionCount> rows{};
  for (int32_t i = 0; i < fc::kActionCount; ++i) rows[size_t(i)] = {i, fc::kActionTitleFirstMessage + i, opener_of(i)};
  return rows;
}
}  // namespace

const FrontNavigation& front_navigation_last() { return g_last; }

void front_end_action_table_install() {
  // Built on the first call and kept until exit, so the pointer handed over stays valid.
  static const std::array<ActionRecord, fc::kActionCount> rows = make_action_rows();
  action_table_install(rows.data(), rows.size());
}

void front_end_pause_open() { action_dispatch_event(&action_state, kEventPauseOpen); }

}  // namespace vantor
