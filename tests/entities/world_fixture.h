// A small world for the entity layer's tests: a flat play field, a data arena
// whose blocks are records made in the test, services that find them by name,
// definition documents under a temporary game data root, and a definition
// cache in the service registry.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/formats/data_arena.h"
#include "entities/definitions/definition_cache.h"
#include "entities/world/kind_params.h"
#include "entities/style_block.h"
#include "entities/world/world_object.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "support/temp_dir.h"

namespace vantor::test {

// Normal (0, 0, 1) everywhere.
class FlatField : public ShapedKindDefault {
 public:
  FlatField() : ShapedKindDefault(1000.0f, 1000.0f, 10.0f) {}
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t* hint) override {
    *out = normal;
    *hint = 0;
    return out;
  }
  Vec4 normal{0.0f, 0.0f, 1.0f, 0.0f};
};

// Blocks of test-made records; handle serials are 1.
class TestArena {
 public:
  TestArena();
  ~TestArena();
  DataHandle add(void* record);
  // A handle to the block whose serial no longer matches.
  DataHandle stale(void* record);

 private:
  DataArena arena_;
  DataArena* previous_;
};

// An obstacle of the fake services: when it touches, it pushes the
// position to its own point and writes its normal.
struct FakeObstacle {
  bool touches = false;
  uint8_t armed = 0;
  Vec4 push_to;
  Vec4 normal;
};

class FakeWorldServices : public AbsentWorldServices {
 public:
  DataHandle* data_handle_find(DataHandle* out, const char* name) override;
  DataHandle* data_handle_find_second(DataHandle* out, const char* name) override;
  const EntityParamLinks* entity_param_links() override { return links_set ? &links : nullptr; }
  const StyleBlock* style_block() override { return static_cast<const StyleBlock*>(data_handle_resolve(style)); }
  void entity_queue_removal(WorldObject* object) override;
  ShapedKind* play_field_shape() override { return field; }
  float step_length() override { return 1.0f / 60.0f; }
  float part_detail_factor() override { return detail; }
  uint32_t game_mode_word() override { return mode_word; }
  uint8_t null_toucher_flag() override { return null_toucher; }
  void obstacle_contacts(Vec4* position, Vec4* contact, float radius, ObstacleVisitor& visitor) override;
  void kill_record_stats(const HitRecord* record, Entity* victim) override;
  int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point) override {
    notified.push_back({object, *point});
    return object ? 1 : 0;
  }
  void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour) override {
    bursts.push_back({*position, speed, count, *colour});
  }
  void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) override {
    waves.push_back({*point, phase, clamp, saturation});
    *out = Vec4{phase, 0.5f, 0.25f, 1.0f};
  }

  struct Kill {
    const HitRecord* record;  // the caller's: read it only during the call
    Entity* victim;
    WorldObject* source;
  };
  struct Notice {
    const KindEffect* object;
    Vec4 point;
  };
  struct Burst {
    Vec4 position;
    float speed;
    int32_t count;
    Vec4 colour;
  };
  struct Wave {
    Vec4 point;
    float phase;
    uint8_t clamp;
    float saturation;
  };
  std::vector<Kill> kills;
  std::vector<Notice> notified;
  std::vector<Burst> bursts;
  std::vector<Wave> waves;

  std::map<std::string, DataHandle> first, second;
  EntityParamLinks links{};
  bool links_set = false;
  DataHandle style;  // the style block's
  ShapedKind* field = nullptr;
  float detail = 1.0f;
  std::vector<WorldObject*> queued;
  uint32_t mode_word = 0;
  uint8_t null_toucher = 0;
  std::vector<FakeObstacle> obstacles;
  int obstacle_walks = 0;
  // The contact vector as each obstacle walk was handed it.
  std::vector<Vec4> contacts_given;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes objects/<name>.xml under the game data root.
  void document(const std::string& name, const std::string& text);

  TempDir root;
  FlatField field;
  FakeWorldServices services;
  std::unique_ptr<TestArena> arena;
  DefinitionCache cache;
};

// The units of every listed reward object.
int32_t listed_reward_units();
size_t listed_rewards();

}  // namespace vantor::test
