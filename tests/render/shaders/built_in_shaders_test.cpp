/*
 * Runs the creation of the built-in GPU programs against a recording device and judges it by the
 * events the device kept and the objects left behind. The fixture fills the layout map first,
 * because a row's stride is looked up there by its format name. The event log and the failure list
 * outlive a single creation call, so the log is cleared wherever counts must start at zero again.
 * The last test reads the catalogue alone and needs no device.
 */
#include "render/shaders/built_in_shaders.h"

#include <gtest/gtest.h>

#include <set>

#include "render/render_fixture.h"
#include "render/device/shader_object.h"
#include "render/shaders/shader_catalogue.h"
#include "render/device/vertex_layout.h"

namespace vantor {
namespace {

class BuiltInShaders : public RenderTest {
 protected:
  BuiltInShaders() { shader_layout_map_init(); }
};

// The title's set makes its 68 programs in catalogue order and nothing
// else; the programs added beside it come in a pass of their own.
TEST_F(BuiltInShaders, CreatesEveryProgramInCatalogueOrder) {
  // Checks one pass that made the rows from first up to, but not including, end. Event counts
  // cover that pass only, while the object loop starts at row 0, so a later pass also proves that
  // the earlier rows are still filled. An ASSERT in here leaves the lambda, not the test.
  const auto expect_pass = [this](int first, int end) {
    const size_t n = size_t(end - first);
    EXPECT_TRUE(built_in_shader_failures().empty());
    EXPECT_EQ(dev().count("create_vertex_shader"), n);
    EXPECT_EQ(dev().count("create_pixel_shader"), n);
    EXPECT_EQ(dev().count("create_vertex_declaration"), n);  // every row names a format with elements
    EXPECT_EQ(dev().count("bind_vertex_shader"), n);
    for (int row = 0; row < kBuiltInShaderRows; ++row) {
      const ShaderProgram* p = built_in_shader_object(row);
      // Rows at or past end must still be empty: after the title's pass this shows that the added
      // programs were not made along with it.
      if (row >= end) {
        EXPECT_EQ(p->vertex_shader, nullptr) << row;
        continue;
      }
      ASSERT_NE(p->declaration, nullptr) << row;
      ASSERT_NE(p->vertex_shader, nullptr) << row;
      ASSERT_NE(p->pixel_shader, nullptr) << row;
      // The library copied the blob: its GLSL body is there.
      EXPECT_EQ(std::string(p->vertex_shader->microcode.begin(), p->vertex_shader->microcode.begin() + 17),
                "#version 330 core");
    }
    // One bind per row, in catalogue order, with that row's stride.
    int row = first;
    // Walks the log with row as the expected position; rfind with position 0 is a prefix test. A
    // bind out of order shows up as a wrong stride as soon as the two rows' strides differ.
    for (const std::string& e : dev().event_strings()) {
      if (e.rfind("bind_vertex_shader", 0) != 0) continue;
      uint32_t stride = vertex_layout_stride(shader_layout_lookup(built_in_shader_format_name(row)).layout);
      EXPECT_EQ(e, "bind_vertex_shader 1 1 " + std::to_string(stride) + " 1") << row;
      ++row;
    }
    // Starting at first and stepping once per bind, row reaches end only if the pass bound exactly
    // end - first programs.
    EXPECT_EQ(row, end);
  };
  built_in_shaders_create();
  expect_pass(0, kTitleShaderRows);
  EXPECT_EQ(kTitleShaderRows, 68);
  EXPECT_STREQ(built_in_shader_row(kTitleShaderRows - 1).object_name, "shader_instanced_ribbon");
  dev().clear_events();
  added_shaders_create();
  expect_pass(kFirstAddedShaderRow, kBuiltInShaderRows);

  // A second pass is refused row by row and changes nothing.
  std::vector<const void*> before;
  // Only the addresses are kept, to be compared after the refused pass; a rebuilt program would
  // show as a changed pointer.
  for (int r = 0; r < kBuiltInShaderRows; ++r) before.push_back(built_in_shader_object(r)->vertex_shader);
  dev().clear_events();
  built_in_shader_set().create();
  EXPECT_EQ(dev().count("create_vertex_shader") + dev().count("create_pixel_shader") +
                dev().count("create_vertex_declaration") + dev().count("bind_vertex_shader"),
            0u);
  // A refusal because the object is already filled does not count as a failure.
  EXPECT_TRUE(built_in_shader_failures().empty());
  for (int r = 0; r < kBuiltInShaderRows; ++r) EXPECT_EQ(built_in_shader_object(r)->vertex_shader, before[r]);
}

TEST_F(BuiltInShaders, FailedPixelCreationIsReportedAndNotRepaired) {
  dev().set_failing(kiln::gfx::GfxOp::CreatePixelShader, true);
  built_in_shader_set().create();
  // One failed row does not stop the pass: the list gets one entry per row in row order, which is
  // why entry 4 speaks of row 4.
  ASSERT_EQ(built_in_shader_failures().size(), size_t(kBuiltInShaderRows));
  EXPECT_EQ(built_in_shader_failures()[4].row, 4);
  EXPECT_EQ(built_in_shader_failures()[4].stage, "pixel");
  const ShaderProgram* p = built_in_shader_object(4);
  // The declaration and the vertex program made before the failing step stay in the object. That
  // half-filled state is what makes the later creation refuse the row, even though the device
  // would now accept the pixel program.
  EXPECT_NE(p->declaration, nullptr);
  EXPECT_NE(p->vertex_shader, nullptr);
  EXPECT_EQ(p->pixel_shader, nullptr);
  EXPECT_EQ(dev().count("bind_vertex_shader"), 0u);
  dev().set_failing(kiln::gfx::GfxOp::CreatePixelShader, false);
  built_in_shaders_create();  // refused: the objects are not empty
  EXPECT_EQ(built_in_shader_object(4)->pixel_shader, nullptr);
  EXPECT_EQ(dev().count("bind_vertex_shader"), 0u);
}

TEST_F(BuiltInShaders, FailedVertexCreationNamesItsStage) {
  dev().set_failing(kiln::gfx::GfxOp::CreateVertexShader, true);
  built_in_shaders_create();
  ASSERT_FALSE(built_in_shader_failures().empty());
  EXPECT_EQ(built_in_shader_failures()[0].stage, "vertex");
  // The vertex stage comes first, and its failure ends the row, so the pixel stage is not even
  // tried.
  EXPECT_EQ(dev().count("create_pixel_shader"), 0u);
}

// Positions that other parts of the program bind by number.
TEST(BuiltInShaderCatalogue, ObjectPositions) {
  const std::pair<int, int> pinned[] = {{36, 41}, {35, 40}, {34, 39}, {22, 82}, {23, 85}, {24, 83}, {25, 84},
                                        {9, 6},   {10, 7},  {11, 8},  {30, 34}, {31, 35}, {44, 49}, {56, 76},
                                        {57, 77}, {58, 78}, {59, 79}, {66, 56}, {69, 74}, {70, 75}, {71, 44}};
  // The pairs count rows from 1 and the catalogue from 0: {36, 41} reads row 35 and expects object
  // 41.
  for (auto [row, index] : pinned) EXPECT_EQ(built_in_shader_row(row - 1).object_index, index) << row;
  std::set<int> used;
  for (int row = 0; row < kBuiltInShaderRows; ++row) {
    EXPECT_LT(built_in_shader_row(row).object_index, kBuiltInShaderCount);
    used.insert(built_in_shader_row(row).object_index);
  }
  // The set drops duplicates, so equal sizes mean that no two rows share an object.
  EXPECT_EQ(used.size(), size_t(kBuiltInShaderRows));
  EXPECT_STREQ(built_in_shader_row(0).object_name, "shader_velocity");
  EXPECT_STREQ(built_in_shader_row(67).object_name, "shader_instanced_ribbon");
  EXPECT_STREQ(built_in_shader_row(68).object_name, "shader_model_edge");
  EXPECT_STREQ(built_in_shader_row(69).object_name, "shader_model_face");
  EXPECT_STREQ(built_in_shader_row(70).object_name, "shader_strip");
}

}  // namespace
}  // namespace vantor
