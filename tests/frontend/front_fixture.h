// Fixtures of the front-end model tests: a data arena of level records and
// level groups a test describes, a grid object reading them as its
// catalogue table, the active user's record, and the tuning, sound calls
// and globals put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "data/formats/data_arena.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/formats/type_registry.h"
#include "frontend/constants.h"
#include "frontend/model/front_state.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/menu_scene/menu_scene.h"
#include "game/data/data_records.h"
#include "game/play/play_phase.h"
#include "platform/system/service_registry.h"

namespace vantor::testing {

// The descriptors the item screens read, by level record: a test fills the
// map and installs from_table as the grid's descriptor source.
inline std::map<const void*, GridItemDescriptor>& descriptors() {
  static std::map<const void*, GridItemDescriptor> map;
  return map;
}
inline bool from_table(const void* record, GridItemDescriptor* out) {
  auto it = descriptors().find(record);
  if (it == descriptors().end()) return false;
  *out = it->second;
  return true;
}

struct Level {
  uint8_t large = 0;
  uint8_t bonus = 0;
};

// A grid whose catalogue table is the fixture's.
class CatalogueGrid : public ControllerMenuObject {
 public:
  const ParamsTable* catalogue_table() override { return table; }
  const ParamsTable* table = nullptr;
};

// Every sound call the front end makes, as text.
inline std::vector<std::string>& sound_log() {
  static std::vector<std::string> log;
  return log;
}
inline bool& instance_fails() {
  static bool fails = false;
  return fails;
}

struct FrontEnv {
  FrontEnv() {
    module_descriptors_register();
    schema_ok_ = program_schema_acquire() != 0;
    if (schema_ok_) arena = data_arena_create(program_schema_get(), 256, &context_);
    data_arena_set(arena);
    if (!service_registry) service_registry_create();
    record_set_construct(records);
    profile_store_register(&records);
    active_user_slot_set(0);
    front_tuning_reset();
    sound_log().clear();
    instance_fails() = false;
    FrontSoundCalls& c = front_sound_calls();
    c.trigger = [](int32_t id) { sound_log().push_back("trigger " + std::to_string(id)); };
    c.instance_create = [](SoundHandle* out, int32_t id) {
      sound_log().push_back("create " + std::to_string(id));
      *out = instance_fails() ? kNullSoundHandle : SoundHandle{7, 3};
    };
    c.set_params = [](SoundHandle h) { sound_log().push_back("params " + std::to_string(h.slot)); };
    c.command7 = [](SoundHandle h) { sound_log().push_back("command7 " + std::to_string(h.slot)); };
    c.command14 = [](SoundHandle h, const char* text) {
      sound_log().push_back("command14 " + std::to_string(h.slot) + " " + text);
    };
  }
  ~FrontEnv() {
    front_state_release(&front_state_record);
    front_state_record.state_timer = 0.0f;
    menu_scene_destroy_global();
    front_sound_calls_reset();
    front_tuning_reset();
    profile_store_register(nullptr);
    // The records are the fixture's own: the arena must not release them.
    for (DataBlock* b : blocks_) b->data = nullptr;
    data_arena_destroy(arena);
    data_arena_set(nullptr);
    if (schema_ok_) program_schema_release();
  }
  // A block of the type holding the record; its handle.
  DataHandle block_for(TypeDescriptor* type, void* record) {
    DataBlock* b = data_block_take(arena, next_key_++, type->compiled, false);
    EXPECT_NE(b, nullptr);
    if (!b) return DataHandle{};
    b->data = record;
    blocks_.push_back(b);
    return DataHandle{b->slot + 1, b->serial, 0};
  }

  // A catalogue of these levels, in groups of these level counts (none:
  // the entries count).
  // Each call replaces the previous catalogue.
  ParamsTable* catalogue(const std::vector<Level>& levels, const std::vector<int32_t>& group_counts = {}) {
    entries_.clear();
    groups_.clear();
    for (const Level& l : levels) {
      PlayItemRecord& r = level_records_.emplace_back();
      r = PlayItemRecord{};
      r.large = l.large;
      r.bonus = l.bonus;
      entries_.push_back(block_for(play_item_descriptor(), &r));
    }
    for (int32_t n : group_counts) {
      LevelGroupRecord& g = group_records_.emplace_back();
      g = LevelGroupRecord{};
      g.level_count = n;
      groups_.push_back(block_for(level_group_descriptor(), &g));
    }
    table_ = ParamsTable{};
    table_.item_vector.begin = entries_.data();
    table_.item_vector.end = table_.item_vector.capacity = entries_.data() + entries_.size();
    table_.simple_items.data = groups_.data();
    table_.simple_items.count = uint32_t(groups_.size());
    return &table_;
  }

  PlayerRecord& player() { return records.records[0]; }
  void set_progress(int32_t table, int32_t highest, int32_t last) {
    player().set_i32(PlayerRecord::cursor(uint32_t(table)) + rec::cursor_reached_level, highest);
    player().set_i32(PlayerRecord::cursor(uint32_t(table)) + rec::cursor_selected_level, last);
  }

  DataArena* arena = nullptr;
  PlayerRecordSet records;

 private:
  int context_ = 0;
  bool schema_ok_ = false;
  uint32_t next_key_ = 1;
  std::deque<PlayItemRecord> level_records_;
  std::deque<LevelGroupRecord> group_records_;
  std::vector<DataHandle> entries_, groups_;
  std::vector<DataBlock*> blocks_;
  ParamsTable table_{};
};

class FrontTest : public ::testing::Test, public FrontEnv {
 protected:
  void SetUp() override { ASSERT_NE(arena, nullptr); }
};

}  // namespace vantor::testing
