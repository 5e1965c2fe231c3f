// The running title, headless, with its sound mixed into the null sink: the
// main menu's options open the settings menu, whose first row opens the
// volume screen; lowering the music slider
// quietens the front end's track at once, confirming writes the lowered
// value into the saved record, and a second run starts at the saved volume.
// Opened again, a lowered slider taken back with B puts the saved volume
// back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/records/player_record.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/volume_settings_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "game/flow/state_manager.h"
#include "gl_title_capture.h"
#include "kiln/audio/audio_system.h"
#include "kiln/cvar/cvar.h"
#include "kiln/input/input_system.h"
#include "kiln/soundmw/api.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_track.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace mw = kiln::soundmw;

constexpr int kFrameLimit = 4000;
constexpr uint32_t kMixFrames = 800;
constexpr int kSettleFrames = 40;
constexpr int kLeftPresses = 4;

float saved_music(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.size() != kRecordSize) return -1.0f;
  return load_be_f32(bytes.data() + rec::sound_volume_first);
}

float peak_of_latest(SoundLayer* layer) {
  const std::vector<float> frames = mw::event_system_output(layer->event_system)->capture().latest(kMixFrames * 4);
  float peak = 0.0f;
  for (float v : frames) peak = std::max(peak, std::fabs(v));
  return peak;
}

MainMenuScreen* menu_standing() {
  MainMenuScreen* menu = test::on_stage<MainMenuScreen>();
  return menu != nullptr && test::front_idle() && menu->move_direction == 0 ? menu : nullptr;
}

struct Heard {
  float menu_peak = 0.0f;
  float lowered_peak = 1.0f;
  float lowered_setting = -1.0f;
  float confirmed_setting = -1.0f;
  float saved_before = -1.0f;
  float saved_after = -1.0f;
  float after_back_setting = -1.0f;
  bool opened_twice = false;
  float restart_setting = -1.0f;
};

// One run's walk: `lower` walks the menu to the volume screen and lowers
// the music, confirms, then opens it again and backs out of a change; the
// other run only reads the volume the start-up applied.
class Walk {
 public:
  Walk(Heard* heard, std::filesystem::path file, bool lower) : heard_(heard), file_(std::move(file)), lower_(lower) {}

  void frame(int frame) {
    SoundLayer* layer = sound_layer_published;
    if (layer) mw::event_system_pump(layer->event_system, kMixFrames);
    if (pad_.busy(frame) || frame < until_) return;
    switch (stage_) {
      case 0:
        if (menu_standing() == nullptr || track_name == nullptr) return;
        wait(frame, kSettleFrames);
        stage_ = 1;
        return;
      case 1:
        if (!lower_) {
          heard_->restart_setting = volume_setting_a;
          finish();
          return;
        }
        heard_->menu_peak = peak_of_latest(layer);
        heard_->saved_before = saved_music(file_);
        stage_ = 2;
        return;
      case 2:
      case 8: {
        // The carousel turned to the options, then taken.
        MainMenuScreen* menu = menu_standing();
        if (menu == nullptr) return;
        pad_.press(frame, menu->selected == menu->entry_e ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_DPAD_RIGHT);
        if (menu->selected == menu->entry_e) ++stage_;
        return;
      }
      case 3:
      case 9:
        if (settings_menu() != nullptr) {
          pad_.press(frame, ki::X_INPUT_GAMEPAD_A);
          return;
        }
        if (screen() == nullptr) return;
        pad_.press(frame, ki::X_INPUT_GAMEPAD_DPAD_DOWN);
        ++stage_;
        return;
      case 4:
      case 10:
        if (screen() == nullptr || screen()->list->selected != 1) return;
        if (presses_ < kLeftPresses) {
          ++presses_;
          pad_.press(frame, ki::X_INPUT_GAMEPAD_DPAD_LEFT);
          return;
        }
        presses_ = 0;
        wait(frame, kSettleFrames);
        ++stage_;
        return;
      case 5:
        heard_->lowered_peak = peak_of_latest(layer);
        heard_->lowered_setting = volume_setting_a;
        pad_.press(frame, ki::X_INPUT_GAMEPAD_DPAD_DOWN);
        stage_ = 6;
        return;
      case 6:
        if (screen() == nullptr || screen()->list->selected != 2) return;
        heard_->confirmed_setting = volume_setting_a;
        pad_.press(frame, ki::X_INPUT_GAMEPAD_A);
        stage_ = 7;
        return;
      case 7:
        if (back_from_settings_menu(frame) || menu_standing() == nullptr) return;
        heard_->saved_after = saved_music(file_);
        stage_ = 8;
        return;
      case 11:
        heard_->opened_twice = true;
        pad_.press(frame, ki::X_INPUT_GAMEPAD_B);
        stage_ = 12;
        return;
      case 12:
        if (back_from_settings_menu(frame) || menu_standing() == nullptr) return;
        heard_->after_back_setting = volume_setting_a;
        finish();
        return;
      default:
        return;
    }
  }

 private:
  static SettingsMenuScreen* settings_menu() {
    SettingsMenuScreen* s = test::on_stage<SettingsMenuScreen>();
    return s != nullptr && test::front_idle() ? s : nullptr;
  }
  // The volume screen goes back to the settings menu, and B from there to
  // the main menu.
  bool back_from_settings_menu(int frame) {
    if (settings_menu() == nullptr) return false;
    pad_.press(frame, ki::X_INPUT_GAMEPAD_B);
    return true;
  }
  static VolumeSettingsScreen* screen() {
    VolumeSettingsScreen* s = test::on_stage<VolumeSettingsScreen>();
    return s != nullptr && test::front_idle() ? s : nullptr;
  }
  void wait(int frame, int frames) { until_ = frame + frames; }
  void finish() {
    state_manager_request_quit();
    stage_ = 99;
  }

  Heard* heard_;
  std::filesystem::path file_;
  bool lower_;
  test::PadWalk pad_;
  int stage_ = 0;
  int until_ = 0;
  int presses_ = 0;
};

test::TitleScriptRun run(const std::filesystem::path& work, Walk* walk) {
  test::boot_reset();
  test::TitleScript script;
  script.headless = true;
  // The sound worker sets the volumes on its own clock: the frames keep the
  // display's pace.
  script.paced = true;
  script.frames = kFrameLimit;
  script.show = [] { kiln::cvar::SetFlag("sound_null_sink", "true"); };
  script.before_frame = [walk](int frame) { walk->frame(frame); };
  test::TitleScriptRun r = test::run_title_with_script(test::sample_game_root(), work, script);
  kiln::cvar::SetFlag("sound_null_sink", "false");
  return r;
}

TEST(TitleVolumeSettingsTest, TheMusicSliderIsHeardAtOnceSavedOnConfirmAndRestoredOnBack) {
  vantor::test::TempDir dir;
  const std::filesystem::path file = test::saved_record_path(dir.path() / "user");
  Heard heard;
  Walk first(&heard, file, true);
  EXPECT_EQ(run(dir.path(), &first).result, 0);
  EXPECT_GT(heard.menu_peak, 0.1f);
  EXPECT_NEAR(heard.saved_before, 1.0f, 1e-6f) << "a fresh record's music is full";
  EXPECT_LT(heard.lowered_setting, 0.9f);
  EXPECT_GT(heard.lowered_setting, 0.0f);
  EXPECT_LT(heard.lowered_peak, heard.menu_peak * 0.95f) << "the track is quieter at once";
  EXPECT_FLOAT_EQ(heard.saved_after, heard.confirmed_setting) << "confirm saved the slider's value";
  EXPECT_TRUE(heard.opened_twice);
  EXPECT_FLOAT_EQ(heard.after_back_setting, heard.saved_after) << "back restores the saved volume";

  Walk second(&heard, file, false);
  EXPECT_EQ(run(dir.path(), &second).result, 0);
  EXPECT_FLOAT_EQ(heard.restart_setting, heard.saved_after) << "the next start applies the saved volume";
}

}  // namespace
}  // namespace vantor::host
