// What the title's HUD services read of the play: a play entry is marked
// (its card blinks its message) only while it has had no participant for
// more than the blink's delay; an entry with its participant in play is not,
// however long it has been since one last left.
#include <gtest/gtest.h>

#include "entities/participants/participant.h"
#include "game/data/data_params.h"
#include "game/data/data_store.h"
#include "game/play/play_state.h"
#include "init/title_hud_services.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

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
  TitleHudGameServices services;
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
// effect at its six points, in order; a core file without the front end's
// catalogue names none, and the emitters post nothing.
TEST(TitleHudServices, TheEmitterDataIsTheSharedBlocksEntryWhileItsEffectResolves) {
  for (const bool catalogue : {true, false}) {
    SCOPED_TRACE(catalogue);
    vantor::test::TempDir dir;
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    const std::vector<uint8_t> core = tools::core_file(1, {}, catalogue).write();
    dir.write("data/core.flsk", core);
    ASSERT_TRUE(data_start());
    TitleHudGameServices services;
    const UiEmitterData* data = services.emitter_data();
    if (catalogue) {
      ASSERT_NE(data, nullptr);
      EXPECT_NE(data->effect, nullptr);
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

}  // namespace
}  // namespace vantor
