// A networked participant's record bound to its owner: every replicated
// field gets a watched value among the owner's members while the owner is
// unregistered; a registered owner only takes the record.
#include <gtest/gtest.h>

#include <set>

#include "core/shared/object_member.h"
#include "core/shared/shared_object.h"
#include "game/play/participant_binding.h"
#include "game/play/play_state.h"

namespace vantor {
namespace {

TEST(ParticipantBinding, TheReplicatedFieldsAreWatchedByAnUnregisteredOwner) {
  ParticipantRecord record;
  record.team = 1;
  SharedObject owner;
  const size_t before = owner.members.size();
  participant_bind_network(&record, &owner);
  EXPECT_EQ(record.team, -1);
  EXPECT_EQ(record.owner, &owner);
  std::set<void*> watched;
  for (size_t i = 0; i < owner.members.size() - before; ++i) watched.insert(owner.members[i]->value_address());
  const std::set<void*> fields = {
      &record.start_count_a, &record.score,       &record.level,         &record.score_alt, &record.score_b,
      &record.stat_4,        &record.stat_5,      &record.stat_6,        &record.team,      &record.level_total,
      &record.level_best,    &record.stat_2,      &record.stat_1,        &record.float_d,   &record.wins(),
      &record.draws(),       &record.losses(),    &record.score_total(), &record.pending_points,
      &record.banked_points};
  EXPECT_EQ(watched, fields);
}

TEST(ParticipantBinding, ARegisteredOwnerTakesTheRecordButNoMembers) {
  ParticipantRecord record;
  SharedObject owner;
  owner.key = 0x1234;  // stands for a registered object
  const size_t before = owner.members.size();
  participant_bind_network(&record, &owner);
  EXPECT_EQ(owner.members.size(), before);
  EXPECT_EQ(record.team, -1);
  EXPECT_EQ(record.owner, &owner);
  owner.key = 0;
}

}  // namespace
}  // namespace vantor
