// The participant fires in the running title, through its own frame: a
// scripted right stick sends the fire call and its fan of shots appears,
// counted in record 0; with auto-aim on and the stick released it fires at
// the nearest eligible entity.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/records/player_record.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "game/play/participant_join.h"
#include "game/play/play_state.h"
#include "platform/system/user_slot.h"
#include "support/play_harness.h"

namespace vantor {
namespace {

class RightStick : public UserSlotSource {
 public:
  RightStick() { slot.system_user_index = 0; }
  void pad_poll_all() override {}
  int32_t user_index_end() override { return 2; }
  const UserRecord* get_user_record(int32_t) override { return nullptr; }
  const PadSlot* get_user_slot_entry(int32_t index) override { return index == 0 ? &slot : nullptr; }
  float gamepad_control_value(const PadSlot&, int control) override { return control == 3 ? aim_y : 0.0f; }
  uint32_t platform_engagement_state() override { return 0; }
  PadSlot slot;
  float aim_y = 0.0f;
};

size_t shots_of(const Participant* p) {
  size_t n = 0;
  for (ObjectListNode* node = large_object_list().next; node->owner; node = node->next)
    n += node->owner->owner_link == p ? 1 : 0;
  return n;
}

TEST(ParticipantFirePlay, TheRightStickAndAutoAimFireThroughTheFireCall) {
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  RightStick pads;
  user_slot_source_set(&pads);
  PlayState& s = play_state();
  s.entries_in_play = 1;
  s.entries[0].user_slot_a = 0;
  ASSERT_EQ(participants_join_local(), 1);
  auto* p = static_cast<Participant*>(target_list().next->owner);
  ASSERT_NE(p, nullptr);
  // The spawn fade runs first.
  for (int i = 0; i < 600 && (p->flags & kSpawning); ++i) play.frames(1);
  ASSERT_FALSE(p->flags & kSpawning);
  EXPECT_EQ(shots_of(p), 0u);

  pads.aim_y = 1.0f;
  play.frames(1);
  EXPECT_EQ(shots_of(p), 3u);
  EXPECT_EQ(p->fired_flag, 0);  // the fire set it, the frame's drawing of the participant cleared it
  const ParticipantRecord* first = play_record_get(s, -1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->shot_gate_count, 3);

  // Auto-aim: the stick released, an entity near the participant.
  pads.aim_y = 0.0f;
  PlayerRecordSet* records = player_record_set();
  ASSERT_NE(records, nullptr);
  player_record_at(records, p->profile_slot)->set_u8(rec::auto_aim_option, 1);
  const size_t before = shots_of(p);
  const Vec4 at{p->position.x + 20.0f, p->position.y, p->position.z, 1.0f};
  Entity* target = new Entity(&at, 46, "");
  play.frames(1);
  EXPECT_EQ(p->aim_target, target);
  EXPECT_GT(shots_of(p), before);
  player_record_at(records, p->profile_slot)->set_u8(rec::auto_aim_option, 0);
  user_slot_source_set(nullptr);
}

}  // namespace
}  // namespace vantor
