// The front end's rows of the action queue's action table: each action's
// opener, run forwards when the action is pushed and backwards when the
// history steps back to it. Actions whose screens do not exist yet record
// the navigation only.
#pragma once

#include <cstdint>

namespace vantor {

// The navigation the queue ran last for an action without a screen: the
// action and its direction (1 forward, 0 back).
struct FrontNavigation {
  int32_t action = -1;
  int32_t flag = 0;
};
const FrontNavigation& front_navigation_last();

// Installs the front end's rows of the action queue's action table.
void front_end_action_table_install();

}  // namespace vantor
