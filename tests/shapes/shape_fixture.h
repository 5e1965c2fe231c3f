// Fixtures of the shape tests: vector checks, the outputs of a mesh build,
// the program schema with the shapes' record types, a data arena holding the
// files a test loads, a play source whose single-record answer and field
// render handle a test sets, and the shape constants and mesh subdivision
// put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "data/formats/data_arena.h"
#include "data/formats/type_registry.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "shapes/mesh_records.h"
#include "shapes/constants.h"
#include "shapes/kind_definitions.h"
#include "tools/sample_fields.h"

namespace vantor::testing {

class FakeShapePlay : public AbsentRenderPlaySource {
 public:
  uint8_t play_single_record_test() override { return single; }
  const DataHandle* field_render_handle() override { return field_render; }
  uint8_t single = 0;
  const DataHandle* field_render = nullptr;
};

// A definition of the kind with these kind values (scale 1).
inline KindDefinition definition_of(uint32_t kind, std::initializer_list<float> values) {
  KindDefinition d;
  d.kind = kind;
  d.scale = 1.0f;
  int i = 0;
  for (float v : values) d.kind_values[i++] = v;
  return d;
}

inline void expect_vec(const Vec4& v, const Vec4& want, const char* what = "") {
  EXPECT_FLOAT_EQ(v.x, want.x) << what;
  EXPECT_FLOAT_EQ(v.y, want.y) << what;
  EXPECT_FLOAT_EQ(v.z, want.z) << what;
  EXPECT_FLOAT_EQ(v.w, want.w) << what;
}

// The outputs of one mesh build, each starting at a marker value so a build
// that writes nothing is seen.
struct MeshOut {
  ShapePartRecord* records = reinterpret_cast<ShapePartRecord*>(1);
  ShapeLinkRecord* links = reinterpret_cast<ShapeLinkRecord*>(1);
  ShapeTriangleRecord* triangles = reinterpret_cast<ShapeTriangleRecord*>(1);
  ShapeQuadRecord* cells = reinterpret_cast<ShapeQuadRecord*>(1);
  int32_t record_count = -7, link_count = -7, triangle_count = -7, cell_count = -7;
  void build(ShapedKind& shape) {
    shape.build_mesh(&records, &links, &triangles, &cells, &record_count, &link_count, &triangle_count, &cell_count,
                     false);
  }
  bool untouched() const {
    return records == reinterpret_cast<ShapePartRecord*>(1) && links == reinterpret_cast<ShapeLinkRecord*>(1) &&
           cells == reinterpret_cast<ShapeQuadRecord*>(1) && record_count == -7 && link_count == -7 && cell_count == -7;
  }
  bool points_into_records(const ShapePartRecord* p) const { return p >= records && p < records + record_count; }
  void release() {
    if (!untouched()) mesh_arrays_free(records, links, cells);
  }
};

class ShapeTest : public ::testing::Test {
 protected:
  ShapeTest() {
    shape_tuning() = ShapeTuning{};
    mesh_block_size_set(kMeshBlockSize);
    render_play_source_set(&play);
  }
  ~ShapeTest() override {
    render_play_source_set(nullptr);
    shape_tuning() = ShapeTuning{};
    mesh_block_size_set(kMeshBlockSize);
  }
  FakeShapePlay play;
};

class ShapeDataTest : public ShapeTest {
 protected:
  ShapeDataTest() {
    kind_statics_register();
    field_render_types_register();
    kind_def_table = DataHandle{};
    field_render_override = nullptr;
    schema_ok_ = program_schema_acquire() != 0;
    if (schema_ok_) arena = data_arena_create(program_schema_get(), 64, &context_);
    data_arena_set(arena);
  }
  ~ShapeDataTest() override {
    for (FlskLoadResult* r : loads_) flsk_unload(arena, r);
    data_arena_destroy(arena);
    data_arena_set(nullptr);
    if (schema_ok_) program_schema_release();
    kind_def_table = DataHandle{};
    field_render_override = nullptr;
  }
  void SetUp() override { ASSERT_NE(arena, nullptr); }

  // Loads the file into the arena (unloaded after the test, or by unload).
  FlskLoadResult* load(const tools::FlskWriter& file) {
    images_.push_back(file.write());
    FlskReportHolder holder{
        [](const char* const* m, void* c) { static_cast<ShapeDataTest*>(c)->reports.push_back(*m); }, this};
    FlskLoadResult* r = flsk_load(arena, images_.back().data(), uint32_t(images_.back().size()), &holder);
    if (r) loads_.push_back(r);
    return r;
  }
  void unload(FlskLoadResult* r) {
    std::erase(loads_, r);
    flsk_unload(arena, r);
  }
  // A file of these definitions, as the sample fields file lays them out.
  static tools::FlskWriter definitions_file(const std::vector<tools::SampleFieldDefinition>& defs) {
    return tools::fields_file(defs);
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
