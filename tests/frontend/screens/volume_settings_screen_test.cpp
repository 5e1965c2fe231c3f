// The volume screen over the local player's record: the sliders open at the
// stored values, a move is set at once (the effects slider's sample plays
// as its movement adds up), left and right drive the focused slider and no
// other key is taken, back restores the stored volumes and confirm stores
// and saves both, whoever controls the front end.
#include <gtest/gtest.h>

#include <vector>

#include "../record_ui_fixture.h"
#include "core/text/action_queue.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "frontend/screens/volume_settings_screen.h"
#include "game/play/play_phase.h"
#include "platform/system/service_registry.h"
#include "sound/frontend/sound_triggers.h"
#include "support/fake_record_services.h"
#include "ui/controls/ui_slider.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::testing {
namespace {

struct VolumeSets : test::FakeRecordServices {
  void sound_volume_set_first(float v) override { music.push_back(v); }
  void sound_volume_set_second(float v) override { effects.push_back(v); }
  std::vector<float> music, effects;
};

std::vector<int32_t> g_sounds;

class VolumeScreenTest : public RecordUiTest {
 protected:
  void SetUp() override {
    RecordUiTest::SetUp();
    set.records[0].set_f32(rec::sound_volume_second, 0.5f);
    set.records[0].set_f32(rec::sound_volume_first, 0.25f);
    g_sounds.clear();
    sound_trigger_observer_set([](int32_t id) { g_sounds.push_back(id); });
    action_queue_clear(action_queue_get());
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    delete screen;
    play_phase_block().active_user_slot = 0;
    RecordUiTest::TearDown();
  }
  void open() {
    screen = volume_screen_create(0);
    sounds.music.clear();
    sounds.effects.clear();
    g_sounds.clear();
  }
  bool press(uint32_t key) {
    UiInputEvent event{};
    event.reserved_word = key;
    return screen->handle_input(kUiInputList, &event);
  }
  int samples() const {
    int n = 0;
    for (int32_t id : g_sounds) n += id == 49 ? 1 : 0;
    return n;
  }

  VolumeSets sounds;
  VolumeSettingsScreen* screen = nullptr;
};

TEST_F(VolumeScreenTest, MovesAreSetAtOnceAndTheSamplePlaysAsTheEffectsMovementAddsUp) {
  open();
  EXPECT_FLOAT_EQ(ui_slider_get_value(screen->first_slider), 0.5f);
  EXPECT_FLOAT_EQ(ui_slider_get_value(screen->second_slider), 0.25f);
  struct Frame {
    float first, second;
    int samples;  // played so far
    size_t effects_sets, music_sets;
  };
  // The first update takes the opening values over without a sample; a
  // still frame arms it; then it plays each time the movement reaches 0.2.
  const Frame frames[] = {
      {0.5f, 0.25f, 0, 1, 1}, {0.5f, 0.25f, 0, 1, 1}, {0.55f, 0.25f, 1, 2, 1}, {0.6f, 0.25f, 1, 3, 1},
      {0.7f, 0.25f, 1, 4, 1}, {0.8f, 0.25f, 2, 5, 1}, {0.8f, 0.5f, 2, 5, 2},   {0.8f, 0.75f, 2, 5, 3},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    screen->first_slider->value = frames[i].first;
    screen->second_slider->value = frames[i].second;
    screen->update(0.0f);
    EXPECT_EQ(samples(), frames[i].samples);
    ASSERT_EQ(sounds.effects.size(), frames[i].effects_sets);
    ASSERT_EQ(sounds.music.size(), frames[i].music_sets);
    EXPECT_FLOAT_EQ(sounds.effects.back(), frames[i].first);
    EXPECT_FLOAT_EQ(sounds.music.back(), frames[i].second);
  }
}

TEST_F(VolumeScreenTest, LeftAndRightDriveOnlyTheFocusedSliderLeftWinning) {
  struct Case {
    int32_t row;
    uint32_t key;
    bool handled;
    float first_speed, second_speed;
  };
  const Case cases[] = {
      {0, kUiKeyRight, true, 6.0f, 0.0f},
      {0, kUiKeyLeft | kUiKeyRight, true, -6.0f, 0.0f},
      {1, kUiKeyLeft, true, 0.0f, -6.0f},
      {2, kUiKeyLeft, false, 0.0f, 0.0f},
      // B is the list's: the screen leaves it untaken.
      {0, kUiKeyBack, false, 0.0f, 0.0f},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    screen->first_slider->speed = 0.0f;
    screen->second_slider->speed = 0.0f;
    screen->list->selected = c.row;
    EXPECT_EQ(press(c.key), c.handled);
    EXPECT_FLOAT_EQ(screen->first_slider->speed, c.first_speed);
    EXPECT_FLOAT_EQ(screen->second_slider->speed, c.second_speed);
  }
}

TEST_F(VolumeScreenTest, BackRestoresTheStoredVolumesAndConfirmStoresAndSavesThem) {
  open();
  ui_slider_set_value(screen->first_slider, 0.0f);
  ui_slider_set_value(screen->second_slider, 1.0f);
  screen->update(0.0f);
  screen->on_back();
  EXPECT_FLOAT_EQ(sounds.effects.back(), 0.5f);
  EXPECT_FLOAT_EQ(sounds.music.back(), 0.25f);
  EXPECT_FLOAT_EQ(set.records[0].f32(rec::sound_volume_second), 0.5f) << "back leaves the record";
  delete screen;

  open();
  ui_slider_set_value(screen->first_slider, 0.0f);
  ui_slider_set_value(screen->second_slider, 1.0f);
  EXPECT_FALSE(screen->on_item_event(screen->first_item, 1, nullptr));
  EXPECT_FLOAT_EQ(set.records[0].f32(rec::sound_volume_second), 0.5f);
  EXPECT_TRUE(screen->on_item_event(screen->confirm_item, 1, nullptr));
  EXPECT_FLOAT_EQ(set.records[0].f32(rec::sound_volume_second), 0.0f);
  EXPECT_FLOAT_EQ(set.records[0].f32(rec::sound_volume_first), 1.0f);
  EXPECT_EQ(profile_checksum_valid(set.records[0]), 1) << "the record was checksummed for its save";
}

// The volumes are the local player's, whoever controls the front end.
TEST_F(VolumeScreenTest, TheRecordIsTheLocalPlayersWhoeverControlsTheFrontEnd) {
  for (const int32_t active : {-1, 1}) {
    SCOPED_TRACE(active);
    play_phase_block().active_user_slot = active;
    set.records[0].set_f32(rec::sound_volume_second, 0.5f);
    set.records[1].set_f32(rec::sound_volume_second, 0.75f);
    open();
    EXPECT_FLOAT_EQ(ui_slider_get_value(screen->first_slider), 0.5f);
    ui_slider_set_value(screen->first_slider, 0.125f);
    EXPECT_TRUE(screen->on_item_event(screen->confirm_item, 1, nullptr));
    EXPECT_FLOAT_EQ(set.records[0].f32(rec::sound_volume_second), 0.125f);
    EXPECT_FLOAT_EQ(set.records[1].f32(rec::sound_volume_second), 0.75f);
    delete screen;
    screen = nullptr;
  }
}

}  // namespace
}  // namespace vantor::testing
