// Kind 43, the linked nodes: the pair's kills (together, except a beam
// crossing's), the orphan's and the end of life's own kill, the blink, the
// spring and turn, the beam crossing with its waves and chain, the drawing
// of the beam; and the shots' bounce off the kind-16 and kind-43 barriers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/linked/linked_node.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/large_world_object.h"
#include "entities/world/kind_params.h"
#include "entities/kinds/kinds_fixture.h"

namespace vantor {
namespace {

namespace kc = kind_constants;
using test::g_kind_sounds;

// Pairs of nodes are laid on the x axis around the origin, and a participant or a shot is then
// moved past or through the line between them. The pair pass and the two bounce functions judge a
// crossing from the places at the start and end of a step, so the tests write both by hand.
// Results are read from the queued flags, the hit wave list, the glow of the leader and the
// recorded sounds. The barrier sound records are globals and are reset so that one test or case
// does not silence the next.
class LinkedTest : public test::KindTest {
 protected:
  void SetUp() override {
    KindTest::SetUp();
    kind16_barrier_sound = BarrierSound{};
    kind43_barrier_sound = BarrierSound{};
  }
  // A linked pair on the x axis, the leader first, both done appearing.
  std::pair<EntityKind43*, EntityKind43*> pair(float half = 10.0f) {
    const Vec4 a{-half, 0, 0, 1}, b{half, 0, 0, 1};
    auto* l = new EntityKind43(&a);
    auto* f = new EntityKind43(&b);
    kind43_link_pair(l, f);
    EXPECT_EQ(l->flags & kc::kLinkedFlags, kc::kLinkedFlags);
    l->flags &= ~kSpawning;
    f->flags &= ~kSpawning;
    return {l, f};
  }
  // The list ends at a node without an owner, so an empty list gives 0.
  static size_t waves() {
    size_t n = 0;
    for (ObjectListNode* w = hit_wave_list.next; w->owner; w = w->next) ++n;
    return n;
  }
  static LargeWorldObject* shot(Vec4 from, Vec4 to) {
    const Vec4 base{}, launch{1, 0, 0, 0};
    LargeWorldObject* s =
        large_world_object_init(::operator new(sizeof(LargeWorldObject)), &from, &base, &launch, 0, 0, 10.0f);
    // Places and velocity are set after the init, which replaces what the launch values gave. The
    // velocity is the whole path of the step: from y = -2 to y = 2 it is 4.
    s->last_position = from;
    s->position = to;
    s->velocity = Vec4{to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
    return s;
  }
};

TEST_F(LinkedTest, AnyHitButACrossingKillsBothAndACrossingKillsOnlyTheOneHit) {
  struct Case {
    uint32_t kind;
    bool partner_dies;
  } cases[] = {{3, true}, {0, true}, {kc::kLinkedCrossingKind, false}};
  for (const Case& c : cases) {
    auto [l, f] = pair();
    EXPECT_EQ(l->outline_point_count, 16);
    // The node itself serves as the source of the hit; only the kind differs between the cases.
    const HitRecord record{l, l, c.kind, 0};
    l->hit(&record);
    EXPECT_TRUE(l->flags & kObjectQueued) << c.kind;
    EXPECT_EQ((f->flags & kObjectQueued) != 0, c.partner_dies) << c.kind;
    world_object_delete(l, 1);
    world_object_delete(f, 1);
  }
}

TEST_F(LinkedTest, AKindOneHitFlashesAndAnOrphanOrAnEndedLifeKillsItself) {
  auto [l, f] = pair();
  const HitRecord touch{l, l, 1, 0};
  l->hit(&touch);
  EXPECT_EQ(l->flash, 1.0f);
  EXPECT_FALSE(l->flags & kObjectQueued);
  // So little life is left that a single update uses it up.
  f->life = 0.001f;
  f->update();
  EXPECT_TRUE(f->flags & kObjectQueued);
  EXPECT_TRUE(l->flags & kObjectQueued);  // its partner goes with it
  world_object_delete(f, 1);
  // Deleting a node must clear the pointer its partner holds, or the survivor would keep the
  // address of freed memory.
  EXPECT_EQ(l->partner, nullptr);
  world_object_delete(l, 1);
  auto [a, b] = pair();
  // Here the partner is deleted without a kill. The survivor is not killed by that, but by its own
  // next update, which finds it alone.
  world_object_delete(b, 1);
  a->update();
  EXPECT_TRUE(a->flags & kObjectQueued);
}

TEST_F(LinkedTest, TheSpringPullsAFarPairTogetherAndBothTurnTheLeadersWay) {
  // The nodes stand 80 apart, far enough for the spring to pull them inwards.
  auto [l, f] = pair(40.0f);
  l->update();
  f->update();
  EXPECT_GT(l->velocity.x, 0.0f);
  EXPECT_LT(f->velocity.x, 0.0f);
  // Opposite signs in y at opposite ends mean that both turn the same way round their middle.
  EXPECT_LT(l->velocity.y * f->velocity.y, 0.0f);
  EXPECT_EQ(f->drift.x, 0.0f);
  EXPECT_EQ(l->drift.z, 0.0f);
}

TEST_F(LinkedTest, TheLastSecondsBlinkAndLightTheBeam) {
  auto [l, f] = pair();
  KindParamRecord params{};
  l->kind_params = arena->add(&params);
  l->life = 1.0f;
  l->update();
  // The life is read after the update, so the expected blink uses the already shortened value. The
  // absolute value keeps the blink between 0 and 1.
  const float a = std::fabs(std::sin(l->life * kc::kLinkedBlinkRate));
  EXPECT_NEAR(l->colour[0], a, 1e-5f);
  EXPECT_NEAR(l->colour_d[1], a * kc::kLinkedBlinkGreen, 1e-5f);
  EXPECT_NEAR(l->beam_glow, a * kc::kLinkedBlinkGlow, 1e-5f);
}

TEST_F(LinkedTest, AParticipantThroughTheBeamTriggersThePairOnce) {
  struct Case {
    Vec4 before, after;
    float half;
    bool triggers;
  } cases[] = {
      {{0, -5, 0, 1}, {0, 5, 0, 1}, 10.0f, true},      // across
      {{0, 5, 0, 1}, {0, 1, 0, 1}, 10.0f, true},       // into the band
      {{30, -5, 0, 1}, {30, 5, 0, 1}, 10.0f, false},   // past the follower
      {{-30, -5, 0, 1}, {-30, 5, 0, 1}, 10.0f, false}, // behind the leader
      {{0, 5, 0, 1}, {0, 6, 0, 1}, 10.0f, false},      // one side
      {{0, -1, 0, 1}, {0, 1, 0, 1}, 0.4f, false},      // nodes closer than 1
  };
  for (const Case& c : cases) {
    auto [l, f] = pair(c.half);
    Participant* q = participant(c.after);
    // The maker sets the last place equal to the current one, so the start of the step has to be
    // written afterwards.
    q->last_position = c.before;
    g_kind_sounds.clear();
    // Waves from earlier cases may still be in the list, so only the increase is compared.
    const size_t before = waves();
    entity_kind43_pair_pass();
    EXPECT_EQ((l->flags & kObjectQueued) != 0, c.triggers) << c.before.x << " " << c.after.y;
    EXPECT_EQ((f->flags & kObjectQueued) != 0, c.triggers);
    EXPECT_EQ(waves() - before, c.triggers ? 2u : 0u);
    int chain_sounds = 0;
    // Which of the chain sounds plays is left open; the sum requires that exactly one of them
    // does. The ordinary kill sound must stay silent even though both nodes die.
    for (int32_t id : kc::kPairChainSounds) chain_sounds += count_sound(id);
    EXPECT_EQ(chain_sounds, c.triggers ? 1 : 0);
    EXPECT_EQ(count_sound(entity_constants::kKillSound), 0);
    world_object_delete(q, 1);
    world_object_delete(l, 1);
    world_object_delete(f, 1);
  }
}

// A shot from `from` to `to` against a pair from (-10, 0) to (10, 0) that
// moved by `moved` this step.
struct BarrierCase {
  const char* name;
  Vec4 from, to;
  Vec4 moved;
  float half;
  bool bounces;
  // When not 0, the first node's place at the step's start is this
  // (a node gone non-finite): no side, so no crossing either way.
  float poisoned_prior = 0.0f;
};
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The bouncing cases change sides relative to the line within the step. Travelling along the line,
// or only touching it as it arrives, does not count as a change of side.
const BarrierCase kBarrierCases[] = {
    {"across the middle", {0, -2, 0, 1}, {0, 2, 0, 1}, {}, 10.0f, true},
    {"across a moving barrier", {3, -2, 0, 1}, {3, 0.5f, 0, 1}, {0, 1, 0, 0}, 10.0f, true},
    {"just past the end", {10.5f, -2, 0, 1}, {10.5f, 2, 0, 1}, {}, 10.0f, false},
    {"short of the line", {0, -2, 0, 1}, {0, -0.5f, 0, 1}, {}, 10.0f, false},
    {"along the line", {-5, 0, 0, 1}, {5, 0, 0, 1}, {}, 10.0f, false},
    {"along the line as it arrives", {-5, 0, 0, 1}, {5, 0, 0, 1}, {0, 1, 0, 0}, 10.0f, false},
    {"both nodes on one spot", {0, -2, 0, 1}, {0, 2, 0, 1}, {}, 0.0f, false},
    {"up past a node whose last place is no number", {0, -2, 0, 1}, {0, 2, 0, 1}, {}, 10.0f, false, kNan},
    {"down past a node whose last place is no number", {0, 2, 0, 1}, {0, -2, 0, 1}, {}, 10.0f, false, kNan},
    {"up past a node whose last place is infinite", {0, -2, 0, 1}, {0, 2, 0, 1}, {}, 10.0f, false, kInf},
    {"down past a node whose last place is infinite", {0, 2, 0, 1}, {0, -2, 0, 1}, {}, 10.0f, false, kInf},
};

// The two node types keep their previous place in differently named fields, so the caller passes a
// pointer to the member.
template <typename Node>
void place(Node* l, Node* f, Vec4 Node::*prior, const BarrierCase& c) {
  l->position = Vec4{-c.half, 0, 0, 1};
  f->position = Vec4{c.half, 0, 0, 1};
  // The previous place is the current one minus the motion. With a motion of 1 in y the line goes
  // from -1 to 0, so a shot going from -2 to 0.5 starts 1 below it and ends 0.5 above it.
  l->*prior = Vec4{-c.half - c.moved.x, -c.moved.y, 0, 1};
  f->*prior = Vec4{c.half - c.moved.x, -c.moved.y, 0, 1};
  // Not-a-number compares unequal to 0, as infinity does, so both kinds of poison pass this check
  // and the default 0 leaves the place alone.
  if (c.poisoned_prior != 0.0f) l->*prior = Vec4{c.poisoned_prior, c.poisoned_prior, 0, 1};
}

void expect_bounce(LargeWorldObject* s, const BarrierCase& c, float glow, int sounds) {
  // Without a bounce the shot must be untouched, so its values are compared exactly.
  if (!c.bounces) {
    EXPECT_EQ(s->position.y, c.to.y) << c.name;
    EXPECT_EQ(s->position.x, c.to.x) << c.name;
    EXPECT_EQ(s->velocity.y, c.to.y - c.from.y) << c.name;
    EXPECT_EQ(s->bounce_count, 0) << c.name;
    EXPECT_EQ(glow, 0.0f) << c.name;
    EXPECT_EQ(sounds, 0) << c.name;
    return;
  }
  // Both bouncing cases start below the line, so a single sign serves for the place and for the
  // velocity.
  EXPECT_LT(s->position.y, 0.0f) << c.name;  // back on the side it came from
  EXPECT_TRUE(std::isfinite(s->position.x)) << c.name;
  EXPECT_LT(s->velocity.y, 0.0f) << c.name;
  EXPECT_EQ(s->bounce_count, 1) << c.name;
  EXPECT_EQ(glow, 1.0f) << c.name;
  EXPECT_EQ(sounds, 1) << c.name;
}

TEST_F(LinkedTest, AShotCrossingAKind43BeamBouncesBack) {
  for (const BarrierCase& c : kBarrierCases) {
    auto [l, f] = pair();
    // The nodes are linked 20 apart and moved afterwards, so even the case with both on one spot
    // starts from a normal link.
    place(l, f, &EntityKind43::prior_position, c);
    LargeWorldObject* s = shot(c.from, c.to);
    g_kind_sounds.clear();
    projectile_bounce_kind43_barriers(s);
    expect_bounce(s, c, l->beam_glow, count_sound(74));
    world_object_delete(s, 1);
    world_object_delete(l, 1);
    world_object_delete(f, 1);
    // Without this reset the bounce of the next case could fall within the sound's interval and
    // stay silent.
    kind43_barrier_sound = BarrierSound{};
  }
}

TEST_F(LinkedTest, AShotCrossingAKind16TetherBouncesBack) {
  for (const BarrierCase& c : kBarrierCases) {
    const Vec4 a{-10, 0, 0, 1}, b{10, 0, 0, 1};
    auto* l = new EntityKind16(&a);
    auto* f = new EntityKind16(&b);
    kind16_link_pair(l, f);
    l->flags &= ~kSpawning;
    place(l, f, &EntityKind16::previous_position, c);
    LargeWorldObject* s = shot(c.from, c.to);
    g_kind_sounds.clear();
    projectile_bounce_kind16_barriers(s);
    // The tether's glow is read from the leader, the node passed first to the link function.
    expect_bounce(s, c, l->tether_glow, count_sound(74));
    world_object_delete(s, 1);
    world_object_delete(l, 1);
    world_object_delete(f, 1);
    kind16_barrier_sound = BarrierSound{};
  }
}

TEST_F(LinkedTest, QuickBouncesSoundOnceAndEachListKeepsItsOwnSound) {
  pair();  // the barriers the shot bounces on
  LargeWorldObject* s = shot(Vec4{0, -2, 0, 1}, Vec4{0, 2, 0, 1});
  projectile_bounce_kind43_barriers(s);
  // The first bounce has moved the shot back and turned its velocity, so the same crossing is set
  // up again.
  s->last_position = Vec4{0, -2, 0, 1};
  s->position = Vec4{0, 2, 0, 1};
  s->velocity = Vec4{0, 4, 0, 0};
  projectile_bounce_kind43_barriers(s);
  EXPECT_EQ(s->bounce_count, 2);
  // Both bounces count but only one sounds, since no time passes between them. The sum accepts
  // either of the two alternating sounds, and the toggle shows that only the kind-43 record has
  // advanced.
  EXPECT_EQ(count_sound(74) + count_sound(73), 1);
  EXPECT_EQ(kind43_barrier_sound.barrier_sound_toggle, 1);
  EXPECT_EQ(kind16_barrier_sound.barrier_sound_toggle, 0);
}

TEST_F(LinkedTest, ALineInItsPlaneHasNoFiniteCrossing) {
  const Vec4 o{0, 0, 0, 1}, d{1, 0, 0, 0}, at{0, 0, 0, 1}, n{0, 1, 0, 0};
  // The direction has no part along the normal, so the division by their dot product is by 0 and
  // gives no finite value.
  EXPECT_FALSE(std::isfinite(ray_plane_param(&o, &d, &at, &n)));
  const Vec4 down{0, 2, 0, 0}, far{0, 1, 0, 1};
  // The plane lies 1 away along y and the direction covers 2 per unit of the parameter, so they
  // meet at 1 / 2 = 0.5.
  EXPECT_FLOAT_EQ(ray_plane_param(&o, &down, &far, &n), 0.5f);
}

}  // namespace
}  // namespace vantor
