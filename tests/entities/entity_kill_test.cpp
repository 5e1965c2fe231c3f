// The entity kill: the queued test, the option bits and the record's flags,
// the credit through the exemption word, sound 4 and the removal; the
// definition effects by hit kind and type number (shatter, rings, burst) and
// the kind data's effect object when there is no definition or no source.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/bases/object_definition.h"
#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/entity_kill.h"
#include "entities/rewards/entity_rewards.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"
#include "render/play/shatter.h"
#include "sound/frontend/sound_layer.h"
#include "sound/sound_layer.h"
#include "entities/rewards/reward_object.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace ec = entity_constants;

class Victim : public Entity {
 public:
  Victim(const Vec4* p, int32_t type, const char* data) : Entity(p, type, data) {}
  void kill_effects(const HitRecord* record, uint32_t options) override {
    ++effect_calls;
    last_options = options;
  }
  int effect_calls = 0;
  uint32_t last_options = 0;
};

class Effect : public KindEffect {
 public:
  int32_t play(const Vec4*) const override { return 1; }
};

class KillTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play_prepare_grids();
    mt19937_seed(&game_random(), 21);
    sound_game_side_reset();
    sound_layer_published = &sound_layer;
    particle_system = reinterpret_cast<ParticleSystem*>(&particles);
    effect_request_queue.clear();
    shatter_pool = shatter_pool_create(16);
    shatter_draw_list.clear();
    data = KindDataBlock{"victim", DataHandle{}, 0, arena->add(&effect)};
    services.second["victim"] = arena->add(&data);
  }
  void TearDown() override {
    delete[] shatter_pool->fragments;
    delete shatter_pool;
    shatter_pool = nullptr;
    particle_system = nullptr;
    effect_request_queue.clear();
    sound_game_side_reset();
    WorldTest::TearDown();
  }

  Victim* victim(int32_t type = 2, Vec4 at = Vec4{100, 50, 0, 1}) { return new Victim(&at, type, "victim"); }
  // Whether sound 4 was marked since the last look.
  static bool kill_sound() {
    const bool marked = sound_trigger_tables.triggered[ec::kKillSound] != 0;
    sound_trigger_tables.triggered[ec::kKillSound] = 0;
    return marked;
  }

  SoundLayer sound_layer;
  uint8_t particles = 0;
  Effect effect;
  KindDataBlock data{};
  ObjectDefinition definition;
  DefinitionPart shape;
};

TEST_F(KillTest, OptionsRecordFlagsAndTheExemptionWordChooseTheSteps) {
  Vec4 at{0, 0, 0, 1};
  Entity source(&at, 3, nullptr);
  Entity owner(&at, 1, nullptr);
  struct Case {
    uint32_t options;
    bool with_record;
    uint32_t flags;
    uint32_t exemption;
    bool effects, credit, sound, queued;
  };
  const Case cases[] = {
      {0x0, true, 0x0, 0, true, true, true, true},      {0xF, true, 0x0, 0, false, false, false, false},
      {0x1, true, 0x0, 0, false, true, true, true},     {0x2, true, 0x0, 0, true, false, true, true},
      {0x4, true, 0x0, 0, true, true, false, true},     {0x8, true, 0x0, 0, true, true, true, false},
      {0x10, true, 0x0, 0, true, true, true, true},     {0x0, true, 0x10, 0, false, true, true, true},
      {0x0, true, 0x1, 0, false, true, true, true},     {0x0, true, 0x0, 1, true, false, true, true},
      {0x0, true, 0x0, 2, true, false, true, true},     {0x0, true, 0x0, 3, true, true, true, true},
      {0x0, false, 0x0, 0, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "options " << c.options << " flags " << c.flags << " exemption "
                                    << c.exemption << " record " << c.with_record);
    Victim* v = victim();
    v->exemption = c.exemption;
    const HitRecord record{&source, &owner, 1, c.flags};
    services.kills.clear();
    services.notified.clear();
    services.queued.clear();
    reward_list_clear();
    entity_kill(v, c.with_record ? &record : nullptr, c.options);
    EXPECT_EQ(v->effect_calls, c.effects ? 1 : 0);
    // Without a definition the effects are the kind data's effect object.
    ASSERT_EQ(services.notified.size(), c.effects ? 1u : 0u);
    if (c.effects) {
      EXPECT_EQ(services.notified[0].object, &effect);
      EXPECT_EQ(services.notified[0].point.x, 100.0f);
      EXPECT_EQ(v->last_options, c.options);
    }
    ASSERT_EQ(services.kills.size(), c.credit ? 1u : 0u);
    if (c.credit) {
      EXPECT_EQ(services.kills[0].victim, v);
      EXPECT_EQ(services.kills[0].record, c.with_record ? &record : nullptr);
    }
    // The reward needs the record: a type-2 kill drops two units.
    EXPECT_EQ(test::listed_reward_units(), c.credit && c.with_record ? 2 : 0);
    EXPECT_EQ(kill_sound(), c.sound);
    EXPECT_EQ(services.queued.size(), c.queued ? 1u : 0u);
    EXPECT_EQ((v->flags & kObjectQueued) != 0, c.queued);
  }
}

TEST_F(KillTest, AQueuedEntityIsLeftAloneAndOptionEightRepeatsEverything) {
  Victim* v = victim();
  Vec4 at{0, 0, 0, 1};
  Entity owner(&at, 1, nullptr);
  const HitRecord record{&owner, &owner, 1, 0};
  entity_kill(v, &record, ec::kKillNoRemoval);
  entity_kill(v, &record, ec::kKillNoRemoval);
  EXPECT_EQ(v->effect_calls, 2);
  EXPECT_EQ(services.kills.size(), 2u);
  EXPECT_EQ(test::listed_reward_units(), 4);  // two units each
  EXPECT_TRUE(kill_sound());
  EXPECT_TRUE(services.queued.empty());
  entity_kill_default(v, &record);
  ASSERT_EQ(services.queued.size(), 1u);
  const size_t kills = services.kills.size();
  (void)kill_sound();
  entity_kill(v, &record, 0);
  entity_kill(v, nullptr, ec::kKillNoRemoval);
  EXPECT_EQ(v->effect_calls, 3);
  EXPECT_EQ(services.kills.size(), kills);
  EXPECT_FALSE(kill_sound());
  EXPECT_EQ(services.queued.size(), 1u);
}

// A field clear's destroy request is the kill operation with the entity as
// source and owner and a hit of kind 0: the kill's effects and sound 4, the
// removal, and no reward.
class Cleared : public Victim {
 public:
  using Victim::Victim;
  void kill(const HitRecord* record) override {
    seen = *record;
    Victim::kill(record);
  }
  HitRecord seen{};
};

TEST_F(KillTest, AFieldClearsDestroyRequestIsTheEntitysKill) {
  const Vec4 at{100, 50, 0, 1};
  auto* c = new Cleared(&at, 2, "victim");
  const DestroyRecord request{c, c, {0, 0}};
  (void)kill_sound();
  c->on_destroy_request(&request);
  EXPECT_EQ(c->seen.source, c);
  EXPECT_EQ(c->seen.owner, c);
  EXPECT_EQ(c->seen.kind, 0u);
  EXPECT_EQ(c->seen.flags, 0u);
  EXPECT_EQ(c->effect_calls, 1);
  EXPECT_TRUE(kill_sound());
  EXPECT_NE(c->flags & kObjectQueued, 0u);
  EXPECT_EQ(test::listed_reward_units(), 0);
}

TEST_F(KillTest, TheDefinitionEffectsGoByTheHitKindAndTheTypeNumber) {
  Vec4 far_at{130, 90, 0, 1};
  Entity source(&far_at, 3, nullptr);
  source.velocity = Vec4{1, 2, 3, 0};
  Vec4 at{0, 0, 0, 1};
  Entity owner(&at, 1, nullptr);
  struct Case {
    int32_t type;
    uint32_t kind;
    bool parts;
    uint32_t fragments, requests, bursts;
  };
  const Case cases[] = {
      {68, 0, true, 3, 30, 0}, {80, 0, true, 3, 10, 0}, {2, 0, true, 3, 0, 1}, {68, 0, false, 0, 30, 0},
      {2, 6, false, 0, 0, 0},  {2, 6, true, 3, 0, 0},   {80, 6, true, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind << " parts " << c.parts);
    Victim* v = victim(c.type);
    v->definition = &definition;
    v->radius = 10.0f;
    v->burst_scale = 0.5f;
    v->colour_c[1] = 0.25f;
    if (c.parts) {
      ObjectPart p;
      object_part_init(&p);
      p.definition_part = &shape;
      v->secondary_parts.assign(3, p);
      v->secondary_parts[1].own_colour_c = 1;
      v->secondary_parts[1].part_colour_c[0] = 0.75f;
    }
    effect_request_queue.clear();
    shatter_pool->count = 0;
    services.bursts.clear();
    services.notified.clear();
    services.waves.clear();
    const HitRecord record{&source, &owner, c.kind, 0};
    entity_kill(v, &record, 0);
    EXPECT_EQ(v->effect_calls, 1);
    EXPECT_TRUE(services.notified.empty());  // a definition replaces the kind data's effect
    ASSERT_EQ(shatter_pool->count, c.fragments);
    EXPECT_EQ(effect_request_queue.size(), c.requests);
    ASSERT_EQ(services.bursts.size(), c.bursts);
    if (c.bursts) {
      EXPECT_EQ(services.bursts[0].count, int32_t(ec::kBurstCount * 0.5f));
      EXPECT_EQ(services.bursts[0].speed, ec::kBurstSpeed);
      EXPECT_EQ(services.bursts[0].colour.y, 0.25f);
      EXPECT_EQ(services.bursts[0].position.x, 100.0f);
    }
    if (c.requests) {
      ASSERT_EQ(services.waves.size(), c.requests);
      for (uint32_t i = 0; i < c.requests; ++i) {
        EXPECT_EQ(services.waves[i].phase, float(i) / float(c.requests));
        EXPECT_EQ(services.waves[i].saturation, 1.0f);
        EXPECT_EQ(effect_request_queue[i].colour.x, services.waves[i].phase);
      }
    }
    if (c.fragments) {
      // Each shape flies off from the entity's place in its own colour or
      // the entity's third one, carried by the push or the source's motion.
      for (uint32_t i = 0; i < c.fragments; ++i) {
        const ShatterFragment& f = shatter_pool->fragments[i];
        EXPECT_EQ(f.geometry, &shape);
        EXPECT_EQ(f.world.m[3][0], 100.0f);
        EXPECT_EQ(f.first_colour.x, i == 1 ? 0.75f : v->colour_c[0]);
        EXPECT_EQ(f.first_colour.y, i == 1 ? 1.0f : 0.25f);
      }
    }
  }
}

// The debris starts at the frame the field gives the entity: from its kept
// answer where that holds, asked again where the entity moved, its hint or
// the field changed since. Seeded places, headings and field normals, pushed
// and not, against the frame asked of the field, bit for bit, with the hint
// left as the ask leaves it.
TEST_F(KillTest, TheDebrisStartsAtTheFrameTheFieldGives) {
  Vec4 far_at{130, 90, 0, 1};
  Entity source(&far_at, 3, nullptr);
  Vec4 at{0, 0, 0, 1};
  Entity owner(&at, 1, nullptr);
  RandomMt19937 cases;
  mt19937_seed(&cases, 57);
  const auto value = [&] { return float(int32_t(mt19937_next(&cases) % 20001u) - 10000) * 1e-2f; };
  ObjectPart part;
  object_part_init(&part);
  part.definition_part = &shape;
  for (int i = 0; i < 32; ++i) {
    enum { kHolds, kMoved, kOtherHint, kOtherField } const change = decltype(kHolds)(i % 4);
    SCOPED_TRACE(testing::Message() << "case " << i << " change " << int(change));
    Vec4 n{value(), value(), value(), 0.0f};
    vec4_normalize(&n);
    field.normal = n;
    Victim* v = victim(2, Vec4{value(), value(), value() * 0.01f, 1.0f});
    v->definition = &definition;
    v->secondary_parts.assign(1, part);
    v->direction = Vec4{value(), value(), value(), 0.0f};
    if (change == kMoved) v->position.y += 0.5f;
    if (change == kOtherHint) v->surface_index = 3;
    if (change == kOtherField) v->field_normal_serial += 1;
    // A kept answer that no longer holds is never read.
    if (change != kHolds) v->field_normal = Vec4{n.y, n.z, n.x, 0.0f};
    Mat44 want;
    const Vec4 p = v->position, d = v->direction;
    int32_t hint = v->surface_index;
    orientation_from_direction(&want, &p, &d, &hint);
    shatter_pool->count = 0;
    const HitRecord record{&source, &owner, i % 3 == 0 ? ec::kHitKindPush : 1u, 0};
    entity_kill(v, &record, 0);
    ASSERT_EQ(shatter_pool->count, 1u);
    EXPECT_EQ(std::memcmp(&shatter_pool->fragments[0].base, &want, sizeof want), 0);
    EXPECT_EQ(v->surface_index, hint);
  }
}

TEST_F(KillTest, WithoutASourceOrAtTheSourcesPlaceTheKillStaysSafe) {
  Vec4 at{0, 0, 0, 1};
  Entity owner(&at, 1, nullptr);
  Vec4 near_at{100.2f, 50, 0, 1};
  Entity source(&near_at, 3, nullptr);
  // A definition but no source: the kind data's effect plays instead.
  Victim* v = victim(68);
  v->definition = &definition;
  const HitRecord no_source{nullptr, &owner, 1, 0};
  entity_kill(v, &no_source, 0);
  ASSERT_EQ(services.notified.size(), 1u);
  EXPECT_TRUE(effect_request_queue.empty());
  Victim* w = victim(68);
  w->definition = &definition;
  entity_kill(w, nullptr, 0);
  EXPECT_EQ(services.notified.size(), 2u);
  EXPECT_EQ(test::listed_reward_units(), 2);  // the first kill's: the second has no record (type 68: 2 units)
  // A source at the entity's own place still shatters it.
  Victim* x = victim(2);
  x->definition = &definition;
  ObjectPart p;
  object_part_init(&p);
  p.definition_part = &shape;
  x->secondary_parts.push_back(p);
  const HitRecord close{&source, &owner, 1, 0};
  entity_kill(x, &close, 0);
  EXPECT_EQ(shatter_pool->count, 1u);
  // A stale kind data block plays nothing.
  KindDataBlock stale_data{"stale", DataHandle{}, 0, arena->add(&effect)};
  services.second["stale"] = arena->stale(&stale_data);
  Vec4 here{0, 0, 0, 1};
  auto* y = new Victim(&here, 2, "stale");
  const size_t before = services.notified.size();
  entity_kill(y, nullptr, 0);
  EXPECT_EQ(services.notified.size(), before);
  EXPECT_EQ(y->effect_calls, 1);
}

}  // namespace
}  // namespace vantor
