// Fixtures of the hit-wave tests: world services whose removal queue,
// step length, statistics and data lookup a test sees; a recording world
// object filed in its entity-grid cell that logs every hit it takes in
// order; the wave's kind parameter block; and a flat play field. Each test
// ends with the world, the grid cells and the wave lists empty.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "data/formats/data_arena.h"
#include "entities/entity/entity.h"
#include "entities/entity/grid_members.h"
#include "entities/hit_wave/constants.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "entities/world_services_absent.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor::testing {

class FakeWorldServices : public AbsentWorldServices {
 public:
  DataHandle* data_handle_find(DataHandle* out, const char* name) override {
    *out = name && params_name && std::strcmp(name, params_name) == 0 ? params : DataHandle{};
    return out;
  }
  void entity_queue_removal(WorldObject* object) override {
    if (object->flags & kObjectQueued) return;
    object->flags |= kObjectQueued;
    queued.push_back(object);
  }
  ShapedKind* play_field_shape() override { return field; }
  float step_length() override { return step; }
  void stats_best_a_raise(uint32_t count) override { best_a_offers.push_back(count); }

  ShapedKind* field = nullptr;
  const char* params_name = nullptr;
  DataHandle params;
  float step = 0.5f;
  std::vector<WorldObject*> queued;
  std::vector<uint32_t> best_a_offers;
};

class Recorder;
struct HitEntry {
  Recorder* who;
  HitRecord record;
};

// A world object filed in the grid cell of its position; logs the hits that
// reach its kill and, apart, those given to its filter.
class Recorder : public WorldObject {
 public:
  Recorder(std::vector<HitEntry>* log, Vec4 at, float own_radius, uint32_t flag_bits = 0, int32_t type = 20)
      : WorldObject(&at, type, nullptr), log_(log) {
    radius = own_radius;
    flags |= flag_bits;
    cell_ = entity_grid_cell_of(&position);
    entity_grid_cell_append(cell_, &cell_link, &slot_);
  }
  ~Recorder() override { entity_grid_cell_unlink(cell_, &cell_link, &slot_); }
  // Waves hand their hits past the hit filter, straight to the kill.
  void kill(const HitRecord* record) override {
    log_->push_back({this, *record});
    if (on_hit) on_hit(this, record);
  }
  // The filter only notes who came through it.
  void hit(const HitRecord* record) override { filtered.push_back(record->source); }
  int hits_in(const std::vector<HitEntry>& log) const {
    int n = 0;
    for (const HitEntry& e : log) n += e.who == this;
    return n;
  }

  ObjectListNode cell_link{this};
  std::function<void(Recorder*, const HitRecord*)> on_hit;
  std::vector<WorldObject*> filtered;

 private:
  std::vector<HitEntry>* log_;
  int32_t cell_ = -1;
  int32_t slot_ = -1;
};

class HitWaveTest : public ::testing::Test {
 protected:
  HitWaveTest() : field(1000.0f, 1000.0f, 4.0f) {
    play_prepare_grids();
    world_services_set(&services);
    services.field = &field;
    play_field_shape = &field;
    // The wave's parameter block in a one-block arena.
    params.name = hit_wave_constants::kDefinitionName;
    params.spawn_fade_length = 0.25f;
    params.radius = 2.0f;
    params.scale = 3.0f;
    params.kind_value = 0.5f;
    const float c[4] = {0.1f, 0.2f, 0.3f, 0.4f}, d[4] = {0.5f, 0.6f, 0.7f, 0.8f}, b[4] = {0.9f, 1.0f, 1.1f, 1.2f};
    for (int i = 0; i < 4; ++i) {
      params.colour_c[i] = c[i];
      params.colour_d[i] = d[i];
      params.colour_b[i] = b[i];
    }
    params.outer_factor = 1.5f;
    arena.slots.resize(1);
    arena.slots[0].data = &params;
    data_arena_set(&arena);
    services.params_name = hit_wave_constants::kDefinitionName;
    services.params = DataHandle{1, arena.slots[0].serial, 0};
  }
  ~HitWaveTest() override {
    world_object_list_clear();
    EXPECT_TRUE(object_list_empty(hit_wave_list));
    EXPECT_TRUE(hit_collect_buffer.empty());
    for (int i = 0; i < 1024; ++i) EXPECT_TRUE(object_list_empty(entity_grid[i].head));
    data_arena_set(nullptr);
    play_field_shape = nullptr;
    world_services_set(nullptr);
  }

  Recorder* recorder(Vec4 at, float own_radius, uint32_t flag_bits = 0, int32_t type = 20) {
    return new Recorder(&log, at, own_radius, flag_bits, type);
  }
  static HitWave* wave(Vec4 at, WorldObject* owner, uint32_t mode, WorldObject* source, float maximum,
                       float growth) {
    return owned_object_init(::operator new(sizeof(HitWave)), &at, owner, mode, source, maximum, growth);
  }
  std::vector<Recorder*> hit_order() const {
    std::vector<Recorder*> who;
    for (const HitEntry& e : log) who.push_back(e.who);
    return who;
  }

  FakeWorldServices services;
  ShapedKindDefault field;
  DataArena arena;
  KindParamRecord params{};
  std::vector<HitEntry> log;
};

}  // namespace vantor::testing
