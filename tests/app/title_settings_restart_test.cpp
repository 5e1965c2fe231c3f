// The running title, headless with its sound mixed into the null sink,
// walked by pad 0 through the settings screens the settings menu offers:
// the effects volume lowered and confirmed, the controls turned and done,
// the play style stepped, both its checks set with the pad and closed, the
// view sliders moved and confirmed. Each reaches the record, the volume the
// sound layer and its categories. A second run starts with
// every value kept and the volumes applied to the mixer's categories; its
// volume and play style screens open at them, and a play hears its sounds
// at the set volume before and after a pause.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/volume_settings_screen.h"
#include "frontend/settings/option_layout_screen.h"
#include "frontend/settings/options_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "frontend/settings/slider_settings_screen.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "kiln/cvar/cvar.h"
#include "kiln/input/input_system.h"
#include "kiln/soundmw/api.h"
#include "kiln/soundmw/channel_group.h"
#include "kiln/soundmw/records.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_track.h"
#include "support/temp_dir.h"
#include "settings_walk.h"
#include "title_boot.h"
#include "ui/controls/ui_slider.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace mw = kiln::soundmw;
namespace fc = frontend_constants;

// The walk is given this limit and the run one frame more, so the frame with the limit's number
// can still be reached.
constexpr int kFrameLimit = 5000;
// Counted from the frame on which settle() is called: a hook on frame 100 makes settled() true
// again from frame 140 on.
constexpr int kSettleFrames = 40;

// The steps' conditions and hooks take no arguments, so the frame number reaches them through this
// copy, which run() refreshes ahead of every walk step.
int g_frame = 0;
// The first frame that counts as settled. Zero also means that no wait has been set yet, which the
// second run's first step relies on; run() puts it back to zero.
int g_until = 0;

// Waits the settle frames from the hook on.
void settle() { g_until = g_frame + kSettleFrames; }
// Also true before the first settle() of a run, as g_until is then 0, so conditions that include
// it do not wait without need.
bool settled() { return g_frame >= g_until; }

using test::idle_on;
using test::menu_on;
using test::settings_on;
// The options screen standing with the pad's focus on a check in a state.
bool check_on(UiToggle* OptionsScreen::*check, uint8_t state) {
  // Focus and state are both asked for, so the same helper can wait for the pad to reach a check
  // (state 0) and then for the click to have taken effect (state 1).
  const OptionsScreen* o = idle_on<OptionsScreen>();
  return o != nullptr && o->focused_check == o->*check && (o->*check)->state == state;
}
// Works for any screen with a `list` that has a selected row. Because settled() is part of it, a
// settle hook on one step holds back the next row_on step, even when the row stays the same.
template <class T>
bool row_on(int32_t row) {
  T* s = idle_on<T>();
  return s != nullptr && s->list->selected == row && settled();
}

// Null while no sound layer is published or when the lookup returns an error. The layer test has
// to come first, since the lookup reads the event system out of it.
mw::SoundCategory* category_named(const char* name) {
  SoundLayer* layer = sound_layer_published;
  mw::SoundCategory* category = nullptr;
  if (layer == nullptr || mw::event_system_get_category(layer->event_system, name, &category) != 0) return nullptr;
  return category;
}

// What the chain of groups above the category gives its sounds.
float heard_volume(const char* name) {
  // Reads the groups rather than the category's own volume, so a volume set further up the chain
  // counts too. A missing category or group gives -1, which matches none of the expected volumes.
  mw::SoundCategory* c = category_named(name);
  if (c == nullptr || c->channel_group == nullptr) return -1.0f;
  return mw::channel_group_chain(static_cast<mw::ChannelGroup*>(c->channel_group)).volume;
}

// The category's own setting alone, without the groups above it; compare heard_volume(). Here too
// -1 means that the category was not found.
float category_volume(const char* name) {
  const mw::SoundCategory* c = category_named(name);
  return c != nullptr ? c->volume : -1.0f;
}

// A snapshot of one moment. The -1 defaults mark what was never read. Two unread snapshots would
// compare equal, so the test also requires the first run's effects and first view value to be
// above 0.
struct Values {
  float effects = -1.0f, music = -1.0f;
  float effects_category = -1.0f, interface_category = -1.0f, music_category = -1.0f;
  uint32_t choice = 99;
  float view_first = -1.0f, view_second = -1.0f;
};

// Gathers the same settings from three places: the global volume settings, the mixer's categories
// and the active player record. Comparing them shows whether a change got all the way through.
void values_into(Values* v) {
  // The letters run against the order of the fields: setting b and the B categories are the
  // effects side, setting a and the A category the music.
  v->effects = volume_setting_b;
  v->music = volume_setting_a;
  v->effects_category = category_volume(kVolumeCategoryB1);
  v->interface_category = category_volume(kVolumeCategoryB2);
  v->music_category = category_volume(kVolumeCategoryA1);
  // Without an active record the three record fields keep their defaults, and the test's checks on
  // them fail.
  if (const PlayerRecord* r = menu_active_player_record()) {
    // This word holds the value of the chosen entry, not its index. The test therefore compares it
    // with kOptionChoices[2].value, while the screen's own `choice` is compared with 2.
    v->choice = r->u32(rec::owner_tag);
    v->view_first = r->f32(rec::display_option_a);
    v->view_second = r->f32(rec::display_option_b);
  }
}

// Shared by both runs. run() renews only the walk, so what the first run recorded is still there
// to be compared with the second run's values.
struct Seen {
  test::StepWalk walk;
  Values lowered;                                        // the effects slider moved, not confirmed
  Values changed;                                        // every screen left
  Values restarted;                                      // the second run at its main menu
  float slider_effects = -1.0f, slider_music = -1.0f;    // the second run's volume screen
  float play_effects = -1.0f, play_music = -1.0f;        // heard in play
  float resumed_effects = -1.0f, resumed_music = -1.0f;  // after a pause
  int play_style_opened = -1;
  int play_style_choice = -1;
  // A check's state is expected to be 0 or 1, so 9 shows that the screen was never read.
  uint8_t play_style_checks[2] = {9, 9};
} g_seen;

// The steps before, then from the standing main menu to the settings
// menu's first row, then the steps after.
std::vector<test::WalkStep> walk_of(std::vector<test::WalkStep> walk, std::initializer_list<test::WalkStep> after) {
  // Three presses to the right lead from the primary entry over the second and entry_d to entry_e,
  // where A opens the settings menu. Each step waits for its entry before the next press, so none
  // is sent while the menu is still on the way.
  walk.insert(
      walk.end(),
      {
          {"main menu", [] { return menu_on(&MainMenuScreen::entry_primary) != nullptr; },
           ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
          {"challenge", [] { return menu_on(&MainMenuScreen::entry_second) != nullptr; },
           ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
          {"online", [] { return menu_on(&MainMenuScreen::entry_d) != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
          {"options", [] { return menu_on(&MainMenuScreen::entry_e) != nullptr; }, ki::X_INPUT_GAMEPAD_A},
      });
  // The list's steps are copied into the vector, which matters because the braces at the call are
  // gone once the walk is built.
  walk.insert(walk.end(), after);
  return walk;
}

// Each step gives a name, the condition to wait for, the pad button (0 for none) and an optional
// hook. Repeated presses on a slider share one condition, so it cannot tell whether a press took
// effect; the values checked afterwards do. The settle hook after the last press lets the slider's
// change arrive before it is read. The effects are read before the confirm row is reached, which
// shows that the slider already acts while it moves. The music and second view rows are only
// passed over, so their values must stay at the defaults.
const std::vector<test::WalkStep> kChange = walk_of(
    {},
    {
        {"volume row", [] { return settings_on(0); }, ki::X_INPUT_GAMEPAD_A},
        {"effects row", [] { return row_on<VolumeSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_LEFT},
        {"effects left 2", [] { return row_on<VolumeSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_LEFT},
        {"effects left 3", [] { return row_on<VolumeSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_LEFT, settle},
        {"effects lowered", [] { return row_on<VolumeSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN,
         [] { values_into(&g_seen.lowered); }},
        {"music row", [] { return row_on<VolumeSettingsScreen>(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"confirm row", [] { return row_on<VolumeSettingsScreen>(2); }, ki::X_INPUT_GAMEPAD_A},
        {"settings menu", [] { return settings_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"row 1", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"controls row", [] { return settings_on(2); }, ki::X_INPUT_GAMEPAD_A},
        {"controls", [] { return row_on<OptionLayoutScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
        {"controls turned", [] { return row_on<OptionLayoutScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"controls done", [] { return row_on<OptionLayoutScreen>(1); }, ki::X_INPUT_GAMEPAD_A},
        {"settings menu again, on the controls", [] { return settings_on(2); }, ki::X_INPUT_GAMEPAD_DPAD_UP},
        {"play style row", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_A},
        // The controls' choice and the play style share the record's word: it
        // opens on the entry the controls just stored.
        {"play style", [] { return idle_on<OptionsScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_DPAD_RIGHT,
         [] { g_seen.play_style_opened = idle_on<OptionsScreen>()->choice; }},
        {"play style 2", [] { return idle_on<OptionsScreen>() != nullptr && idle_on<OptionsScreen>()->choice == 2; },
         ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        // Down reaches each check and A clicks it.
        {"first check", [] { return check_on(&OptionsScreen::first_check, 0); }, ki::X_INPUT_GAMEPAD_A},
        {"first check set", [] { return check_on(&OptionsScreen::first_check, 1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"second check", [] { return check_on(&OptionsScreen::second_check, 0); }, ki::X_INPUT_GAMEPAD_A},
        {"second check set", [] { return check_on(&OptionsScreen::second_check, 1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"play style choice again",
         [] { return idle_on<OptionsScreen>() != nullptr && idle_on<OptionsScreen>()->focused_check == nullptr; },
         ki::X_INPUT_GAMEPAD_A},
        {"settings menu third, on the play style", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"row 2", [] { return settings_on(2); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"view row", [] { return settings_on(3); }, ki::X_INPUT_GAMEPAD_A},
        {"view first", [] { return row_on<SliderSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_LEFT},
        {"view left 2", [] { return row_on<SliderSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_LEFT, settle},
        {"view lowered", [] { return row_on<SliderSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"view second", [] { return row_on<SliderSettingsScreen>(1); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"view confirm", [] { return row_on<SliderSettingsScreen>(2); }, ki::X_INPUT_GAMEPAD_A},
        {"settings menu last, on the view", [] { return settings_on(3); }, ki::X_INPUT_GAMEPAD_B, settle},
        {"main menu again", [] { return idle_on<MainMenuScreen>() != nullptr && settled(); }, 0,
         [] { values_into(&g_seen.changed); }},
    });

// The first step reads what the start-up applied.
const std::vector<test::WalkStep> kRestart = walk_of(
    {{"main menu settled",
      [] {
        // A standing menu is not enough: the step also waits for a track name before it starts
        // counting the settle frames.
        if (idle_on<MainMenuScreen>() == nullptr || track_name == nullptr) return false;
        // The condition is polled repeatedly, so the wait may start only once. Without this test
        // every poll would move g_until ahead and settled() would never become true. Started on
        // frame 300, it lets the step through on frame 340.
        if (g_until == 0) settle();
        return settled();
      },
      0, [] { values_into(&g_seen.restarted); }}},
    {
        {"volume row", [] { return settings_on(0); }, ki::X_INPUT_GAMEPAD_A},
        {"volume screen", [] { return row_on<VolumeSettingsScreen>(0); }, ki::X_INPUT_GAMEPAD_B,
         [] {
           // Used without a null test, as the step's condition already required this screen to be
           // standing. The values are read and the screen is left with B, so nothing is confirmed
           // here.
           VolumeSettingsScreen* s = idle_on<VolumeSettingsScreen>();
           g_seen.slider_effects = ui_slider_get_value(s->first_slider);
           g_seen.slider_music = ui_slider_get_value(s->second_slider);
         }},
        {"settings menu", [] { return settings_on(0); }, ki::X_INPUT_GAMEPAD_DPAD_DOWN},
        {"play style row", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_A},
        {"play style", [] { return idle_on<OptionsScreen>() != nullptr; }, ki::X_INPUT_GAMEPAD_B,
         [] {
           // Again only read and left with B, so the choice and checks are those the screen opened
           // with.
           const OptionsScreen* o = idle_on<OptionsScreen>();
           g_seen.play_style_choice = o->choice;
           g_seen.play_style_checks[0] = o->first_check->state;
           g_seen.play_style_checks[1] = o->second_check->state;
         }},
        {"settings menu after, on the play style", [] { return settings_on(1); }, ki::X_INPUT_GAMEPAD_B},
        {"main menu to play", [] { return idle_on<MainMenuScreen>() != nullptr; }, 0, [] { play_request_item(0); }},
        {"play running", [] { return play_session_current() != nullptr && play_phase_is_running(0) != 0; }, 0, settle},
        {"play settled", settled, 0,
         [] {
           // Read before the pause below, so the later pair can show whether pausing and resuming
           // changed what is heard.
           g_seen.play_effects = heard_volume(kFadeCategoryB);
           g_seen.play_music = heard_volume(kFadeCategoryA);
           play_phase_pause();
           // The earlier wait has already run out, so without a new one the next step would pass
           // at once and resume before the pause had lasted the settle frames.
           settle();
         }},
        {"paused", settled, 0,
         [] {
           play_phase_resume();
           // Gives the resumed sound the same number of frames to come back before it is measured.
           settle();
         }},
        {"resumed", settled, 0,
         [] {
           g_seen.resumed_effects = heard_volume(kFadeCategoryB);
           g_seen.resumed_music = heard_volume(kFadeCategoryA);
         }},
    });

// Plays one walk through a freshly booted title. The steps are captured by reference and must
// outlive the call, as the two namespace-level walks do. What carries settings from one run to the
// next is the work directory, so both calls pass the same one.
test::TitleScriptRun run(const std::filesystem::path& work, const std::vector<test::WalkStep>& steps) {
  g_frame = 0;
  g_until = 0;
  // Only the walk starts over; assigning a whole new Seen here would wipe the first run's values
  // before they are compared.
  g_seen.walk = test::StepWalk{};
  test::boot_reset();
  test::TitleScript script;
  script.headless = true;
  script.paced = true;
  script.frames = kFrameLimit + 1;
  script.show = [] { kiln::cvar::SetFlag("sound_null_sink", "true"); };
  script.before_frame = [&steps](int frame) {
    // Has to come before the walk is driven, since settle() and settled() read it there.
    g_frame = frame;
    // Pumped ahead of the walk, so a step that reads the categories sees them after this frame's
    // pump. Until the layer is published there is nothing to pump.
    if (SoundLayer* layer = sound_layer_published) mw::event_system_pump(layer->event_system, 800);
    g_seen.walk.drive(frame, steps.data(), steps.size(), kFrameLimit);
  };
  test::TitleScriptRun r = test::run_title_with_script(test::sample_game_root(), work, script);
  // Turned off again so that the flag does not stay set for tests that run later in the same
  // process.
  kiln::cvar::SetFlag("sound_null_sink", "false");
  return r;
}

TEST(TitleSettingsRestart, EverySettingIsKeptAfterARestartAndTheVolumesAreHeardInPlay) {
  g_seen = Seen{};
  vantor::test::TempDir dir;
  EXPECT_EQ(run(dir.path(), kChange).result, 0);
  // Comparing the names of the steps reached shows on a failure how far the walk got.
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(kChange.data(), kChange.size()));
  // Refers into g_seen, which stays valid and unchanged through the second run because its walk
  // has no step that writes `lowered`.
  const Values& low = g_seen.lowered;
  // A range instead of an exact value, so the check does not depend on how far one press moves the
  // slider. The lower bound also rules out an unread -1.
  EXPECT_LT(low.effects, 0.9f);
  EXPECT_GT(low.effects, 0.0f);
  EXPECT_FLOAT_EQ(low.music, 1.0f) << "the effects slider leaves the music";
  // Taken before the confirm, so the categories must follow the slider at once. One slider drives
  // both the effects and the interface category.
  EXPECT_FLOAT_EQ(low.effects_category, low.effects);
  EXPECT_FLOAT_EQ(low.interface_category, low.effects);
  EXPECT_FLOAT_EQ(low.music_category, 1.0f);
  const Values& changed = g_seen.changed;
  EXPECT_FLOAT_EQ(changed.effects, low.effects) << "confirm kept the lowered effects";
  // One turn on the controls screen stored entry 1, and the play style opens on it; one more press
  // to the right then gives entry 2.
  EXPECT_EQ(g_seen.play_style_opened, 1);
  EXPECT_EQ(changed.choice, fc::kOptionChoices[2].value) << "the play style, stepped once";
  EXPECT_LT(changed.view_first, const_float_a()) << "the view slider, lowered from its default";
  EXPECT_GT(changed.view_first, 0.0f);
  EXPECT_FLOAT_EQ(changed.view_second, const_float_b());

  // Runs on the first run's directory, from which the saved settings are loaded. Asserted, because
  // the comparisons below say nothing if this run failed.
  ASSERT_EQ(run(dir.path(), kRestart).result, 0);
  EXPECT_EQ(g_seen.walk.reached, test::StepWalk::names(kRestart.data(), kRestart.size()));
  // Read before any settings screen was opened in this run, so these values come from the start-up
  // and not from a screen applying them.
  const Values& again = g_seen.restarted;
  EXPECT_FLOAT_EQ(again.effects, changed.effects);
  EXPECT_FLOAT_EQ(again.music, 1.0f);
  EXPECT_FLOAT_EQ(again.effects_category, changed.effects) << "the saved effects volume reaches the mixer";
  EXPECT_FLOAT_EQ(again.interface_category, changed.effects);
  EXPECT_FLOAT_EQ(again.music_category, 1.0f);
  EXPECT_EQ(again.choice, changed.choice);
  EXPECT_FLOAT_EQ(again.view_first, changed.view_first);
  EXPECT_FLOAT_EQ(again.view_second, changed.view_second);
  EXPECT_FLOAT_EQ(g_seen.slider_effects, changed.effects) << "the volume screen opens at the saved values";
  EXPECT_FLOAT_EQ(g_seen.slider_music, 1.0f);
  // The index on the screen, where the check of `choice` above compares the value stored in the
  // record.
  EXPECT_EQ(g_seen.play_style_choice, 2);
  EXPECT_EQ(g_seen.play_style_checks[0], 1);
  EXPECT_EQ(g_seen.play_style_checks[1], 1);
  // What the play's own sounds (filed under the fades) hear through every
  // category above them.
  EXPECT_FLOAT_EQ(g_seen.play_effects, changed.effects) << "play hears the set volume";
  // A pause that left the effects lowered or silent would show here, as this was read only after
  // the settle frames that follow the resume.
  EXPECT_FLOAT_EQ(g_seen.resumed_effects, changed.effects) << "and the same after a pause";
  EXPECT_FLOAT_EQ(g_seen.play_music, 1.0f);
  EXPECT_FLOAT_EQ(g_seen.resumed_music, 1.0f);
}

}  // namespace
}  // namespace vantor::host
