// A participant's defeat in the running title, through its own frame, with
// two machines of one session over the loopback hub: machine 0 owns the
// participant, machine 1 holds its copy. An entity that touches the
// unprotected participant defeats it on both machines; a protected one
// absorbs the touch and the entity dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/objects/hashes.h"
#include "core/session/session_context.h"
#include "entities/entity/entity_draw.h"
#include "entities/participants/participant.h"
#include "game/play/play_state.h"
#include "platform/bytes/byte_io.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "script/script_game_vars.h"
#include "sound/frontend/sound_triggers.h"
#include "support/loopback_hub.h"
#include "support/participant_image.h"
#include "support/play_harness.h"
#include "tools/sample_level.h"

namespace vantor {
namespace {

namespace pc = participant_constants;

std::vector<int32_t> g_sounds;
void record_sound(int32_t id) { g_sounds.push_back(id); }
int heard(int32_t id) { return int(std::count(g_sounds.begin(), g_sounds.end(), id)); }

std::vector<Vec4> g_effect_colours;
// The defeat effects among the hub items (the entities' markers pass too).
void record_effect(const Vec4*, const HubItemStyle* style, int32_t, int32_t) {
  const auto* keyed = dynamic_cast<const KeyedItemStyle*>(style);
  if (keyed == nullptr || keyed->texture_name == nullptr ||
      std::string_view(keyed->texture_name) != tools::kSampleDefeatTexture)
    return;
  g_effect_colours.push_back(Vec4{keyed->base_colour[0], keyed->base_colour[1], keyed->base_colour[2], 0.0f});
}

// Touches the targets around it.
class Toucher : public Entity {
 public:
  explicit Toucher(const Vec4* at) : Entity(at, 7, tools::kSampleDrone) {
    flags = (flags & ~kSpawning) | kObjectTouchA | kObjectTouchB;
    radius = 4.0f;
  }
};

bool in_targets(const Participant* p) {
  for (ObjectListNode* n = target_list().next; n->owner; n = n->next)
    if (n->owner == p) return true;
  return false;
}

class DefeatPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = script_game_vars;
    ASSERT_TRUE(play.start());
    hub.join_all();
    g_sounds.clear();
    sound_trigger_observer_set(record_sound);
    play_state().entries_in_play = 1;
    script_game_vars.all_down_flag = 0;
    own = make(0);
    copy = make(1);
    ASSERT_EQ(own->shared.key, copy->shared.key);
    ASSERT_EQ(play_state().entries[0].participant_link, own);
  }
  void TearDown() override {
    for (int i = 1; i >= 0; --i) {
      Participant* p = i == 0 ? own : copy;
      if (!in_targets(p)) continue;
      SessionContextScope scope(&hub.machine(i).context);
      delete p;
    }
    sound_trigger_observer_set(nullptr);
    play.stop();
    script_game_vars = saved_;
    play_state().entries_in_play = 0;
  }
  // Machine i's image of the participant that machine 0 controls.
  Participant* make(int machine) { return testing::participant_image_make(hub, machine, 5); }
  // One title frame on machine 0, whose messages the hub then delivers.
  void frame() {
    {
      SessionContextScope scope(&hub.machine(0).context);
      play.frame();
    }
    hub.pump();
  }
  // The payloads machine 0 sent machine 1 for the message key.
  std::vector<std::vector<uint8_t>> sent(const char* key_text) const {
    const uint32_t key = ~crc32_string(key_text);
    std::vector<std::vector<uint8_t>> out;
    for (const testing::WireRecord& w : hub.wire) {
      if (w.from != 0 || w.to != 1) continue;
      for (size_t at = 0; at + 16 <= w.bytes.size(); ++at) {
        if (w.bytes[at] == 3 && load_le32(&w.bytes[at + 12]) == key)
          out.emplace_back(w.bytes.begin() + long(at) + 16, w.bytes.end());
      }
    }
    return out;
  }

  testing::LoopbackHub hub{2};
  test::PlayHarness play;
  Participant* own = nullptr;
  Participant* copy = nullptr;

 private:
  ScriptGameVars saved_;
};

TEST_F(DefeatPlayTest, AnEntityDefeatsAnUnprotectedParticipantOnBothMachines) {
  script_game_vars.play_mode_team_pool = 1;
  script_game_vars.play_mode_shared_pool = 1;
  ParticipantRecord& record = play_state().records[0];
  record.carried_count() = 7;
  record.pool_count() = 5;
  record.score = 321;
  own->protection_time = 0.0f;
  const Vec4 at = own->position;
  new Toucher(&at);
  g_effect_colours.clear();
  entity_hub_item_sink = record_effect;
  frame();
  entity_hub_item_sink = &hub_add_item;
  // The sample's defeat effect, from the shared block's defeat block.
  ASSERT_EQ(g_effect_colours.size(), 1u);
  EXPECT_EQ(g_effect_colours[0].x, tools::kSampleDefeatColour[0]);
  EXPECT_EQ(g_effect_colours[0].z, tools::kSampleDefeatColour[2]);
  EXPECT_EQ(heard(pc::kDefeatSound), 1);
  EXPECT_EQ(record.defeat_count(), 1);
  EXPECT_EQ(record.score_at_first_defeat(), 321);
  EXPECT_EQ(record.carried_count(), 0);
  EXPECT_EQ(record.pool_count(), 3);
  EXPECT_TRUE(own->flags & kObjectQueued);
  EXPECT_TRUE(copy->flags & kObjectQueued);  // the owner's defeated call reached the copy
  EXPECT_EQ(script_game_vars.all_down_flag, 1);
  // The drop: the carried items and half the team pool, with its two draws.
  const auto drops = sent(pc::kMessageKeyTexts[3]);
  ASSERT_EQ(drops.size(), 1u);
  ASSERT_GE(drops[0].size(), 16u);
  EXPECT_EQ(load_le32(&drops[0][4]), 9u);
  EXPECT_LT(load_le32(&drops[0][8]), 20u);
  EXPECT_LT(load_le32(&drops[0][12]), 20u);
  EXPECT_EQ(sent(pc::kMessageKeyTexts[2]).size(), 1u);
  frame();  // the next flush removes both images
  EXPECT_FALSE(in_targets(own));
  EXPECT_FALSE(in_targets(copy));
  EXPECT_EQ(play_state().entries[0].participant_link, nullptr);
}

TEST_F(DefeatPlayTest, AProtectedParticipantAbsorbsTheTouchAndTheEntityDies) {
  ASSERT_GT(own->protection_time, 0.0f);
  const Vec4 at = own->position;
  auto* toucher = new Toucher(&at);
  frame();
  EXPECT_EQ(heard(pc::kAbsorbSound), 1);
  EXPECT_EQ(heard(pc::kDefeatSound), 0);
  EXPECT_TRUE(toucher->flags & kObjectQueued);
  EXPECT_FALSE(own->flags & kObjectQueued);
  EXPECT_EQ(play_state().records[0].hit_absorbed(), 1);
  EXPECT_EQ(play_state().records[0].absorb_kills(), 1);
  EXPECT_EQ(play_state().records[0].defeat_count(), 0);
  EXPECT_EQ(script_game_vars.all_down_flag, 0);
  frame();
  EXPECT_TRUE(in_targets(own));
  EXPECT_TRUE(in_targets(copy));
}

}  // namespace
}  // namespace vantor
