/*
 * Checks the embedded GLSL texts against the tables that describe them, without a device. For each
 * catalogue row the vertex and pixel texts are found by name and parsed into their inputs and
 * outputs, which are compared with each other, with the row's vertex layout and with its constant
 * tables. The last test completes the source files again and expects the embedded texts. Most
 * loops count rows from 0, while the failure messages and the hand-written row lists count from 1.
 */
#include "render/shaders/shader_sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "render/shaders/shader_blob.h"
#include "render/shaders/shader_catalogue.h"
#include "render/shaders/shader_interface.h"
#include "render/shaders/vertex_input_layouts.h"
#include "render/device/vertex_layout.h"
#include "support/source_dir.h"

namespace vantor {
namespace {

// The part of a text after its stage's prelude.
std::string body(const char* text) {
  std::string t = text;
  // The cut matters for the register test: text in the prelude would otherwise be searched as if
  // the program itself had written it. A text without the marker is returned whole.
  size_t at = t.find("#line 2\n");
  return at == std::string::npos ? t : t.substr(at);
}

ShaderInterface parse(int row, ShaderStage stage) {
  const BuiltinShaderPair& pair = built_in_shader_pairs[row];
  const char* text =
      built_in_shader_source_find(stage == ShaderStage::Vertex ? pair.vertex_source : pair.pixel_source, stage);
  // EXPECT is used because an ASSERT cannot leave a function that returns a value. The null check
  // below therefore has to keep a missing text away from the parser.
  EXPECT_NE(text, nullptr) << row;
  ShaderInterface ifc;
  std::string error;
  EXPECT_TRUE(text && shader_interface_parse(text, stage, &ifc, &error)) << row << " " << error;
  return ifc;
}

// Usage and index together form the key by which the two stages are matched; the variable names in
// the GLSL play no part.
std::string varying_name(const ShaderSemantic& s) { return semantic_name(s.usage) + std::to_string(s.index); }

TEST(BuiltInShaderSources, OneSourcePerDistinctProgram) {
  // The pairs and the catalogue are separate tables joined by row number, so their lengths must
  // agree before the loop indexes both.
  ASSERT_EQ(built_in_shader_pair_count, size_t(kShaderCatalogueRows));
  for (int row = 0; row < kShaderCatalogueRows; ++row)
    EXPECT_STREQ(built_in_shader_pairs[row].object_name, built_in_shader_row(row).object_name) << row;
  // Sets count each source name once, however many rows use it. The total below follows as 47 + 65
  // + 6 + 3 = 121.
  std::set<std::string> vertex, pixel;
  for (int row = 0; row < kBuiltInShaderRows; ++row) {
    vertex.insert(built_in_shader_pairs[row].vertex_source);
    pixel.insert(built_in_shader_pairs[row].pixel_source);
  }
  EXPECT_EQ(vertex.size(), 47u);
  EXPECT_EQ(pixel.size(), 65u);
  // The immediate builder's six vertex and three pixel programs follow.
  EXPECT_EQ(built_in_shader_source_count, 121u);
  // Rows whose pixel program is another row's.
  const std::pair<int, int> same_pixel[] = {{7, 5}, {8, 6}, {31, 28}, {32, 3}, {33, 4},
                                            {37, 18}, {66, 12}, {67, 28}, {68, 29}, {69, 29}, {70, 12}, {71, 3}};
  // Both numbers count from 1: {7, 5} compares the pixel sources of entries 6 and 4.
  for (auto [row, as] : same_pixel)
    EXPECT_STREQ(built_in_shader_pairs[row - 1].pixel_source, built_in_shader_pairs[as - 1].pixel_source) << row;
  // Entry 1 is row 2 in the list below, so the first comparison is of the row with itself.
  const char* quad = built_in_shader_pairs[1].vertex_source;
  for (int row : {2, 14, 15, 16, 18, 37, 38, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55})
    EXPECT_STREQ(built_in_shader_pairs[row - 1].vertex_source, quad) << row;
}

// Linking by semantic: every interpolator a pixel program reads is written by
// its vertex program with the same type.
TEST(BuiltInShaderSources, PixelInputsAreVertexOutputs) {
  for (int row = 0; row < kShaderCatalogueRows; ++row) {
    ShaderInterface vs = parse(row, ShaderStage::Vertex), ps = parse(row, ShaderStage::Pixel);
    // The check runs one way: a vertex program may write values its pixel program ignores, but a
    // read value without a writer stops the test before the iterator is used.
    std::map<std::string, std::string> written;
    for (const ShaderSemantic& o : vs.outputs) written[varying_name(o)] = o.type;
    for (const ShaderSemantic& in : ps.inputs) {
      auto it = written.find(varying_name(in));
      ASSERT_NE(it, written.end()) << "row " << row + 1 << " reads " << varying_name(in);
      EXPECT_EQ(it->second, in.type) << "row " << row + 1 << " " << varying_name(in);
    }
    // The row at index 20 is the one whose pixel program writes two outputs.
    EXPECT_EQ(ps.outputs.size(), row == 20 ? 2u : 1u) << row;
  }
}

// Each row's declaration provides the (usage, index) pairs its vertex program
// reads, with the components it takes, at the location of its semantic.
TEST(BuiltInShaderSources, DeclarationsCoverVertexInputs) {
  // This test has no fixture, so it fills the layout map itself; without it the format names would
  // not be found.
  shader_layout_map_init();
  for (int row = 0; row < kShaderCatalogueRows; ++row) {
    ShaderInterface vs = parse(row, ShaderStage::Vertex);
    ASSERT_FALSE(vs.inputs.empty());
    EXPECT_EQ(vs.inputs[0].usage, kUsagePosition);
    // The location must follow from usage and index alone, so that a declaration and a vertex
    // program agree without knowing each other.
    for (const ShaderSemantic& in : vs.inputs)
      EXPECT_EQ(in.location, vertex_attribute_location(in.usage, in.index)) << row + 1;
    uint32_t layout = shader_layout_lookup(built_in_shader_format_name(row)).layout;
    // A format name that is not found must not pass as a layout, so the number is checked before
    // it is used.
    EXPECT_LT(layout, kVertexLayoutCount) << row + 1;
    EXPECT_TRUE(vertex_inputs_missing(layout, vs.inputs).empty()) << "row " << row + 1;
  }
  // The check itself: the full-screen program's texture coordinate is not in a position-only format.
  ShaderInterface quad = parse(1, ShaderStage::Vertex);
  EXPECT_EQ(vertex_inputs_missing(0, quad.inputs), (std::vector<MissingVertexInput>{{kUsageTexcoord, 0}}));
  // Without any layout both inputs of the full-screen program count as missing, its position as
  // well as its texture coordinate.
  EXPECT_EQ(vertex_inputs_missing(kNoVertexLayout, quad.inputs).size(), 2u);
  ShaderInterface rim = parse(11, ShaderStage::Vertex);  // reads three normal components
  EXPECT_EQ(vertex_inputs_missing(16, rim.inputs).size(), 3u);
}

// Programs read constants only in the registers their tables declare, sample
// only declared samplers, and read every constant they declare.
TEST(BuiltInShaderSources, RegistersMatchTheConstantTables) {
  struct Helper {
    const char* call;
    int first, last;
  };
  // These calls read registers without naming them in the program's own text, so the searches for
  // c[ would miss them. The table gives the span each one stands for: clip_transform( counts as c0
  // to c3, world4( as c13 to c16.
  const Helper helpers[] = {{"clip_transform(", 0, 3}, {"world3(", 13, 15}, {"world4(", 13, 16},
                            {"rotate3(", 13, 15},      {"viewer_pull(", 4, 4}, {"rim_term(", 4, 4}};
  // The first pattern finds registers written as plain numbers after V.c[ or P.c[, the second the
  // one-digit sampler in texture(s0.
  const std::regex reg(R"(\b[VP]\.c\[(\d+))"), sampler(R"(texture\(s(\d))");
  for (int row = 0; row < kShaderCatalogueRows; ++row) {
    for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Pixel}) {
      const BuiltinShaderPair& pair = built_in_shader_pairs[row];
      std::string text = body(
          built_in_shader_source_find(stage == ShaderStage::Vertex ? pair.vertex_source : pair.pixel_source, stage));
      std::vector<ShaderConstant> table = built_in_shader_constants(row, stage);
      std::vector<bool> read(table.size(), false);
      // Does two jobs: it returns whether one declared constant of the set holds the whole span,
      // and it marks all constants the span touches as read. For a constant covering c13 to c15,
      // the span 13 to 16 marks it as read but is not inside, since 16 < 16 fails.
      auto uses = [&](int first, int last, uint16_t set) {
        bool inside = false;
        for (size_t i = 0; i < table.size(); ++i) {
          const ShaderConstant& c = table[i];
          if (c.register_set != set) continue;
          if (first >= c.register_index && last < c.register_index + c.register_count) inside = true;
          if (first < c.register_index + c.register_count && last >= c.register_index) read[i] = true;
        }
        return inside;
      };
      for (std::sregex_iterator it(text.begin(), text.end(), reg), end; it != end; ++it) {
        int r = std::stoi((*it)[1]);
        EXPECT_TRUE(uses(r, r, kRegisterSetFloat4)) << "row " << row + 1 << " c" << r;
      }
      for (std::sregex_iterator it(text.begin(), text.end(), sampler), end; it != end; ++it) {
        int s = std::stoi((*it)[1]);
        EXPECT_TRUE(uses(s, s, kRegisterSetSampler)) << "row " << row + 1 << " s" << s;
      }
      for (const Helper& h : helpers) {
        // Works only on the text without its prelude, where finding the name means that this
        // program calls the helper.
        if (text.find(h.call) != std::string::npos) {
          EXPECT_TRUE(uses(h.first, h.last, kRegisterSetFloat4)) << "row " << row + 1 << " " << h.call;
        }
      }
      // Must come after all three searches, since each of them may set marks in read. A constant
      // still unmarked is declared but never used.
      for (size_t i = 0; i < table.size(); ++i)
        EXPECT_TRUE(read[i]) << "row " << row + 1 << " never reads " << table[i].name;
    }
  }
}

// A source file read again is made into exactly the text the build embedded;
// anything that is not such a source is refused with its reason.
TEST(BuiltInShaderSources, SourceFilesCompleteToTheEmbeddedTexts) {
  for (size_t i = 0; i < built_in_shader_source_count; ++i) {
    const BuiltinShaderSource& s = built_in_shader_sources[i];
    const bool vertex = s.stage == ShaderStage::Vertex;
    std::ifstream in(std::filesystem::path(VANTOR_SOURCE_DIR) / "render/shaders/glsl" /
                     (std::string(s.name) + (vertex ? ".vert" : ".frag")));
    ASSERT_TRUE(in) << s.name;
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string complete, error;
    ASSERT_TRUE(shader_source_complete(file, s.stage, &complete, &error)) << s.name << " " << error;
    // Compares the whole text, so a prelude that differs from the embedded one fails here too.
    EXPECT_EQ(complete, s.text) << s.name;
  }
  struct Case {
    std::string text;
    const char* reason;
  };
  // The last text is given with its length because a plain C string would end at the zero byte. 18
  // characters of first line and 14 of main make 32, so length 33 ends exactly with the zero.
  const Case refused[] = {
      {"", "first line"},
      {"void main() {}\n", "first line"},
      {"#version 150\nvoid main() {}\n", "first line"},
      {std::string("#version 330 core\nvoid main() {}\0\n", 33), "zero byte"},
  };
  for (const Case& c : refused) {
    std::string out, error;
    EXPECT_FALSE(shader_source_complete(c.text, ShaderStage::Pixel, &out, &error));
    // Only a part of the message is compared, enough to tell which rule refused the text.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vantor
