// Kind 33, the tumbling block: what blocks a step, the plane vector a step
// starts along, the roll's end, and the shielded hit that marks the shot.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/kinds/constants.h"
#include "entities/kinds/linked/tumbling_block.h"
#include "entities/large_world_object.h"
#include "entities/kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;

class BlockTest : public test::KindTest {
 protected:
  static EntityKind33* block(Vec4 at = {0, 0, 0, 1}) {
    return entity_kind33_setup(::operator new(sizeof(EntityKind33)), &at);
  }
};

TEST_F(BlockTest, AStepIsFreeUnlessAPlayerABlockerOrANearBlockIsInTheWay) {
  struct Case {
    const char* name;
    int32_t type;      // of the other entity, 0 for none
    float distance;    // from the test point along +y
    int32_t state;     // the other block's
    bool free;
  };
  EntityKind33* b = block();
  // The step length follows the block's scale, so the distances in the table are built from it and
  // not from fixed numbers.
  const float step = kc::kBlockStepLength * b->scale_x;
  // The last two rows put a block on the same spot and differ only in its state: at rest it is out
  // of the way, rolling it blocks. A player or a type-59 entity blocks from 10 units off, where a
  // resting block would not.
  const Case cases[] = {
      {"nothing", 0, 0.0f, 0, true},
      {"a player well off the step", 1, 10.0f, 0, false},
      {"a type-59 entity", 59, 10.0f, 0, false},
      {"a resting block on the test point", kc::kBlockType, 0.5f, 0, true},
      {"a resting block one step away", kc::kBlockType, step, 0, false},
      {"a resting block beyond the step", kc::kBlockType, step + 0.5f, 0, true},
      {"a rolling block", kc::kBlockType, step + 0.5f, 1, false},
  };
  for (const Case& c : cases) {
    WorldObject* other = nullptr;
    // The test point of direction 0 lies one step along +y, and the distance is counted on from
    // there.
    const Vec4 at{0, step + c.distance, 0, 1};
    // A real block is needed here because its state is weighed. For the rest the type number alone
    // decides.
    if (c.type == kc::kBlockType) {
      auto* o = block(at);
      o->state = c.state;
      other = o;
    } else if (c.type) {
      other = new Entity(&at, c.type, "");
    }
    if (other) static_cast<Entity*>(other)->update_after_move();
    EXPECT_EQ(b->step_is_free(0), c.free) << c.name;
    // Removed before the next case, or it would go on blocking the same step.
    if (other) world_object_delete(other, 1);
  }
}

TEST_F(BlockTest, AStepMovesAlongThePlaneVectorTurnedByItsDirectionAndTheRollEnds) {
  EntityKind33* b = block();
  // With the rest already run out, the next update starts a step at once, even with no time
  // passing.
  b->state_timer = 0.0f;
  b->rest_update(0.0f);
  ASSERT_EQ(b->state, 1);
  EXPECT_EQ(static_cast<const Entity*>(b)->state_word(), 1);  // rolling, as the world counts it
  EXPECT_EQ(b->state_timer, kc::kBlockStepDuration);
  EXPECT_FLOAT_EQ(b->roll_rate, kc::kBlockStepTurn / kc::kBlockStepDuration);
  const float length = b->scale_x * kc::kBlockStepLength * kc::kBlockStride;
  // Only the speed is compared, because the direction is the block's own choice. The exact vector
  // is checked when direction 3 comes up.
  EXPECT_NEAR(std::sqrt(b->velocity.x * b->velocity.x + b->velocity.y * b->velocity.y), length, 1e-3f);
  if (b->step_direction == 3) {
    EXPECT_NEAR(b->velocity.x, -length, 1e-3f);  // the plane vector itself
  }
  b->roll_update(0.25f);
  EXPECT_FLOAT_EQ(b->roll_angle, b->roll_rate * 0.25f);
  // Ends the roll by hand, without stepping through its whole duration.
  b->state_timer = 0.0f;
  b->roll_update(0.25f);
  EXPECT_EQ(b->state, 0);
  // The angle goes back to zero instead of adding up, so each roll starts level.
  EXPECT_EQ(b->roll_angle, 0.0f);
  EXPECT_EQ(b->velocity.x, 0.0f);
  // The constant is the least rest after a roll. A longer one is allowed.
  EXPECT_GE(b->state_timer, kc::kBlockLaterRest);
}

TEST_F(BlockTest, TheShieldedBlockTakesNoHitButMarksTheShot) {
  EntityKind33* b = block();
  const Vec4 at{0, 0, 0, 1}, none{}, ahead{1, 0, 0, 0};
  LargeWorldObject* shot =
      large_world_object_init(::operator new(sizeof(LargeWorldObject)), &at, &none, &ahead, 0, 0, 1.0f);
  const HitRecord by_shot{shot, shot, 3, 0};
  b->hit(&by_shot);
  EXPECT_FALSE(b->flags & kObjectQueued);
  // The block marks the shot as touched, not as struck, and takes no harm itself.
  EXPECT_EQ(shot->touched, 1);
  // With the shield down the same record kills, so it was the shield alone that held off the first
  // hit.
  b->hit_shield = 0;
  b->hit(&by_shot);
  EXPECT_TRUE(b->flags & kObjectQueued);
}

}  // namespace
}  // namespace vantor
