// Fixtures of the prop tests: the program schema with the prop and view
// record types and an arena holding the files a test loads; templates made
// in code; and the prop list, its id counter and the simulated meshes
// emptied after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bases/play_owned_objects.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "game/props/prop_templates.h"
#include "game/props/script_prop.h"
#include "game/views/view_definitions.h"
#include "render/sim/sim_mesh.h"
#include "tools/sample_props.h"

namespace vantor::testing {

inline void expect_vec(const Vec4& v, const Vec4& want, float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, want.x, tolerance);
  EXPECT_NEAR(v.y, want.y, tolerance);
  EXPECT_NEAR(v.z, want.z, tolerance);
  EXPECT_NEAR(v.w, want.w, tolerance);
}

inline PropTemplate template_of(uint32_t kind, const char* name, float x, float y, float z) {
  PropTemplate t;
  t.kind = kind;
  t.name = name;
  for (int i = 0; i < 8; ++i) t.style_vectors[i] = Vec4{float(i), float(i), float(i), float(i)};
  t.size[0] = x;
  t.size[1] = y;
  t.size[2] = z;
  return t;
}

class PropTest : public ::testing::Test {
 protected:
  ~PropTest() override {
    prop_list_clear();
    play_owned_objects_clear();
    while (!sim_mesh_list.empty()) (void)sim_object_destroy(sim_mesh_list.back());
    prop_template_table = view_definitions = DataHandle{};
  }
};

// The record types in the program schema and an arena for the files.
class PropDataTest : public PropTest {
 protected:
  PropDataTest() {
    prop_template_types_register();
    view_definition_types_register();
    prop_template_table = view_definitions = DataHandle{};
    schema_ok_ = program_schema_acquire() != 0;
    if (schema_ok_) arena = data_arena_create(program_schema_get(), 64, &context_);
    data_arena_set(arena);
  }
  ~PropDataTest() override {
    prop_list_clear();
    play_owned_objects_clear();
    for (FlskLoadResult* r : loads_) flsk_unload(arena, r);
    data_arena_destroy(arena);
    data_arena_set(nullptr);
    if (schema_ok_) program_schema_release();
  }
  void SetUp() override { ASSERT_NE(arena, nullptr); }

  FlskLoadResult* load(const tools::FlskWriter& file) {
    images_.push_back(file.write());
    FlskReportHolder holder{[](const char* const* m, void* c) { static_cast<PropDataTest*>(c)->reports.push_back(*m); },
                            this};
    FlskLoadResult* r = flsk_load(arena, images_.back().data(), uint32_t(images_.back().size()), &holder);
    if (r) loads_.push_back(r);
    return r;
  }
  void unload(FlskLoadResult* r) {
    std::erase(loads_, r);
    flsk_unload(arena, r);
  }

  DataArena* arena = nullptr;
  std::vector<std::string> reports;

 private:
  int context_ = 0;
  bool schema_ok_ = false;
  std::vector<FlskLoadResult*> loads_;
  std::vector<std::vector<uint8_t>> images_;
};

}  // namespace vantor::testing
