// The item info screens over a small grid: the callout is filled once per
// change of the selected item, open only for an available item; accept
// takes an unlocked item (closing the callout) and refuses a locked one
// with sound 26 on the first screen, while the open screen takes any item.
#include <gtest/gtest.h>

#include <map>

#include "core/text/action_queue.h"
#include "../front_fixture.h"
#include "frontend/flow/action_table.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/model/item_descriptor.h"
#include "game/flow/state_requests.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/dialogs/item_callout.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "../../ui/ui_test_support.h"

namespace vantor::testing {
namespace {

std::vector<int32_t> g_sounds;

bool any_item(const void* record, GridItemDescriptor* out) {
  if (record == nullptr) return false;
  *out = GridItemDescriptor{};
  out->name_key = "item";
  return true;
}

class ItemInfoTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    ui_game_services_set(&game_);
    ui_frame_counter_set(0);
    ui_setup();
    grid_->table = catalogue({{}, {}, {}});
    grid_->menu_grid_set_mode(3, 13);
    grid_->mode = 1;  // items open by progress
    menu_object = grid_.get();
    grid_item_descriptor_source_set(&any_item);
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    action_state.current_id = 3;
    action_queue_clear(action_queue_get());
    action_queue_set_flag(action_queue_get(), 0);
    set_progress(grid_->mode_index, 0, 0);  // item 0 open, the others locked
    g_sounds.clear();
    sound_trigger_observer_set([](int32_t id) { g_sounds.push_back(id); });
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    grid_item_descriptor_source_set(nullptr);
    action_table_destroy(&action_state);
    action_table_construct(&action_state);
    menu_object = nullptr;
    grid_.reset();
    ui_teardown();
    ui_modal_clear();
    ui_game_services_set(nullptr);
  }
  void select(int32_t element) { grid_select_element(grid_.get(), element); }
  static bool accept(ItemInfoScreen* s) {
    UiInputEvent e{};
    e.reserved_word = kUiKeyConfirm;
    return s->handle_input(kUiInputList, &e);
  }
  FakeUiGame game_;
  std::unique_ptr<CatalogueGrid> grid_ = std::make_unique<CatalogueGrid>();
};

TEST_F(ItemInfoTest, AvailabilityAndAcceptByScreen) {
  struct Case {
    bool open_screen;
    int32_t element;
    int32_t action_state_id;
    uint8_t callout_open;  // after the refresh
    bool refused;          // sound 26 on accept
  };
  const Case cases[] = {
      {false, 0, 3, 1, false}, {false, 1, 3, 0, true}, {false, 0, 5, 0, false},
      {true, 1, 3, 1, false},  {true, 0, 5, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.open_screen << " " << c.element << " " << c.action_state_id);
    ItemInfoScreen* s = c.open_screen ? open_item_screen_create(0) : item_info_screen_create(0);
    action_state.current_id = c.action_state_id;
    select(c.element);
    ASSERT_NE(grid_selected_item(grid_.get()), nullptr);
    s->update(0.0f);
    EXPECT_EQ(s->last_item, grid_selected_item(grid_.get())->record);
    EXPECT_EQ(s->dialog->shown, c.callout_open);
    g_sounds.clear();
    EXPECT_TRUE(accept(s));
    EXPECT_EQ(g_sounds == std::vector<int32_t>{26}, c.refused);
    if (!c.refused) {
      EXPECT_EQ(s->dialog->shown, 0) << "taking the item closes the callout";
    }
    s->destroy(1);
  }
}

TEST_F(ItemInfoTest, TheCalloutIsFilledOncePerChangeOfTheSelection) {
  ItemInfoScreen* s = item_info_screen_create(0);
  select(0);
  s->update(0.0f);
  ASSERT_EQ(s->dialog->shown, 1);
  s->dialog->shown = 7;  // a refresh would overwrite it
  s->update(0.0f);
  EXPECT_EQ(s->dialog->shown, 7) << "the same item is not filled again";
  select(1);
  s->update(0.0f);
  EXPECT_EQ(s->dialog->shown, 0);
  s->destroy(1);
}

}  // namespace
}  // namespace vantor::testing
