// The entity layer's records as the core data file carries them: the kind
// parameter records and kind data of the sample level, their sub-records and
// the entity links of the shared parameter block, reached through the game's
// side of the entity services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "game/data_lookup.h"
#include "game/data_params.h"
#include "game/world_services_game.h"
#include "platform/file_layer.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

// Writes the sample core file into a temporary game root, starts the data layer on it and compares
// the loaded records with the tables in tools. Each test looks up a handle by kind name or takes
// one from a link record, resolves it, asserts that it is not null and casts it to the record type
// it expects. SetUp and TearDown change global state, the game root, the search root and the world
// services, so their steps depend on order. The last test works without the fixture.
class EntityRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<uint8_t> bytes = tools::core_file().write();
    // The length is passed explicitly because the file is binary and may hold zero bytes, at which
    // a plain C string would end. The file must be there before data_start runs.
    dir.write("data/core.flsk", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The root directory is set before the search root is added, so that the game path already
    // leads to the temporary directory when files are looked for.
    file_layer_set_game_root(dir.path().string());
    ASSERT_TRUE(search_root_add("game:\\"));
    file_set_subdir_a(0);
    file_set_subdir_b(1);
    ASSERT_TRUE(data_start());
    world_services_set(&game_world_services());
  }
  void TearDown() override {
    // Teardown undoes the setup in reverse: the services go first, so that nothing reaches records
    // through them once the data has been stopped.
    world_services_set(nullptr);
    data_stop();
    search_root_remove("game:\\");
    file_layer_set_game_root("");
  }
  test::TempDir dir;
};

TEST_F(EntityRecords, KindParametersAndTheirSubRecordsLoad) {
  WorldServices& services = world_services();
  DataHandle h;
  services.data_handle_find(&h, tools::kSampleDrone);
  const auto* k = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(k, nullptr);
  // Index 0 must be the drone's row, as the checks below compare its values with the record found
  // by the drone's name.
  const tools::SampleKind& want = tools::sample_kinds()[0];
  EXPECT_STREQ(k->name, tools::kSampleDrone);
  EXPECT_EQ(k->spawn_fade_length, want.fade);
  EXPECT_EQ(k->radius, want.radius);
  EXPECT_EQ(k->scale, want.scale);
  EXPECT_EQ(k->kind_value, want.value);
  EXPECT_EQ(k->colour_c[1], want.colour_c[1]);
  EXPECT_EQ(k->colour_d[3], want.colour_d[3]);
  EXPECT_EQ(k->colour_b[2], want.colour_b[2]);
  EXPECT_EQ(k->outer_factor, want.outer);
  const auto* attachment = static_cast<const AttachmentParams*>(data_handle_resolve(k->attachment));
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->enabled, 1);
  EXPECT_EQ(attachment->offset[2], 1.0f);
  EXPECT_EQ(attachment->lifetime, 0.5f);
  EXPECT_EQ(attachment->phase_rate, 0.5f);

  // Each list is asserted to hold one element before its untyped data is cast and element 0 is
  // read.
  ASSERT_EQ(k->entry_descriptions.count, 1u);
  const auto& entry = static_cast<const EntryDescription*>(k->entry_descriptions.data)[0];
  EXPECT_STREQ(entry.entry_label, "glow");
  EXPECT_EQ(entry.entry_angles[0], 90.0f);
  EXPECT_EQ(entry.entry_scale[1], 2.0f);
  EXPECT_EQ(entry.entry_colour[1], 0.5f);
  EXPECT_EQ(entry.entry_param, 0.25f);
  const auto* resource = static_cast<const RenderResourceRecord*>(data_handle_resolve(entry.entry_resource));
  ASSERT_NE(resource, nullptr);
  EXPECT_STREQ(resource->resource_name, tools::kSampleResourceName);
  ASSERT_EQ(k->part_descriptions.count, 1u);
  EXPECT_STREQ(static_cast<const PartDescription*>(k->part_descriptions.data)[0].resource_name, "drone_body");
  ASSERT_EQ(k->part_settings.count, 1u);
  const auto& setting = static_cast<const PartSetting*>(k->part_settings.data)[0];
  EXPECT_STREQ(setting.name, "Hull");
  EXPECT_EQ(setting.spin_axis[2], 1.0f);
  EXPECT_EQ(setting.spin_rate, 90.0f);
  EXPECT_EQ(setting.own_colour_c, 1);
  EXPECT_EQ(setting.part_colour_c[0], 0.5f);
  ASSERT_EQ(k->part_groups.count, 1u);
  const auto& group = static_cast<const PartGroup*>(k->part_groups.data)[0];
  ASSERT_EQ(group.names.count, 1u);
  EXPECT_STREQ(static_cast<const char* const*>(group.names.data)[0], "core");
  EXPECT_EQ(group.more_names.count, 0u);

  // A stale handle to the same block resolves to nothing.
  DataHandle stale = h;
  // The block index stays the same and only the serial changes. The cast wraps 65535 to 0, so the
  // new serial differs from the valid one in any case.
  stale.serial = uint16_t(stale.serial + 1);
  EXPECT_EQ(data_handle_resolve(stale), nullptr);

  services.data_handle_find(&h, tools::kSampleSpinner);
  const auto* spinner = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(data_handle_resolve(spinner->attachment), nullptr);
  EXPECT_EQ(spinner->part_settings.count, 0u);
  // The handle still refers to the spinner at this point, so a null result proves that an unknown
  // name overwrites it.
  services.data_handle_find(&h, "no_such_kind");
  EXPECT_EQ(data_handle_resolve(h), nullptr);
}

TEST_F(EntityRecords, KindDataAndTheSharedBlocksEntityLinksLoad) {
  WorldServices& services = world_services();
  DataHandle h;
  // This lookup goes by the same name as data_handle_find but yields the kind's data block.
  services.data_handle_find_second(&h, tools::kSampleDrone);
  const auto* drone = static_cast<const KindDataBlock*>(data_handle_resolve(h));
  ASSERT_NE(drone, nullptr);
  EXPECT_NE(data_handle_resolve(drone->shape), nullptr);
  EXPECT_EQ(drone->heading_mode, 1);
  services.data_handle_find_second(&h, tools::kSampleSpinner);
  const auto* spinner = static_cast<const KindDataBlock*>(data_handle_resolve(h));
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(data_handle_resolve(spinner->shape), nullptr);

  const EntityParamLinks* links = services.entity_param_links();
  ASSERT_NE(links, nullptr);
  const auto* appearance = static_cast<const AppearanceEffectBlock*>(data_handle_resolve(links->appearance_effect));
  ASSERT_NE(appearance, nullptr);
  EXPECT_EQ(appearance->default_fade_length, tools::kSampleDefaultFade);
  const auto* defaults = static_cast<const EntityDefaults*>(data_handle_resolve(links->entity_defaults));
  ASSERT_NE(defaults, nullptr);
  // The defaults record loads even though its piece tuning handle leads nowhere; the marker style
  // below is unset in the same way, while the marker shape resolves.
  EXPECT_EQ(data_handle_resolve(defaults->piece_tuning), nullptr);
  const auto* markers = static_cast<const MarkerDefaults*>(data_handle_resolve(links->marker_defaults));
  ASSERT_NE(markers, nullptr);
  EXPECT_NE(data_handle_resolve(markers->shape), nullptr);
  EXPECT_EQ(data_handle_resolve(markers->style), nullptr);
}

TEST(SampleLevel, CommittedDocumentsAreTheToolsOutput) {
  for (const auto& doc : tools::sample_documents()) {
    // The file is opened in binary mode so that no line ending is translated before the exact
    // comparison.
    std::ifstream in(std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game/objects" / (doc.name + ".xml"),
                     std::ios::binary);
    ASSERT_TRUE(in) << doc.name;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), doc.text) << doc.name;
  }
}

}  // namespace
}  // namespace vantor
