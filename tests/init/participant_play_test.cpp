// The participants of a play in the running title, through its own frame:
// play start makes one for every play entry whose user has a controller
// slot, oldest first, and a scripted pad moves the first: it thrusts and
// turns while pushed, and damps and stops turning after release.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "entities/participants/participant.h"
#include "game/play/participant_join.h"
#include "game/play/play_state.h"
#include "platform/system/user_slot.h"
#include "support/play_harness.h"

namespace vantor {
namespace {

// Pads on slots 0, 1 and 3 (user i on slot i); slot 2 has none.
class ScriptedPads : public UserSlotSource {
 public:
  ScriptedPads() {
    for (int32_t i : {0, 1, 3}) slots[i].system_user_index = i;
  }
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 4; }
  const UserRecord* get_user_record(int32_t) override { return nullptr; }
  const PadSlot* get_user_slot_entry(int32_t index) override {
    auto it = slots.find(index);
    return it == slots.end() ? nullptr : &it->second;
  }
  float gamepad_control_value(const PadSlot& slot, int control) override {
    return slot.system_user_index == 0 && control == 0 ? stick_x : 0.0f;
  }
  uint32_t platform_engagement_state() override { return 0; }
  std::map<int32_t, PadSlot> slots;
  float stick_x = 0.0f;
};

TEST(ParticipantPlay, PlayStartMakesOnePerPadAndAScriptedPadMovesIt) {
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  ScriptedPads pads;
  user_slot_source_set(&pads);
  PlayState& s = play_state();
  s.entries_in_play = 4;
  for (int32_t i = 0; i < 4; ++i) s.entries[i].user_slot_a = i;
  EXPECT_EQ(participants_join_local(), 3);
  std::vector<Participant*> made;
  for (ObjectListNode* n = target_list().next; n->owner; n = n->next) made.push_back(static_cast<Participant*>(n->owner));
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->user_slot, 0);
  EXPECT_EQ(made[1]->user_slot, 1);
  EXPECT_EQ(made[2]->user_slot, 3);
  EXPECT_EQ(s.entries[0].participant_link, made[0]);
  EXPECT_EQ(s.entries[2].participant_link, nullptr);
  Participant* p = made[0];
  // The sample data's participant section gives the turn threshold.
  ASSERT_NE(p->params_block, nullptr);
  EXPECT_GT(p->params_block[0], 0.0f);
  // The spawn fade runs first.
  for (int i = 0; i < 600 && (p->flags & kSpawning); ++i) play.frames(1);
  ASSERT_FALSE(p->flags & kSpawning);
  const Vec4 start = p->position, facing = p->direction;

  pads.stick_x = 1.0f;
  play.frames(10);
  const float pushed_speed = std::hypot(p->velocity.x, p->velocity.y);
  EXPECT_GT(pushed_speed, 0.0f);
  EXPECT_GT(std::hypot(p->position.x - start.x, p->position.y - start.y), 0.0f);
  EXPECT_FALSE(p->direction.x == facing.x && p->direction.y == facing.y);  // it turned
  EXPECT_GT(p->drive_level, 0.0f);

  pads.stick_x = 0.0f;
  play.frames(1);
  const float heading = p->heading_angle;
  play.frames(10);
  EXPECT_LT(std::hypot(p->velocity.x, p->velocity.y), pushed_speed);
  EXPECT_LT(std::fabs(p->heading_angle), std::fabs(heading) + 1e-9f);
  EXPECT_EQ(p->drive_level, 0.0f);
  EXPECT_EQ(made[1]->velocity.x, 0.0f);  // the other pads stayed still
  user_slot_source_set(nullptr);
}

}  // namespace
}  // namespace vantor
