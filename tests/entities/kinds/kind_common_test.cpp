// The operations the kinds share: the sound at the object, the plain
// deleting destructor, which frees the storage only when asked, and the
// field's normal at an object, and the turned surface frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/field_kinds.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/linked/ring_spawner.h"
#include "entities/kinds/linked/rolling_pair.h"
#include "entities/kinds/linked/tumbling_block.h"
#include "entities/kinds/tumbler.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/world/world_update.h"
#include "kinds_fixture.h"

namespace vantor {
namespace {

using KindCommonTest = test::KindTest;

bool in_entity_list(const Entity* e) {
  for (ObjectListNode* n = entity_list().next; n->owner; n = n->next)
    if (n->owner == e) return true;
  return false;
}

TEST_F(KindCommonTest, SoundPlaysTheKindsIdAtTheObject) {
  const Vec4 at{3, 4, 0, 1};
  Entity* e = new Entity(&at, 18, "");
  for (int32_t id : {12, 155}) kind_sound_at_position(e, id);
  kind_sound_157_at_position(e);
  EXPECT_EQ(test::g_kind_sounds, (std::vector<int32_t>{12, 155, 157}));
}

TEST_F(KindCommonTest, PlainDeleteFreesOnlyWithBitZero) {
  const Vec4 at{0, 0, 0, 1};
  alignas(Entity) unsigned char storage[sizeof(Entity)];
  Entity* in_place = new (storage) Entity(&at, 37, "");
  ASSERT_TRUE(in_entity_list(in_place));
  kind_plain_delete(in_place, 0);  // a free of this storage would be caught
  EXPECT_FALSE(in_entity_list(in_place));

  Entity* owned = new Entity(&at, 37, "");
  kind_plain_delete(owned, 1);  // the leak check sees it freed
  EXPECT_FALSE(in_entity_list(owned));
}

bool same_bits(const Vec4& a, const Vec4& b) { return std::memcmp(&a, &b, sizeof(Vec4)) == 0; }

// Every field kind: the normal at an object's own place, kept from its
// settle or an earlier question, is what asking the field gives, the hint
// included, bit for bit; at any other point the field is asked. Seeded
// bodies settle, stay, drift, jump and have their hints changed between the
// questions, on one field after another (one field's kept answer is not
// taken for the next).
TEST_F(KindCommonTest, TheNormalAtTheObjectsPlaceIsTheFieldsOwnOnEveryKind) {
  const test::FieldKinds kinds_of_field;
  const auto& fields = kinds_of_field.fields;
  for (const auto& owned : fields) ASSERT_NE(owned, nullptr);
  std::mt19937 random(94);
  std::uniform_real_distribution<float> coordinate(-16.0f, 16.0f);
  const auto point = [&] { return Vec4{coordinate(random), coordinate(random), coordinate(random), 1.0f}; };
  struct Plain {
    Vec4 position, direction, velocity;
    int32_t hint;
  };
  std::vector<WorldObject*> bodies;
  std::vector<Plain> plain;
  for (int i = 0; i < 40; ++i) {
    const Vec4 at = point();
    WorldObject* body = new WorldObject(&at, 3, "");
    body->velocity = Vec4{coordinate(random), coordinate(random), coordinate(random), 0.0f};
    body->surface_param = i % 4 == 0 ? 0.5f : 0.0f;
    bodies.push_back(body);
    plain.push_back({body->position, body->direction, body->velocity, body->surface_index});
  }
  int kept = 0, asked = 0;
  for (const auto& owned : fields) {
    ShapedKind* field = owned.get();
    kinds.field = field;
    for (int step = 0; step < 6; ++step) {
      for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "kind " << field->get_kind() << ", step " << step << ", body " << i);
        WorldObject& body = *bodies[i];
        Plain& p = plain[i];
        switch (random() % 6) {
          case 0: {
            object_field_settle(&body, field);
            field->place_on_surface(&p.position, &p.direction, &p.velocity, nullptr, &p.hint, body.surface_param);
            Vec4 n;
            field->surface_normal_at(&n, &p.position, &p.hint);
            EXPECT_TRUE(same_bits(body.surface_normal, n));
            break;
          }
          case 1: {
            const Vec4 nudge = point();
            for (Vec4* at : {&body.position, &p.position}) {
              at->x += nudge.x * 1e-7f;
              at->y += nudge.y * 1e-7f;
            }
            break;
          }
          case 2: body.position = p.position = point(); break;
          case 3: body.surface_index = p.hint = int32_t(random() % 32) - 1; break;
          case 4: {
            const Vec4 other = point();
            Vec4 want;
            const Vec4 got = kind_field_normal(&body, &other);
            field->surface_normal_at(&want, &other, &p.hint);
            EXPECT_TRUE(same_bits(got, want));
            break;
          }
          default: break;
        }
        for (int twice = 0; twice < 2; ++twice) {
          const bool holds = body.field_normal_serial == field->shape_serial &&
                             body.field_normal_hint == body.surface_index &&
                             same_bits(body.field_normal_at, body.position);
          if (twice == 0) ++(holds ? kept : asked);
          const Vec4 got = kind_field_normal(&body, &body.position);
          Vec4 want;
          field->surface_normal_at(&want, &p.position, &p.hint);
          EXPECT_TRUE(same_bits(got, want));
          EXPECT_EQ(body.surface_index, p.hint);
        }
        EXPECT_TRUE(same_bits(body.position, p.position));
        EXPECT_TRUE(same_bits(body.direction, p.direction));
        EXPECT_TRUE(same_bits(body.velocity, p.velocity));
      }
    }
  }
  // Many first questions took the kept answer, and many asked the field.
  const int questions = int(fields.size() * bodies.size()) * 6;
  EXPECT_GT(kept, questions / 3);
  EXPECT_GT(asked, questions / 4);
  kinds.field = &field;
  for (WorldObject* body : bodies) delete body;
}

// Bit for bit, any NaN matching any NaN: which NaN operand passes on is the
// compiler's operand order.
bool same_float(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(float)) == 0;
}

// The turned surface frame as the library's sine and cosine give it at
// every angle.
Mat44 plain_turned_surface_matrix(WorldObject* object, const Vec4& axis, float angle, const Vec4& translation) {
  const Vec4 n = kind_field_normal(object, &object->position);
  Vec4 side = v4_cross(object->direction, n);
  vec4_normalize(&side);
  side.w = 0.0f;
  Mat44 basis;
  v4_store(basis.m[0], object->direction);
  v4_store(basis.m[1], side);
  v4_store(basis.m[2], n);
  v4_store(basis.m[3], translation);
  Mat44 turn, out;
  rotation_from_axis_angle(&turn, &axis, angle);
  matrix_multiply(&out, &turn, &basis);
  return out;
}

// Seeded bodies, axes and angles, zeros of both signs and the odd ones among
// them, on every field kind: the frame is the plain one.
TEST_F(KindCommonTest, TheTurnedSurfaceFrameIsThePlainOneAtEveryAngle) {
  const test::FieldKinds kinds_of_field;
  std::mt19937 random(33);
  std::uniform_real_distribution<float> coordinate(-16.0f, 16.0f), turn(-7.0f, 7.0f);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float odd[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 1e-45f, 1e-3f, -2e-4f, inf, -inf, nan, 3.14159265f, 1e20f};
  const Vec4 axes[] = {{0, 1, 0, 0},     {1, 0, 0, 0},     {0.6f, 0.0f, 0.8f, 0.0f}, {0, 0, 0, 0},
                       {inf, 0, nan, 0}, {-0.0f, 1, 0, 0}, {0, 1, 1, 7},            {0, -1, 0, 0}};
  int zeros = 0;
  for (const auto& owned : kinds_of_field.fields) {
    kinds.field = owned.get();
    for (int i = 0; i < 60; ++i) {
      const Vec4 at{coordinate(random), coordinate(random), coordinate(random), 1.0f};
      WorldObject body(&at, 33, "");
      if (i % 7 == 0) body.direction = Vec4{};
      const Vec4& axis = axes[random() % 8];
      const float angle = i % 3 == 0 ? turn(random) : odd[random() % 12];
      zeros += angle == 0.0f;
      Vec4 translation{coordinate(random), coordinate(random), coordinate(random), 1.0f};
      if (i % 5 == 1) (&translation.x)[random() % 4] = odd[random() % 12];
      const Mat44 want = plain_turned_surface_matrix(&body, axis, angle, translation);
      Mat44 got;
      EXPECT_EQ(kind_turned_surface_matrix(&got, &body, axis, angle, translation), &got);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
          EXPECT_TRUE(same_float(got.m[r][c], want.m[r][c])) << "body " << i << " angle " << angle << " at " << r << c;
    }
  }
  EXPECT_GT(zeros, 20);
  kinds.field = &field;
}

// The tumbler's frame as matrices: the pitch turn times the roll turn times
// the surface frame, the last row the position lifted along the normal.
Mat44 plain_tumbler_matrix(Tumbler* t) {
  const Vec4 n = kind_field_normal(t, &t->position);
  const Vec4& d = t->direction;
  Vec4 side{std::fma(d.y, n.z, -(d.z * n.y)), std::fma(d.z, n.x, -(d.x * n.z)), std::fma(d.x, n.y, -(d.y * n.x)),
            0.0f};
  vec4_normalize(&side);
  Mat44 frame;
  v4_store(frame.m[0], d);
  v4_store(frame.m[1], side);
  v4_store(frame.m[2], n);
  v4_store(frame.m[3], Vec4{0.0f, 0.0f, 0.0f, 1.0f});
  Mat44 a, b, ab, out;
  rotation_from_axis_angle(&a, &side, t->pitch.value);
  rotation_from_axis_angle(&b, &d, t->roll.value);
  matrix_multiply(&ab, &a, &b);
  matrix_multiply(&out, &ab, &frame);
  const float lift = kind_constants::kTumblerLift * std::fabs(std::sin(t->pitch.value) + std::sin(t->roll.value));
  v4_store(out.m[3], v4_add(t->position, v4_mul(n, lift)));
  return out;
}

// Seeded tumblers, their angles now and then zero of either sign or odd, on
// every field kind: the frame is the plain product's.
TEST_F(KindCommonTest, TheTumblersFrameIsThePlainProduct) {
  const test::FieldKinds kinds_of_field;
  std::mt19937 random(17);
  std::uniform_real_distribution<float> coordinate(-16.0f, 16.0f), turn(-7.0f, 7.0f);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float odd[] = {0.0f, -0.0f, 1e-30f, -1e-45f, 1e-3f, inf, -inf, nan, 1.5707964f, 1e20f};
  const Vec4 at{0, 0, 0, 1};
  auto* tumbler = new Tumbler(&at);
  for (const auto& owned : kinds_of_field.fields) {
    kinds.field = owned.get();
    for (int i = 0; i < 60; ++i) {
      tumbler->position = Vec4{coordinate(random), coordinate(random), coordinate(random), 1.0f};
      tumbler->direction = Vec4{coordinate(random), coordinate(random), coordinate(random), 0.0f};
      vec4_normalize(&tumbler->direction);
      if (i % 7 == 0) tumbler->direction = Vec4{-0.0f, 0.0f, -0.0f, 0.0f};
      if (i % 2) object_field_settle(tumbler, owned.get());
      tumbler->pitch.value = i % 3 == 0 ? odd[random() % 10] : turn(random);
      tumbler->roll.value = i % 4 == 1 ? odd[random() % 10] : turn(random);
      const Mat44 want = plain_tumbler_matrix(tumbler);
      Mat44 got;
      EXPECT_EQ(tumbler->compute_matrix(&got), &got);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
          EXPECT_TRUE(same_float(got.m[r][c], want.m[r][c])) << "case " << i << " at " << r << c;
    }
  }
  delete tumbler;
  kinds.field = &field;
}

// A vector turned about the field's normal at seeded bodies, by seeded and
// odd angles, on every field kind: the plain rotation matrix's product.
TEST_F(KindCommonTest, TheTurnAboutTheNormalIsThePlainRotationsProduct) {
  const test::FieldKinds kinds_of_field;
  std::mt19937 random(41);
  std::uniform_real_distribution<float> coordinate(-16.0f, 16.0f), turn(-7.0f, 7.0f);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float odd[] = {0.0f, -0.0f, 1e-30f, -1e-45f, 1e-3f, inf, -inf, nan, 3.14159265f, 1e20f};
  for (const auto& owned : kinds_of_field.fields) {
    kinds.field = owned.get();
    for (int i = 0; i < 60; ++i) {
      const Vec4 at{coordinate(random), coordinate(random), coordinate(random), 1.0f};
      WorldObject body(&at, 12, "");
      if (i % 2) object_field_settle(&body, owned.get());
      Vec4 v{coordinate(random), coordinate(random), coordinate(random), i % 4 == 0 ? 1.0f : 0.0f};
      if (i % 5 == 1) (&v.x)[random() % 4] = odd[random() % 10];
      // Zeros of both signs in the vector show the signs of the turn's zeros.
      if (i % 4 == 2)
        for (int k = 0; k < 4; ++k) (&v.x)[k] = odd[random() % 2];
      const float angle = i % 3 == 0 ? odd[random() % 10] : turn(random);
      const Vec4 n = kind_field_normal(&body, &body.position);
      Mat44 r;
      rotation_from_axis_angle(&r, &n, angle);
      Vec4 want;
      vec4_transform_mat4(&want, &v, &r);
      const Vec4 got = kind_turned(&body, v, angle);
      for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(same_float((&got.x)[k], (&want.x)[k])) << "body " << i << " angle " << angle << " lane " << k;
    }
  }
  kinds.field = &field;
}

// The walk builds each frame straight into the object's matrix: so every
// kind's frame writes all sixteen entries and reads none of them, nor the
// matrix it replaces. Into a zeroed matrix (the walk's copy before), into
// one filled with a number or with NaNs and into the object's own filled
// matrix, seeded bodies of every kind with its own frame, on every field
// kind, registered and not, give the same bits; and the step leaves the
// frame a zeroed build gives.
TEST_F(KindCommonTest, EveryKindsFrameIsTheSameBuiltInPlace) {
  const test::FieldKinds kinds_of_field;
  std::mt19937 random(29);
  std::uniform_real_distribution<float> coordinate(-16.0f, 16.0f), turn(-7.0f, 7.0f);
  const Vec4 at{0, 0, 0, 1};
  Entity* anchor = participant(Vec4{3, 1, 0, 1});
  Participant* other = participant(Vec4{-2, 4, 0, 1});
  auto* roller = entity_kind12_setup(::operator new(sizeof(EntityKind12)), &at, 0, 0.0f);
  auto* block = new EntityKind33(&at);
  auto* tumbler = new Tumbler(&at);
  auto* marker = new DirectionMarker(&at, anchor, other, 0);
  const std::vector<WorldObject*> bodies = {new Entity(&at, 18, ""), roller, block, tumbler,
                                            new EntityKind34(&at, 2, 1, 1.0e9f), marker, other};
  const auto fill = [](Mat44* m, uint32_t bits) {
    for (auto& row : m->m)
      for (float& f : row) std::memcpy(&f, &bits, sizeof(float));
  };
  const auto same = [](const Mat44& a, const Mat44& b) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (!same_float(a.m[r][c], b.m[r][c])) return false;
    return true;
  };
  const uint32_t fills[] = {0x45f31000u, 0x7fc00000u, 0xffffffffu};
  int kept = 0;
  for (const auto& owned : kinds_of_field.fields) {
    for (bool registered : {true, false}) {
      kinds.field = owned.get();
      play_field_shape = registered ? owned.get() : &field;
      for (int i = 0; i < 12; ++i) {
        for (size_t k = 0; k < bodies.size(); ++k) {
          WorldObject* o = bodies[k];
          o->position = Vec4{coordinate(random), coordinate(random), coordinate(random), 1.0f};
          o->direction = Vec4{coordinate(random), coordinate(random), coordinate(random), 0.0f};
          vec4_normalize(&o->direction);
          roller->roll = turn(random);
          block->roll_angle = i % 3 == 0 ? 0.0f : turn(random);
          tumbler->pitch.value = turn(random);
          tumbler->roll.value = turn(random);
          marker->surface_up = Vec4{0, 0, 1, 0};
          // Half the bodies settled first, so the base frame takes the kept normal.
          if (i % 2) object_field_settle(o, owned.get());
          if (registered && o->field_normal_serial == owned->shape_serial) ++kept;
          Mat44 zeroed{};
          const Mat44 plain = *o->compute_matrix(&zeroed);
          for (uint32_t bits : fills) {
            Mat44 filled;
            fill(&filled, bits);
            EXPECT_EQ(o->compute_matrix(&filled), &filled);
            EXPECT_TRUE(same(filled, plain)) << "body " << k << " case " << i;
            fill(&o->local_matrix, bits);
            EXPECT_EQ(o->compute_matrix(&o->local_matrix), &o->local_matrix);
            EXPECT_TRUE(same(o->local_matrix, plain)) << "body " << k << " case " << i;
          }
          if (k == 0 || o == block || o == roller) {
            fill(&o->local_matrix, fills[i % 3]);
            world_object_update(o, 1.0f / 60.0f);
            Mat44 after{};
            EXPECT_TRUE(same(o->local_matrix, *o->compute_matrix(&after))) << "body " << k << " case " << i;
          }
        }
      }
    }
  }
  EXPECT_GT(kept, 100);
  kinds.field = &field;
  play_field_shape = &field;
}

// The step length in line: inside the world's walk the walk's, without
// asking the services; outside it the services' answer, asked once. Seeded
// lengths, odd ones among them, the walk's and the services' told apart.
TEST_F(KindCommonTest, TheStepLengthIsTheWalksOrTheServices) {
  class Steps : public test::KindServices {
   public:
    float step_length() override {
      ++asked;
      return step;
    }
    float step = 0.0f;
    int asked = 0;
  } steps;
  world_services_set(&steps);
  std::mt19937 g(17);
  const float odd[] = {0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::denorm_min(), -1.0f / 60.0f};
  const auto draw = [&](int i) {
    if (i % 4 == 3) return odd[g() % std::size(odd)];
    const uint32_t b = uint32_t(g());
    float f;
    std::memcpy(&f, &b, 4);
    return f;
  };
  const auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  for (int i = 0; i < 64; ++i) {
    steps.step = draw(i);
    const WorldWalkSteady walk{&steps, draw(i + 1), nullptr};
    const bool walking = i % 2 == 0;
    world_walk_steady = walking ? &walk : nullptr;
    steps.asked = 0;
    const float got = kind_step();
    const float want = walking ? walk.step : steps.step;
    EXPECT_EQ(bits(got), bits(want)) << i;
    EXPECT_EQ(steps.asked, walking ? 0 : 1) << i;
    world_walk_steady = nullptr;
  }
  world_services_set(&kinds);
}

}  // namespace
}  // namespace vantor
