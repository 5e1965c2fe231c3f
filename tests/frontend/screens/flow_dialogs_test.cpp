// The flow dialogs: who may open them, at most one of each, the pause that
// a refused dialog gives back, and the globals every dialog clears itself.
#include <gtest/gtest.h>

#include "frontend/screens/flow_dialogs.h"
#include "game/flow/game_object.h"
#include "game/play/play_phase.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "../economy_fixture.h"

namespace vantor::testing {
namespace {

class FlowDialogsTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    play_phase_block_reset();
    play_phase_block().play_phase = kPhaseRunning;
  }
  void TearDown() override {
    ui_modal_clear();
    play_phase_block_reset();
    game_object_get()->variant_word = 0;
    EntryTest::TearDown();
  }
  int32_t phase() const { return play_phase_block().play_phase.load(); }
  FlowDialogListener listener;
};

TEST_F(FlowDialogsTest, OnlyUserZeroOpensOneDialogOfEachKind) {
  FlowDialogListener disabled;
  disabled.enabled = 0;
  pause_choice_dialog_open(&disabled, 0);
  pause_choice_dialog_open(&listener, 1);
  EXPECT_EQ(pause_choice_dialog, nullptr);
  EXPECT_EQ(phase(), kPhaseRunning);
  pause_choice_dialog_open(&listener, 0);
  PauseChoiceDialog* first = pause_choice_dialog;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(phase(), kPhasePaused);
  EXPECT_EQ(ui_modal_top(), first);
  pause_choice_dialog_open(&listener, 0);
  EXPECT_EQ(pause_choice_dialog, first);
  EXPECT_EQ(ui_modal_count(), 1);
  // Continue closes it; the pause stays for the pause menu.
  pause_choice_continue(first);
  EXPECT_EQ(pause_choice_dialog, nullptr);
  // The online end's form follows the variant word at open time.
  for (const uint32_t variant : {1u, 0u}) {
    game_object_get()->variant_word = variant;
    online_end_dialog_open(&listener, 0);
    ASSERT_NE(online_end_dialog, nullptr);
    EXPECT_EQ(dynamic_cast<OnlineEndDialogA*>(online_end_dialog) != nullptr, variant == 1);
    ui_modal_clear();
    ui_manager_frame_pass(1, 0.0f);
    // Released by the stack: the global goes with it.
    EXPECT_EQ(online_end_dialog, nullptr);
  }
}

TEST_F(FlowDialogsTest, ARefusedPauseChoiceGivesThePlayBack) {
  for (int i = 0; i < ui_constants::kModalCapacity; ++i) ui_modal_push(new UiElement("filler"), 0);
  pause_choice_dialog_open(&listener, 0);
  EXPECT_EQ(pause_choice_dialog, nullptr);
  EXPECT_EQ(phase(), kPhaseRunning);
  online_end_dialog_open(&listener, 0);
  EXPECT_EQ(online_end_dialog, nullptr);
  // Afterwards the openers work again.
  ui_modal_clear();
  pause_choice_dialog_open(&listener, 0);
  EXPECT_NE(pause_choice_dialog, nullptr);
}

}  // namespace
}  // namespace vantor::testing
