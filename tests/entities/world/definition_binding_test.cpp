#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "core/bases/object_definition.h"
#include "core/bases/shaped_kind.h"
#include "entities/entity/fade_objects.h"
#include "entities/world/definition_binding.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

using test::WorldTest;

const Vec4 kAt{100.0f, 50.0f, 7.0f, 0.0f};

// A world object made as a reward is: its parts, and maybe its frame, left
// for later.
class LaterObject : public WorldObject {
 public:
  LaterObject(const Vec4* at, int32_t type, const char* name, bool frame)
      : WorldObject(at, type, name, PartsLater{frame}) {}
};

// A definition of `lines` named line parts and `tagged` parts of the second list.
std::string parts_document(int lines, int tagged) {
  std::string text = "<object>";
  for (int i = 0; i < lines; ++i)
    text += "<lines file=\"q" + std::to_string(i) + ".part\"><point x=\"" + std::to_string(i) +
            "\" y=\"1\" z=\"0\"/></lines>";
  for (int i = 0; i < tagged; ++i)
    text += "<lines file=\"p" + std::to_string(i) + "_pieces.part\"><point x=\"" + std::to_string(i) +
            "\" y=\"0\" z=\"0\"/></lines>";
  return text + "</object>";
}

void expect_same_parts(const ObjectPartArray& got, const ObjectPartArray& want, int round) {
  ASSERT_EQ(got.size(), want.size()) << round;
  EXPECT_EQ(got.capacity(), want.capacity()) << round;
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(ObjectPart)), 0) << round << " part " << i;
}

void expect_same_binding(const WorldObject& got, const WorldObject& want, int round) {
  EXPECT_EQ(got.definition, want.definition) << round;
  EXPECT_EQ(got.definition_name, want.definition_name) << round;
  EXPECT_EQ(got.definition_name_hash, want.definition_name_hash) << round;
  EXPECT_EQ(got.no_secondary_parts, want.no_secondary_parts) << round;
  EXPECT_EQ(got.surface_index, want.surface_index) << round;
  EXPECT_EQ(std::memcmp(&got.local_matrix, &want.local_matrix, sizeof(Mat44)), 0) << round;
  EXPECT_EQ(std::memcmp(&got.direction, &want.direction, sizeof(Vec4)), 0) << round;
  expect_same_parts(got.primary_parts, want.primary_parts, round);
  expect_same_parts(got.secondary_parts, want.secondary_parts, round);
}

// Two definitions bound with the parts built together leave what two binds
// in turn leave, on seeded definitions of every size (none, a missing name
// or an empty one among them), strides and types, on the registered field
// or another; with the frame left to the end, once it is written there. A
// fade object of a victim with a look, made either way, is the same too.
TEST_F(WorldTest, PartsBuiltWithTheSecondBindMatchTwoBindsInTurn) {
  std::mt19937 random(94);
  const char* const names[] = {"none_such", "", nullptr};
  const float tint[4] = {1.0f, 0.5f, 0.25f, 1.0f};
  for (int round = 0; round < 64; ++round) {
    std::string made[2];
    const char* picked[2];
    for (int k = 0; k < 2; ++k) {
      const uint32_t pick = random() % 8;
      if (pick < 2) {
        picked[k] = names[(pick + uint32_t(round)) % 3];
        continue;
      }
      made[k] = "bind" + std::to_string(round) + "_" + std::to_string(k);
      document(made[k], parts_document(int(random() % 4), int(random() % 6)));
      picked[k] = made[k].c_str();
    }
    services.detail = float(random() % 5) * 0.25f;
    const int32_t type = random() % 3 == 0 ? 59 : 2 + int32_t(random() % 40);
    play_field_shape = random() % 4 == 0 ? nullptr : &field;
    const bool frame_later = random() % 2 == 0;

    WorldObject plain(&kAt, type, picked[0]);
    object_bind_definition(&plain, picked[1]);
    LaterObject later(&kAt, type, picked[0], frame_later);
    object_bind_definition_after(&later, picked[1]);
    if (frame_later) {
      object_world_matrix_build(&plain.local_matrix, &plain);
      object_world_matrix_build(&later.local_matrix, &later);
    }
    expect_same_binding(later, plain, round);

    WorldObject victim(&kAt, type, picked[1]);
    victim.flags |= kObjectTouchB;
    FadeObject fade(&victim, tint);
    FadeObject fade_later(&victim, tint, FadeObject::LookLater{});
    expect_same_binding(fade_later, fade, round);
  }
}

}  // namespace
}  // namespace vantor
