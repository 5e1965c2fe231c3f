// The operations the kinds share: the sound at the object, the plain
// deleting destructor, which frees the storage only when asked, and the
// field's normal at an object.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/field_kinds.h"
#include "entities/kinds/kind_common.h"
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
            field->settle_on_surface(&p.position, &p.direction, &p.velocity, body.surface_param, &p.hint);
            Vec4 n;
            field->normal_at(&n, &p.position, &p.hint);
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
            field->normal_at(&want, &other, &p.hint);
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
          field->normal_at(&want, &p.position, &p.hint);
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

}  // namespace
}  // namespace vantor
