// The sample's core file, written by the tools into a data root of its own,
// loaded as the title loads it, with the game's world services in place.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "entities/world/world_object.h"
#include "entities/world_services.h"
#include "game/data/data_params.h"
#include "game/services/world_services_game.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor::test {

class SampleCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<uint8_t> bytes = tools::core_file().write();
    dir.write("data/core.flsk", bytes);
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    ASSERT_TRUE(data_start());
    world_services_set(&game_world_services());
  }
  void TearDown() override {
    // A participant's ring outlives it in the world list, as in play until
    // the world is cleared.
    world_object_list_clear();
    world_services_set(nullptr);
    data_stop();
    test::game_root_unmount();
  }
  TempDir dir;
};

}  // namespace vantor::test
