// The profile error screen: the fresh start is its first choice, and each
// choice moves the start-up state (a fresh record or another load); any
// other item moves nothing.
#include <gtest/gtest.h>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/profile_error_screen.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {
namespace {

TEST(ProfileErrorScreenTest, EachChoiceMovesTheStartUp) {
  PlayerRecordSet records;
  record_set_construct(records);
  player_record_set_install(&records);
  save_scheduler().reset_state();
  StartupState state;
  state.initialise();
  ProfileErrorScreen* screen = profile_error_screen_create(nullptr);
  ASSERT_EQ(screen->list->count, 2);
  EXPECT_EQ(screen->list->entries[0], screen->item_417);
  EXPECT_EQ(screen->list->entries[1], screen->item_109);
  ASSERT_NE(screen->panel->heading, nullptr);
  EXPECT_EQ(screen->panel->heading->text, get_message_text(416));
  const struct {
    UiElement* item;
    int32_t step;
  } cases[] = {{screen->item_417, 13}, {screen->item_109, 9}, {screen->panel, 10}, {nullptr, 10}};
  for (const auto& c : cases) {
    state.step = 10;
    EXPECT_TRUE(screen->on_item_event(c.item, 1, nullptr));
    EXPECT_EQ(state.step, c.step);
  }
  screen->destroy(1);
  player_record_set_install(nullptr);
  save_scheduler().reset_state();
}

}  // namespace
}  // namespace vantor
