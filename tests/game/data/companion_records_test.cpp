// The companions' records as the core data file carries them: the tuning
// tables, the ability tables and the two effects arrive word for word from
// the sample writer through the game's side of the world services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/companion/companion.h"
#include "entities/companion/constants.h"
#include "entities/world_services.h"
#include "game/services/world_services_game.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/file_layer.h"
#include "game/data/data_params.h"
#include "render/hub/effect_description.h"
#include "support/temp_dir.h"
#include "tests/game/data/sample_core_fixture.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

class CompanionRecords : public test::SampleCoreTest {};

// The big-endian bytes of rows of words, as the writer put them in the file.
std::vector<uint8_t> file_bytes(const std::vector<std::vector<uint32_t>>& rows) {
  std::vector<uint8_t> out;
  for (const auto& row : rows)
    for (uint32_t v : row) {
      uint8_t b[4];
      store_be32(b, v);
      out.insert(out.end(), b, b + 4);
    }
  return out;
}

// The loaded table's entries written back big-endian.
std::vector<uint8_t> loaded_bytes(const CompanionTable& t, uint32_t entry_size) {
  std::vector<uint8_t> out;
  for (int32_t i = 0; i < int32_t(t.entry_count); ++i) {
    const uint8_t* e = companion_table_entry(t, i, entry_size);
    if (!e) break;
    for (uint32_t k = 0; k < entry_size / 4; ++k) {
      uint8_t b[4];
      store_be32(b, uint32_t(companion_entry_i32(e, int32_t(k))));
      out.insert(out.end(), b, b + 4);
    }
  }
  return out;
}

TEST_F(CompanionRecords, TuningTablesComeBackByteForByte) {
  namespace cc = companion_constants;
  const auto tuning = tools::sample_companion_tuning();
  for (int32_t variant = 0; variant < cc::kVariants; ++variant) {
    const int32_t slot = cc::kTuningSlotOfVariant[variant];
    CompanionTable t;
    ASSERT_TRUE(world_services().companion_tuning_table(slot, &t)) << variant;
    EXPECT_EQ(t.entry_count, tuning[size_t(slot)].size()) << variant;
    EXPECT_EQ(t.bound, tools::kSampleCompanionTuningBound) << variant;
    EXPECT_EQ(loaded_bytes(t, cc::kTuningRowSize[variant]), file_bytes(tuning[size_t(slot)])) << variant;
  }
  CompanionTable none;
  for (int32_t slot : {-1, 6}) EXPECT_FALSE(world_services().companion_tuning_table(slot, &none)) << slot;
}

TEST_F(CompanionRecords, AbilityTablesAreFoundByKeyWithTheirEntries) {
  namespace cc = companion_constants;
  const auto tables = tools::sample_ability_tables();
  for (uint32_t key = 0; key < 6; ++key) {
    CompanionTable t;
    ASSERT_TRUE(world_services().ability_table_find(key, &t)) << key;
    EXPECT_EQ(t.entry_count, tables[key].size()) << key;
    EXPECT_EQ(t.bound, tools::kSampleAbilityBound) << key;
    EXPECT_EQ(loaded_bytes(t, cc::kEntrySize[key]), file_bytes(tables[key])) << key;
  }
  CompanionTable none;
  EXPECT_FALSE(world_services().ability_table_find(6, &none));
}

TEST_F(CompanionRecords, SetUpAndRemovalEffectsLoadWholeAndNothingElseAnswers) {
  for (int32_t which = 0; which < 2; ++which) {
    const EffectDescription* e = world_services().companion_effect(which);
    ASSERT_NE(e, nullptr) << which;
    const tools::SampleCompanionEffect& want = tools::kSampleCompanionEffects[which];
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e->size[i], want.size[i]) << which;
    EXPECT_EQ(e->lifetime, want.lifetime) << which;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e->words[i], want.words[i]) << which;
    EXPECT_EQ(e->value, want.value) << which;
  }
  for (int32_t which : {-1, 2}) EXPECT_EQ(world_services().companion_effect(which), nullptr) << which;
}

// Once the data is gone nothing is found: the companions fall back on their
// built-in tuning, start no ability and post no effect.
TEST_F(CompanionRecords, NothingAnswersWithoutTheData) {
  data_stop();
  CompanionTable t;
  EXPECT_FALSE(world_services().companion_tuning_table(0, &t));
  EXPECT_FALSE(world_services().ability_table_find(0, &t));
  EXPECT_EQ(world_services().companion_effect(0), nullptr);
  ASSERT_TRUE(data_start());
}

}  // namespace
}  // namespace vantor
