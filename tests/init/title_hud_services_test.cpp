// What the title's HUD services read of the play: a play entry is marked
// (its card blinks its message) only while it has had no participant for
// more than the blink's delay; an entry with its participant in play is not,
// however long it has been since one last left. The objective markers read
// the capture zones' owning sides, the flagged mode's texts the own record,
// and the side bars the sides' progress through their stages.
#include <gtest/gtest.h>

#include "entities/capture/capture_zone.h"
#include "entities/exit_clear.h"
#include "entities/participants/participant.h"
#include "game/data/data_params.h"
#include "game/data/data_store.h"
#include "game/flow/side_game.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "render/hub/hub_item.h"
#include "game/spawn/entity_factory.h"
#include "init/title_start.h"
#include "ui/toolkit/ui_game_services.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"
#include "script/script_game_vars.h"

namespace vantor {
namespace {

TEST(TitleHudServices, APlayEntryIsOutOfPlayOnlyWithoutItsParticipant) {
  play_state_reset_global();
  // Only the link's presence is read: a stand-in address serves.
  alignas(Participant) static unsigned char stand_in[sizeof(Participant)];
  auto* participant = reinterpret_cast<Participant*>(stand_in);
  struct Case {
    bool in_play;
    float since_left;
    int32_t state;
  } cases[] = {{true, 0.0f, 1}, {true, 30.0f, 1}, {false, 0.5f, 0}, {false, 30.0f, 0}};
  UiGameServices& services = title_ui_game_services();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in_play << " " << c.since_left);
    PlayEntry* entry = play_entry_get(play_state(), 2);
    ASSERT_NE(entry, nullptr);
    entry->participant_link = c.in_play ? participant : nullptr;
    entry->entry_value_b() = c.since_left;
    entry->entry_score() = 1234;
    UiPlayEntryView view;
    ASSERT_TRUE(services.play_entry_view(2, &view));
    EXPECT_EQ(view.state, c.state);
    EXPECT_EQ(view.delay, c.since_left);
    EXPECT_EQ(view.total, 1234);
    EXPECT_EQ(view.colour_index, 2);
  }
  play_entry_get(play_state(), 2)->participant_link = nullptr;
  play_state_reset_global();
}

// The effect emitters post the shared block's emitter data: the sample's
// sparkle at its six points, in order; a core file without the front end's
// catalogue names none, and the emitters post nothing.
TEST(TitleHudServices, TheEmitterDataIsTheSharedBlocksEntryWhileItsEffectResolves) {
  for (const bool catalogue : {true, false}) {
    SCOPED_TRACE(catalogue);
    vantor::test::TempDir dir;
    // The titles started before in this process leave their disc's root
    // listed; the test's own folder is the one searched.
    while (search_root_remove("game:\\")) {
    }
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    const std::vector<uint8_t> core = tools::core_file(1, {}, catalogue).write();
    dir.write("data/core.flsk", core);
    ASSERT_TRUE(data_start());
    UiGameServices& services = title_ui_game_services();
    const UiEmitterData* data = services.emitter_data();
    if (catalogue) {
      ASSERT_NE(data, nullptr);
      ASSERT_NE(data->effect, nullptr);
      // A style of the screen camera in the screens' draw group: the UI
      // draws it round the emitter's anchor.
      const auto* style = static_cast<const HubItemStyle*>(data->effect);
      EXPECT_TRUE(item_style_on_screen(*style));
      EXPECT_EQ(style->draw_layer, tools::kSampleSparkleGroup);
      ASSERT_EQ(data->count, int32_t(std::size(tools::kSampleEmitterPoints)));
      for (int32_t i = 0; i < data->count; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(data->points[3 * i + k], tools::kSampleEmitterPoints[i][k]);
    } else {
      EXPECT_EQ(data, nullptr);
    }
    data_stop();
    test::game_root_unmount();
  }
}

TEST(TitleHudServices, TheObjectivesAreTheCaptureZonesInListOrder) {
  UiGameServices& services = title_ui_game_services();
  int32_t owners[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(services.objective_teams(owners, 8), 0);
  const int32_t sides[] = {1, -1, 0};
  for (int32_t side : sides) {
    const Vec4 at{float(side) * 10.0f, 0, 0, 1};
    capture_zone_setup(::operator new(sizeof(CaptureZone)), &at, 5.0f)->owner_side = side;
  }
  ASSERT_EQ(services.objective_teams(owners, 2), 3);  // all counted, two written
  EXPECT_EQ(owners[0], 1);
  EXPECT_EQ(owners[1], -1);
  EXPECT_EQ(owners[2], 7);
  ASSERT_EQ(services.objective_teams(owners, 8), 3);
  EXPECT_EQ(owners[2], 0);
  world_exit_clear();
}

TEST(TitleHudServices, TheFlaggedModeShowsTheOwnRecordsMeterAndKind) {
  play_state_reset_global();
  UiGameServices& services = title_ui_game_services();
  ParticipantRecord* own = play_record_get(play_state(), -1);
  own->ratio_current() = 3.0f;
  own->ratio_full() = 4.0f;
  own->ratio_warning() = 0.5f;
  own->ratio_kind() = 5;
  UiRatioRecord r;
  EXPECT_FALSE(services.own_ratio(&r));  // the mode is off
  play_state().flagged_mode() = 1;
  ASSERT_TRUE(services.own_ratio(&r));
  EXPECT_EQ(r.current, 3.0f);
  EXPECT_EQ(r.full, 4.0f);
  EXPECT_EQ(r.warning, 0.5f);
  EXPECT_STREQ(r.kind_name, entity_kind_name(5));
  own->ratio_kind() = 70;
  ASSERT_TRUE(services.own_ratio(&r));
  EXPECT_STREQ(r.kind_name, entity_kind_name(-1));
  play_state_reset_global();
  EXPECT_FALSE(services.own_ratio(&r));
}

// The side game runs in a single-record play of game mode 4 with stages
// on a side; each share is the side's progress, and it stops when the play
// is anything else.
TEST(TitleHudServices, TheSideBarsShowEachSidesProgressThroughItsStages) {
  play_state_reset_global();
  UiGameServices& services = title_ui_game_services();
  PlaySessionObject session;
  session.team_stage_count[0] = 2;
  session.stage_size[0][0] = 10, session.stage_size[0][1] = 10;
  session.team_stage[0] = 1;
  session.team_remaining[0] = 5;  // 15 of 20 done
  session.team_stage_count[1] = 1;
  session.stage_size[1][0] = 4;
  session.team_remaining[1] = 4;  // none done
  ParticipantRecord other;
  struct Case {
    int32_t mode;
    bool single;
    int32_t enabled;
    float share0, share1;
  } cases[] = {{4, true, 1, 0.75f, 0.0f}, {4, false, 0, 0.0f, 0.0f}, {2, true, 0, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    script_game_vars.game_mode = c.mode;
    play_state().participants.clear();
    if (c.single) play_state().participants[3] = &other;
    side_game_step(&session);
    EXPECT_EQ(services.side_game_enabled(), c.enabled) << c.mode << c.single;
    EXPECT_FLOAT_EQ(services.side_share(0), c.share0);
    EXPECT_FLOAT_EQ(services.side_share(1), c.share1);
  }
  play_state().participants.clear();
  script_game_vars = ScriptGameVars{};
  side_game_reset();
}

}  // namespace
}  // namespace vantor
