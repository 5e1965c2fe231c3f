// The fade objects a kill leaves, by the victim's type number: a type-3
// victim's tint, a type-13 family, a type-20 owner with its children, a
// type-58 victim that stays, the plain rule; and the fade object's step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity/fade_objects.h"
#include "entities/world/world_update.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace ec = entity_constants;

class FadeTest : public test::WorldTest {
 protected:
  static Entity* entity(int32_t type, Vec4 at = Vec4{0, 0, 0, 1}) { return new Entity(&at, type, ""); }
  static std::vector<FadeObject*> fades() {
    std::vector<FadeObject*> out;
    for (ObjectListNode* n = fade_object_list().next; n->owner; n = n->next) out.push_back(static_cast<FadeObject*>(n->owner));
    return out;
  }
};

TEST_F(FadeTest, EachVictimTypeLeavesItsFadeObjectsAndQueuesItsVictims) {
  Entity* ring = entity(3);
  for (int i = 0; i < 4; ++i) ring->colour[i] = 0.5f;
  kill_fade_objects(ring);
  ASSERT_EQ(fades().size(), 1u);
  EXPECT_FLOAT_EQ(fades()[0]->tint[0], 0.5f * ec::kFadeTintFactor);
  EXPECT_TRUE(ring->flags & kObjectQueued);

  Entity* head = entity(13);
  Entity* follower = entity(14);
  follower->owner_link = head;
  ObjectListNode node{follower};
  object_list_append(&type14_list(), &node);
  Entity* stranger = entity(14);  // no head: nothing
  kill_fade_objects(stranger);
  EXPECT_FALSE(stranger->flags & kObjectQueued);
  kill_fade_objects(follower);
  EXPECT_TRUE(head->flags & kObjectQueued);
  EXPECT_TRUE(follower->flags & kObjectQueued);
  EXPECT_EQ(fades().size(), 3u);
  object_list_unlink(&node);

  Entity* owner = entity(9);
  Entity* child = entity(20);
  Entity* gone = entity(21);
  child->owner_link = gone->owner_link = owner;
  gone->flags |= kObjectQueued;
  kill_fade_objects(child);
  EXPECT_TRUE(owner->flags & kObjectQueued);
  EXPECT_EQ(fades().size(), 5u);  // the child, then its owner; the queued sibling has none
  EXPECT_EQ(fades().back()->source_type, 9);

  // The fade object takes the victim's place, heading and colour, not its
  // outline table.
  static const float kOutline[2][3] = {{0, 0, 0}, {1, 0, 0}};
  Entity* outlined = entity(40, Vec4{7, 8, 0, 1});
  outlined->outline_points = kOutline;
  outlined->outline_point_count = 2;
  kill_fade_objects(outlined);
  EXPECT_EQ(fades().back()->position.x, 7.0f);
  EXPECT_EQ(fades().back()->outline_points, nullptr);
  EXPECT_EQ(fades().back()->outline_point_count, 0);
  EXPECT_EQ(fades().size(), 6u);

  Entity* kept = entity(ec::kFadeKeptType);
  kill_fade_objects(kept);
  EXPECT_FALSE(kept->flags & kObjectQueued);
  EXPECT_EQ(fades().size(), 7u);
  kill_fade_objects(nullptr);
  EXPECT_EQ(fades().size(), 7u);
}

TEST_F(FadeTest, AFadeObjectFadesItsColoursButNotTheirAlphaPulsesAndLeavesOnTime) {
  Entity* victim = entity(40);
  for (int i = 0; i < 4; ++i) victim->colour[i] = 0.8f;
  victim->scale_x = victim->scale_y = victim->scale_z = 2.0f;
  kill_fade_objects(victim);
  FadeObject* f = fades().at(0);
  EXPECT_EQ(f->type_number, ec::kFadeType);
  EXPECT_EQ(f->source_type, 40);
  EXPECT_EQ(f->base_scale[0], 2.0f);
  f->remaining_time = 0.25f / ec::kFadeRate;
  f->update();
  EXPECT_FALSE(f->flags & kObjectQueued);
  const float fade = (0.25f / ec::kFadeRate - services.step_length()) * ec::kFadeRate;
  EXPECT_NEAR(f->colour[0], 0.8f * fade, 1e-5f);
  EXPECT_EQ(f->colour[3], 0.8f);
  EXPECT_NE(f->scale_x, 2.0f);
  f->remaining_time = services.step_length();
  f->update();
  EXPECT_TRUE(f->flags & kObjectQueued);
  EXPECT_EQ(f->colour[0], 0.0f);
}

// The step one component at a time, as first written: what each field ends
// as, and whether the object is queued.
struct PlainFade {
  float remaining, scale[3], colour[4], colour_c[4], colour_d[4];
  bool queued;
};
PlainFade plain_fade_step(const FadeObject& o, float step) {
  PlainFade p{};
  p.remaining = o.remaining_time - step;
  p.queued = !(p.remaining > 0.0f);
  float fade = p.remaining * ec::kFadeRate;
  if (!(fade > 0.0f)) fade = 0.0f;
  else if (fade - 1.0f >= 0.0f) fade = 1.0f;
  const float k = std::fma(float(std::sin(p.remaining * ec::kFadePulseRate)), ec::kFadePulseDepth, 1.0f);
  for (int i = 0; i < 3; ++i) p.scale[i] = o.base_scale[i] * k;
  for (int i = 0; i < 3; ++i) {
    p.colour[i] = fade * o.base_colour[i];
    p.colour_c[i] = fade * o.base_colour_c[i];
    p.colour_d[i] = fade * o.base_colour_d[i];
  }
  p.colour[3] = o.base_colour[3];
  p.colour_c[3] = o.base_colour_c[3];
  p.colour_d[3] = o.base_colour_d[3];
  return p;
}

// Bit for bit, a NaN matching any NaN.
bool same_bits(float a, float b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(FadeTest, TheStepMatchesItsPlainFormBitForBit) {
  Entity* victim = entity(40);
  kill_fade_objects(victim);
  FadeObject* f = fades().at(0);
  const float step = services.step_length();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float odd[] = {0.0f, -0.0f, step, step, 0.5f + step, 0.5f, nan, nan, inf, -inf, 1e-39f};
  constexpr int kOdd = int(std::size(odd));
  std::mt19937 gen(20261228u);
  std::uniform_real_distribution<float> time(-0.1f, 0.7f), value(-2.0f, 2.0f);
  // Most cases start with the time the last one started with, as a kill's
  // fade objects do, but with other colours and sizes.
  float start = 0.0f;
  for (int c = 0; c < 400; ++c) {
    f->flags &= ~kObjectQueued;
    if (c < kOdd) start = odd[c];
    else if (c % 4 == 0) start = time(gen);
    f->remaining_time = start;
    for (int i = 0; i < 3; ++i) f->base_scale[i] = value(gen);
    for (int i = 0; i < 4; ++i) {
      f->base_colour[i] = value(gen);
      f->base_colour_c[i] = value(gen);
      f->base_colour_d[i] = c % 7 == 3 ? odd[(c + i) % kOdd] : value(gen);
    }
    const PlainFade want = plain_fade_step(*f, step);
    // Every other case steps with a world walk's answers.
    const WorldWalkSteady walk{&world_services(), step, world_services().play_field_shape()};
    if (c % 2) world_walk_steady = &walk;
    f->update();
    world_walk_steady = nullptr;
    SCOPED_TRACE(c);
    EXPECT_EQ((f->flags & kObjectQueued) != 0, want.queued);
    EXPECT_TRUE(same_bits(f->remaining_time, want.remaining));
    EXPECT_TRUE(same_bits(f->scale_x, want.scale[0]) && same_bits(f->scale_y, want.scale[1]) &&
                same_bits(f->scale_z, want.scale[2]));
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(same_bits(f->colour[i], want.colour[i])) << i;
      EXPECT_TRUE(same_bits(f->colour_c[i], want.colour_c[i])) << i;
      EXPECT_TRUE(same_bits(f->colour_d[i], want.colour_d[i])) << i;
    }
  }
}

}  // namespace
}  // namespace vantor
