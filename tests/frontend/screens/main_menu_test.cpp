// The main menu: its title images' render set-up, and the online modes the
// first entry sets only for a pad while the network is not ready.
#include <gtest/gtest.h>

#include "core/text/action_queue.h"
#include "frontend/screens/main_menu_screen.h"
#include "online/services/online_services.h"
#include "render/device/render_state.h"
#include "ui/text/text_panel.h"
#include "ui/widgets/ui_image.h"
#include "../economy_fixture.h"

namespace vantor::testing {
namespace {

// Reports ready on every call; the cases without a ready network install a null context instead of
// a second class.
class ReadyContext : public NetContextState {
 public:
  uint32_t net_context_state() const override { return kNetContextReady; }
};

using MainMenuTest = EntryTest;

TEST_F(MainMenuTest, TitleImagesUseTheSharedImageProgram) {
  MainMenuScreen* menu = main_menu_create(0);
  for (UiImage* image : {menu->first_image, menu->second_image}) {
    // Stops here on a missing image, since the next line dereferences the render state looked up
    // from it.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(ui_image_render_state(image)->program, ui_image_program_one());
  }
  menu->destroy(1);
}

TEST_F(MainMenuTest, FirstEntrySetsTheOnlineModesOnlyForAPadWhileTheNetworkIsNotReady) {
  // Word 0 marks the pad and -1 other input; only 0 without a ready context turns the mode from 1
  // to 0.
  const struct {
    int32_t first_word;
    bool ready;
    uint8_t online_mode_after;
  } cases[] = {{0, false, 0}, {0, true, 1}, {-1, false, 1}, {-1, true, 1}};
  OnlineServices* online = get_online_services();
  ASSERT_NE(online, nullptr);
  ReadyContext context;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first word " << c.first_word << ", ready " << c.ready);
    MainMenuScreen* menu = main_menu_create(0);
    // The confirm key below is meant for the first entry, so that entry must hold the selection.
    ASSERT_EQ(menu->selected, menu->entry_primary);
    online->record.network.context = c.ready ? &context : nullptr;
    // Starts at 1 so that a 0 afterwards shows the key press changed it.
    online->online_mode = 1;
    UiInputEvent event{};
    event.marker_state = c.first_word;
    event.reserved_word = kUiKeyConfirm;
    EXPECT_TRUE(menu->handle_input(1, &event));
    EXPECT_EQ(online->online_mode, c.online_mode_after);
    // The context is a local of this test, so the services must drop their pointer to it before it
    // goes; the requests, mode and queue are reset so no case sees the one before.
    online->record.network.context = nullptr;
    online->requested_operations.clear();
    online->online_mode = 0;
    action_queue_clear(action_queue_get());
    menu->destroy(1);
  }
}

}  // namespace
}  // namespace vantor::testing
