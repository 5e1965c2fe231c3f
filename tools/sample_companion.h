// The sample's companion records: a tuning table of three levels for each
// variant, one ability table per key with two options, and the set-up and
// removal effects, all behind the companion block the shared parameter
// block links to.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/byte_io.h"
#include "tools/flsk_writer.h"

namespace vantor::tools {

// A row or entry of words as the file carries them: floats, or whole
// numbers where the record reads one (kept as their bits).
inline uint32_t companion_float(float f) { return std::bit_cast<uint32_t>(f); }

// The tuning rows by the tuning set's slot (variants 0, 1, 2, 4, 5, 3),
// levels 0 to 2.
inline std::array<std::vector<std::vector<uint32_t>>, 6> sample_companion_tuning() {
  auto f = companion_float;
  auto gunner = [&](uint32_t base) {
    return std::vector<std::vector<uint32_t>>{{base, f(0.3f), f(1.0f)}, {base + 1, f(0.25f), f(1.5f)},
                                              {base + 2, f(0.2f), f(2.0f)}};
  };
  return {gunner(1),
          gunner(2),
          {{f(40.0f), f(4.0f), f(4.0f)}, {f(50.0f), f(5.0f), f(4.0f)}, {f(60.0f), f(6.0f), f(5.0f)}},
          {{f(12.0f), f(3.0f), f(4.0f)}, {f(14.0f), f(3.5f), f(4.0f)}, {f(16.0f), f(4.0f), f(4.0f)}},
          {{f(40.0f), f(3.0f), f(2.0f), f(30.0f), f(0.5f)},
           {f(45.0f), f(3.5f), f(2.0f), f(35.0f), f(0.45f)},
           {f(50.0f), f(4.0f), f(2.5f), f(40.0f), f(0.4f)}},
          {{1, f(0.6f), f(50.0f), 0}, {2, f(0.5f), f(60.0f), 0}, {3, f(0.4f), f(70.0f), 0}}};
}
inline constexpr int32_t kSampleCompanionTuningBound = 2;

// The ability tables by key, options 0 and 1 (word 0 of each entry is not
// read).
inline std::array<std::vector<std::vector<uint32_t>>, 6> sample_ability_tables() {
  auto f = companion_float;
  return {{{{0, f(3.0f), f(5.0f), f(1.0f), f(2.0f), f(0.5f)}, {0, f(4.0f), f(6.0f), f(1.5f), f(3.0f), f(0.4f)}},
           {{0, f(8.0f)}, {0, f(12.0f)}},
           {{0, f(4.0f), f(1.0f), 0, f(5.0f), f(0.5f)}, {0, f(5.0f), f(1.5f), 0, f(6.0f), f(0.4f)}},
           {{0, f(3.0f), f(0.2f), 4}, {0, f(4.0f), f(0.15f), 6}},
           {{0, f(4.0f), f(1.0f)}, {0, f(6.0f), f(0.8f)}},
           {{0, f(3.0f), f(0.25f), 8, f(10.0f)}, {0, f(4.0f), f(0.2f), 12, f(12.0f)}}}};
}
inline constexpr int32_t kSampleAbilityBound = 1;

// The set-up and removal effects: a hub style's size and lifetime, then
// the description's words and value.
struct SampleCompanionEffect {
  float size[3];
  float lifetime;
  uint32_t words[5];
  float value;
};
inline constexpr SampleCompanionEffect kSampleCompanionEffects[2] = {
    {{6.0f, 6.0f, 6.0f}, 0.5f, {1, 2, 3, 4, 5}, 0.75f},
    {{8.0f, 8.0f, 8.0f}, 0.6f, {6, 7, 8, 9, 10}, 1.25f}};

struct CompanionFileTypes {
  uint16_t u32, params, tuning_set, tuning_table, ability_table, ability_list, effect;
};

inline CompanionFileTypes companion_file_types(FlskWriter& w, uint16_t record, uint16_t u32, uint16_t s32,
                                               uint16_t f32, uint16_t hub_style) {
  CompanionFileTypes t;
  t.u32 = u32;
  t.tuning_table = w.add_type("CompanionTuningTable", 3, 0, 12);
  w.base(t.tuning_table, record, 0);
  w.member(t.tuning_table, "rows", u32, 0, 0, 1);
  w.member(t.tuning_table, "bound", s32, 8, 0);
  t.tuning_set = w.add_type("CompanionTuningSet", 3, 0, 24);
  w.base(t.tuning_set, record, 0);
  for (int i = 0; i < 6; ++i) w.member(t.tuning_set, "table" + std::to_string(i), t.tuning_table, uint16_t(4 * i), 5);
  t.ability_table = w.add_type("AbilityTable", 3, 0, 16);
  w.member(t.ability_table, "key", u32, 0, 0);
  w.member(t.ability_table, "entries", u32, 4, 0, 1);
  w.member(t.ability_table, "bound", s32, 12, 0);
  t.ability_list = w.add_type("AbilityTableList", 3, 0, 8);
  w.base(t.ability_list, record, 0);
  w.member(t.ability_list, "tables", t.ability_table, 0, 3, 1);
  t.effect = w.add_type("EffectDescription", 3, 0, 64);
  w.base(t.effect, hub_style, 0);
  for (int i = 0; i < 5; ++i) w.member(t.effect, "word" + std::to_string(i), u32, uint16_t(32 + 4 * i), 0);
  w.member(t.effect, "value", f32, 52, 0);
  w.member(t.effect, "tail0", u32, 56, 0);
  w.member(t.effect, "tail1", u32, 60, 0);
  t.params = w.add_type("CompanionParams", 3, 0, 20);
  w.base(t.params, record, 0);
  w.member(t.params, "tuning", t.tuning_set, 0, 5);
  w.member(t.params, "tuning_mode2", t.tuning_set, 4, 5);
  w.member(t.params, "ability_tables", t.ability_list, 8, 5);
  w.member(t.params, "setup_effect", t.effect, 12, 5);
  w.member(t.params, "removal_effect", t.effect, 16, 5);
  return t;
}

// The object keys the companion records take, from first on: the block,
// the tuning set, its six tables, the ability tables and the two effects.
inline constexpr uint32_t kCompanionObjectCount = 11;

// Appends the companion objects at keys first to first + 10; every game
// mode reads the one tuning set.
inline void add_sample_companion(FlskWriter& w, const CompanionFileTypes& t, uint32_t first) {
  const uint32_t set = first + 1, tables = first + 2, abilities = first + 8, effects = first + 9;
  {
    auto& in = w.object_with_instance(first, t.params, {{t.params, 1, 0}});
    ByteWriter b;
    b.u32be(set - 1);
    b.u32be(set - 1);
    b.u32be(abilities - 1);
    b.u32be(effects - 1);
    b.u32be(effects);
    in.fixed = b.take();
  }
  {
    auto& in = w.object_with_instance(set, t.tuning_set, {{t.tuning_set, 1, 0}});
    ByteWriter b;
    for (uint32_t i = 0; i < 6; ++i) b.u32be(tables + i - 1);
    in.fixed = b.take();
  }
  const auto tuning = sample_companion_tuning();
  for (uint32_t i = 0; i < 6; ++i) {
    uint32_t words = 0;
    for (const auto& row : tuning[i]) words += uint32_t(row.size());
    auto& in = w.object_with_instance(tables + i, t.tuning_table, {{t.tuning_table, 1, 0}, {t.u32, uint16_t(words), 0}});
    ByteWriter b;
    b.u16be(1); b.u16be(0); b.u32be(words);
    b.u32be(uint32_t(kSampleCompanionTuningBound));
    for (const auto& row : tuning[i])
      for (uint32_t v : row) b.u32be(v);
    in.fixed = b.take();
  }
  {
    const auto tables_of_key = sample_ability_tables();
    uint32_t words = 0;
    for (const auto& table : tables_of_key)
      for (const auto& entry : table) words += uint32_t(entry.size());
    auto& in = w.object_with_instance(abilities, t.ability_list,
                                      {{t.ability_list, 1, 0}, {t.ability_table, 6, 0}, {t.u32, uint16_t(words), 0}});
    ByteWriter b;
    b.u16be(1); b.u16be(0); b.u32be(6);
    uint32_t at = 0;
    for (uint32_t key = 0; key < 6; ++key) {
      uint32_t n = 0;
      for (const auto& entry : tables_of_key[key]) n += uint32_t(entry.size());
      b.u32be(key);
      b.u16be(2); b.u16be(uint16_t(at)); b.u32be(n);
      b.u32be(uint32_t(kSampleAbilityBound));
      at += n;
    }
    for (const auto& table : tables_of_key)
      for (const auto& entry : table)
        for (uint32_t v : entry) b.u32be(v);
    in.fixed = b.take();
  }
  for (uint32_t i = 0; i < 2; ++i) {
    const SampleCompanionEffect& e = kSampleCompanionEffects[i];
    auto& in = w.object_with_instance(effects + i, t.effect, {{t.effect, 1, 0}});
    ByteWriter b;
    for (float v : e.size) b.f32be(v);
    b.f32be(e.lifetime);
    b.u32be(1); b.u32be(1); b.u32be(3);  // projection, depth, layer
    b.u8(1); b.zeros(3);                 // distance fade
    for (uint32_t v : e.words) b.u32be(v);
    b.f32be(e.value);
    b.zeros(8);
    in.fixed = b.take();
  }
}

}  // namespace vantor::tools
