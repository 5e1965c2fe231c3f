// Shape definition files: every fixture file ends loaded or failed as it
// should, the reader keeps what the counts hold and mends what it can, and
// the vertices and indices land in the buffers or the copies byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "render/api/buffers.h"
#include "render/resources/constants.h"
#include "render/resources/shape_definitions.h"
#include "support/log_capture.h"
#include "../shape_fixture.h"

namespace vantor::testing {
namespace {

namespace rsc = resource_constants;

// A set filled from text: with keep the meshes get CPU copies only.
struct ParsedSet {
  // The text goes straight to the parser, with no file behind it, so the path is set by hand after
  // the init. The parser gets a bare pointer without a length, and a zero byte inside the string
  // therefore ends the text early.
  explicit ParsedSet(const std::string& text, bool keep = true) {
    shape_set_init(&set);
    set.path = "text";
    loaded = shape_definitions_parse(&set, text.c_str(), keep);
  }
  // The set is destroyed whether or not the parse succeeded, so a test may leave its scope at a
  // failed assertion without leaking meshes.
  ~ParsedSet() { shape_set_destroy(&set); }
  ShapeDefinitionSet set;
  bool loaded = false;
};

std::string file_of(const tools::ShapeMeshModel& m) { return tools::shape_definitions_write({m}); }

TEST_F(ShapeFileTest, EveryFixtureEndsInItsStateAndNoKeptIndexPassesItsVertices) {
  for (const tools::ShapeFixture& f : tools::shape_fixture_files()) {
    // Each fixture is loaded in both modes, because a mesh ends in CPU copies or in device buffers
    // and the two are checked by different fields.
    for (bool keep : {false, true}) {
      SCOPED_TRACE(f.name + (keep ? " (copies)" : " (buffers)"));
      ShapeDefinitionSet set;
      shape_set_init(&set);
      const std::string p = path(f.name);
      EXPECT_EQ(shape_set_load(&set, p.c_str(), keep), f.loads);
      EXPECT_EQ(set.state.load(), f.loads ? rsc::kStateLoaded : rsc::kStateFailed);
      EXPECT_EQ(set.load_attempted, 1);
      EXPECT_EQ(set.meshes.empty(), !f.loads);
      for (const ShapeMesh* m : set.meshes) {
        EXPECT_GE(m->vertex_count, 3);
        // The indices form a triangle list, so a count that is no multiple of three would leave a
        // broken last triangle.
        EXPECT_EQ(m->index_count % 3, 0);
        EXPECT_EQ(m->vertex_copy != nullptr, keep);
        EXPECT_EQ(m->vertex_buffer != nullptr, !keep);
        if (keep) {
          // An index equal to the vertex count is already one too far: with 3 vertices the highest
          // valid index is 2. Only the copies can be read here without locking a buffer.
          for (int32_t i = 0; i < m->index_count; ++i) EXPECT_LT(m->index_copy[i], m->vertex_count);
        }
      }
      shape_set_destroy(&set);
    }
  }
  // Both live lists must be empty after the loop, so a load that fails halfway has to give back
  // its buffers just as a destroyed set does.
  EXPECT_TRUE(live_vertex_buffers().empty());
  EXPECT_TRUE(live_index_buffers().empty());
}

TEST_F(ShapeFileTest, AMissingFileFailsAndAnUnloadForgetsTheAttempt) {
  ShapeDefinitionSet set;
  shape_set_init(&set);
  EXPECT_FALSE(shape_set_load(&set, "shapes/none.xml", false));
  EXPECT_EQ(set.state.load(), rsc::kStateFailed);
  // The attempt is recorded even though no file was found, so a failed set can be told from one
  // that was not tried.
  EXPECT_EQ(set.load_attempted, 1);
  EXPECT_STREQ(set.path, "shapes/none.xml");
  // Unloading takes back both the failed state and the attempt mark.
  shape_set_unload(&set);
  EXPECT_EQ(set.state.load(), rsc::kStateNotLoaded);
  EXPECT_EQ(set.load_attempted, 0);
}

// The file is read whole: one past the limit (sparse here) is refused unread.
TEST_F(ShapeFileTest, AFilePastTheLimitFailsWithALineAndOneAtTheLimitLoads) {
  const std::string text = tools::shape_fixture_files().front().text;
  // The fixture must be one that loads, otherwise the case at the limit could fail for a reason
  // other than its size.
  ASSERT_TRUE(tools::shape_fixture_files().front().loads);
  // Growing a file with resize_file fills the new part with zero bytes. The definitions stay
  // intact at the front and the first zero ends them, so only the size differs from the plain
  // fixture.
  std::filesystem::resize_file(write("shapes/huge.xml", text), rsc::kDefinitionsFileLimit + 1);
  std::filesystem::resize_file(write("shapes/limit.xml", text), rsc::kDefinitionsFileLimit);
  ShapeDefinitionSet set;
  shape_set_init(&set);
  // The capture has to exist before the load, since the refusal is logged during it.
  LogCapture log;
  EXPECT_FALSE(shape_set_load(&set, "shapes/huge.xml", false));
  EXPECT_EQ(set.state.load(), rsc::kStateFailed);
  const std::string logged = log.take();
  EXPECT_NE(logged.find("definitions file \"shapes/huge.xml\" is 67108865 bytes, more than the 67108864"),
            std::string::npos)
      << logged;
  // The same set is used again on purpose: the failed state left by the larger file must not keep
  // a later load from succeeding.
  EXPECT_TRUE(shape_set_load(&set, "shapes/limit.xml", false));
  shape_set_destroy(&set);
}

TEST_F(ShapeFileTest, TheBuffersHoldTheVerticesAndTheIndices) {
  ShapeDefinitionSet set;
  shape_set_init(&set);
  const std::string p = path("one_triangle.xml");
  ASSERT_TRUE(shape_set_load(&set, p.c_str(), false));
  ASSERT_EQ(set.meshes.size(), 1u);
  ShapeMesh* m = set.meshes[0];
  EXPECT_STREQ(m->name, "tri");
  EXPECT_EQ(m->index_count, 3);
  ASSERT_NE(m->vertex_buffer, nullptr);
  ASSERT_NE(m->index_buffer, nullptr);
  // A vertex is three groups of four floats and two pairs of coordinates, 16 floats or 64 bytes,
  // and the triangle has three of them.
  EXPECT_EQ(m->vertex_buffer->length, 3 * 64);
  EXPECT_EQ(m->vertex_buffer->format, 8u);
  EXPECT_EQ(m->vertex_buffer->usage, 256u);
  // Three indices of 16 bits each take 6 bytes.
  EXPECT_EQ(m->index_buffer->length, 6);
  EXPECT_EQ(m->vertex_copy, nullptr);
  EXPECT_EQ(m->params, nullptr);
  const auto* v = static_cast<const ShapeVertex*>(vertex_buffer_lock(m->vertex_buffer, 0, 0));
  ASSERT_NE(v, nullptr);
  const ShapeVertex expect{{1, 0, 0, 1}, {0, 0, 1, 0}, {1, 1, 1, 1}, {1, 1}, {0, 0}};
  // The second vertex is compared as raw bytes, so the order and packing of the fields count as
  // well as their values; even -0.0 in place of 0.0 would fail.
  EXPECT_EQ(std::memcmp(&v[1], &expect, sizeof expect), 0);
  vertex_buffer_unlock(m->vertex_buffer);
  const auto* i = static_cast<const uint16_t*>(index_buffer_lock(m->index_buffer, 0, 0));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i[0], 0);
  EXPECT_EQ(i[1], 1);
  EXPECT_EQ(i[2], 2);
  index_buffer_unlock(m->index_buffer);

  // Loading a loaded set rebuilds it; a load while one runs changes nothing.
  ASSERT_TRUE(shape_set_load(&set, p.c_str(), false));
  EXPECT_EQ(set.meshes.size(), 1u);
  EXPECT_EQ(live_vertex_buffers().size(), 1u);
  // Setting the state by hand plays the part of a load that is still running, without needing a
  // second thread. The refused load must leave both the meshes and this state alone.
  set.state = rsc::kStateLoading;
  ShapeMesh* before = set.meshes[0];
  EXPECT_FALSE(shape_set_load(&set, p.c_str(), false));
  EXPECT_EQ(set.meshes[0], before);
  EXPECT_EQ(set.state.load(), rsc::kStateLoading);
  // The set is still marked as loading here, and destroying it must free its buffers all the same.
  shape_set_destroy(&set);
  EXPECT_TRUE(live_vertex_buffers().empty());
}

TEST_F(ShapeFileTest, TheReaderStopsAtTheCountsAndMendsWhatItCan) {
  struct Case {
    const char* file;
    // A plain function pointer suffices because the lambdas capture nothing. A failed ASSERT
    // inside one returns from that lambda only, so the loop still goes on to destroy the set.
    void (*check)(const ShapeDefinitionSet&);
  } cases[] = {
      {"more_elements.xml",
       [](const ShapeDefinitionSet& s) {
         const ShapeMesh* m = s.meshes[0];
         EXPECT_EQ(m->vertex_count, 3);
         EXPECT_EQ(m->index_count, 3);
         EXPECT_EQ(m->index_copy[2], 2);
         const ShapeParams* p = m->params;
         EXPECT_EQ(p->key_count, 5);
         const float* k = p->curves.at("offsetX")->keys;
         // Five keys are counted, so index 4 is the last one that may be read.
         EXPECT_EQ(k[4], 4.0f);  // the sixth key element is not read
       }},
      {"index_past_one_kept.xml", [](const ShapeDefinitionSet& s) {
         ASSERT_EQ(s.meshes.size(), 1u);
         EXPECT_STREQ(s.meshes[0]->name, "kept");
       }},
      {"curves_no_parameters.xml",
       [](const ShapeDefinitionSet& s) {
         const ShapeParams* p = s.meshes[0]->params;
         ASSERT_NE(p, nullptr) << "the curves get a block";
         EXPECT_TRUE(p->constants.empty());
         EXPECT_EQ(p->key_count, 3);
         EXPECT_EQ(p->key_rate, 4);
         EXPECT_EQ(p->curve_flag, 1);
         EXPECT_STREQ(p->file_path, "shapes/curves_no_parameters.xml");
         const float* k = p->curves.at("offsetY")->keys;
         EXPECT_EQ(k[0], 1.0f);
         EXPECT_EQ(k[1], 2.0f);
         EXPECT_EQ(k[2], 0.0f);
       }},
      {"nameless.xml",
       [](const ShapeDefinitionSet& s) {
         const ShapeParams* p = s.meshes[0]->params;
         ASSERT_EQ(p->constants.size(), 1u) << "a nameless parameter is no key";
         EXPECT_EQ(p->constants.at("scaleX"), 2.0f);
         EXPECT_TRUE(p->curves.empty());
         EXPECT_EQ(p->key_count, 2);
         EXPECT_EQ(p->curve_flag, 0);
       }},
      {"animated.xml",
       [](const ShapeDefinitionSet& s) {
         const ShapeParams* p = s.meshes[0]->params;
         EXPECT_EQ(p->constants.size(), 18u);
         EXPECT_EQ(p->key_rate, 10);
         EXPECT_EQ(p->curve_flag, 1);
         EXPECT_EQ(p->curves.size(), 1u);
       }},
      {"two_meshes.xml",
       [](const ShapeDefinitionSet& s) {
         ASSERT_EQ(s.meshes.size(), 2u);
         EXPECT_STREQ(s.meshes[0]->name, "a");
         EXPECT_STREQ(s.meshes[1]->name, "b");
         EXPECT_EQ(s.meshes[1]->vertex_copy[1].a[0], 2.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ShapeDefinitionSet set;
    shape_set_init(&set);
    const std::string p = path(c.file);
    // The sets are loaded with copies, because the checks read index_copy and vertex_copy, which
    // stay null when the data goes into buffers.
    ASSERT_TRUE(shape_set_load(&set, p.c_str(), true));
    c.check(set);
    shape_set_destroy(&set);
  }
}

// The three vertices each cover one case: the first has only group A, the second has more groups
// and coordinates than a vertex can hold, and the third has no coordinates.
TEST(ShapeDefinitionText, VertexGroupsCoordinatesAndTheirDefaults) {
  tools::ShapeMeshModel m = tools::shape_triangle_mesh("v");
  m.vertices[0] = tools::ShapeVertexModel{};  // nothing set
  m.vertices[0].a = std::array<float, 4>{1, 2, 3, 4};
  m.vertices[1].groups_b = {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
  // The second coordinate is flipped on reading: {0.25, 0.25} is stored as 0.25 and 1 - 0.25 =
  // 0.75, and {0.5, 1.0} as 0.5 and 0. The third pair has no place, as a vertex keeps two.
  m.vertices[1].coordinates = {{0.25f, 0.25f}, {0.5f, 1.0f}, {9.0f, 9.0f}};
  m.vertices[2].coordinates.clear();
  ParsedSet p(file_of(m));
  ASSERT_TRUE(p.loaded);
  const ShapeVertex* v = p.set.meshes[0]->vertex_copy;
  EXPECT_EQ(v[0].a[3], 4.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[0].c[i], rsc::kGroupDefault[i]);
  EXPECT_EQ(v[0].b[2], 0.0f);  // no group-B child: zero
  EXPECT_EQ(v[1].b[0], 3.0f);  // the last group-B child
  EXPECT_EQ(v[1].uv0[0], 0.25f);
  EXPECT_EQ(v[1].uv0[1], 0.75f);
  EXPECT_EQ(v[1].uv1[0], 0.5f);
  EXPECT_EQ(v[1].uv1[1], 0.0f);
  // A missing coordinate stays 0 in both parts. The flip applies to values that were read, or
  // uv1[1] would be 1 here.
  EXPECT_EQ(v[2].uv0[0], 0.0f);
  EXPECT_EQ(v[2].uv1[1], 0.0f);
}

TEST(ShapeDefinitionText, ParametersAndCurvesByTheirCounts) {
  tools::ShapeMeshModel m = tools::shape_triangle_mesh("p");
  m.parameters = true;
  m.constants = {{std::string("scaleX"), 1.0f}, {std::string("scaleX"), 3.0f}};
  m.curves = true;
  // One key is too few for a curve: the list is skipped and the stored key count is 0. Two keys,
  // further down, are the smallest count that is read.
  m.key_count = 1;
  m.curve_list.push_back({std::string("offsetX"), {1.0f}});
  {
    ParsedSet p(file_of(m));
    ASSERT_TRUE(p.loaded);
    const ShapeParams* params = p.set.meshes[0]->params;
    EXPECT_EQ(params->constants.at("scaleX"), 3.0f) << "a repeated name keeps the last value";
    EXPECT_TRUE(params->curves.empty()) << "one key reads no curves";
    EXPECT_EQ(params->key_count, 0);
  }
  // Curves need the key-count attribute; a repeated curve name replaces.
  m.key_count.reset();
  {
    ParsedSet p(file_of(m));
    EXPECT_TRUE(p.set.meshes[0]->params->curves.empty());
  }
  m.key_count = 2;
  // The list now holds offsetX twice, first with one key and then with two. Finding 8 at index 1
  // shows that the later curve took the name over.
  m.curve_list.push_back({std::string("offsetX"), {7.0f, 8.0f}});
  {
    ParsedSet p(file_of(m));
    const ShapeParams* params = p.set.meshes[0]->params;
    EXPECT_EQ(params->curves.at("offsetX")->keys[1], 8.0f);
    EXPECT_EQ(params->key_rate, 0);
  }
}

// Some counts are chosen for their arithmetic. 2^26 vertices of 64 bytes make 2^32 bytes, one more
// than 32 bits can hold. 2^31 / 3 + 1 is 715827883 triangles, whose 2147483649 indices pass the
// largest int32_t. Index 65538 is 65536 + 2 and loads as 2, while -1 would be 65535 in 16 bits,
// far past three vertices.
TEST(ShapeDefinitionText, CountsAFileCannotHoldAreRefused) {
  struct Case {
    const char* what;
    // Each edit alters a sound one-triangle mesh in one respect, so the outcome of a row can be
    // put down to that edit.
    void (*edit)(tools::ShapeMeshModel&);
    bool loads;
  } cases[] = {
      {"vertex count 2", [](tools::ShapeMeshModel& m) { m.vertex_count = 2; }, false},
      {"no vertex count", [](tools::ShapeMeshModel& m) { m.vertex_count.reset(); }, false},
      {"no triangle count", [](tools::ShapeMeshModel& m) { m.triangle_count.reset(); }, false},
      {"2^26 vertices", [](tools::ShapeMeshModel& m) { m.vertex_count = int64_t(1) << 26; }, false},
      {"a huge vertex count", [](tools::ShapeMeshModel& m) { m.vertex_count = int64_t(1) << 40; }, false},
      {"2^31 indices", [](tools::ShapeMeshModel& m) { m.triangle_count = (int64_t(1) << 31) / 3 + 1; }, false},
      {"a negative triangle count", [](tools::ShapeMeshModel& m) { m.triangle_count = -5; }, false},
      {"index -1", [](tools::ShapeMeshModel& m) { m.triangles[0][1] = -1; }, false},
      {"index 65538 (2 in 16 bits)", [](tools::ShapeMeshModel& m) { m.triangles[0][1] = 65538; }, true},
      {"a huge key count", [](tools::ShapeMeshModel& m) {
         m.curves = true;
         // The huge key count must not refuse the mesh: bad curves cost the file its curves at
         // most, while bad vertex or index counts fail the load.
         m.key_count = int64_t(1) << 40;
         m.curve_list.push_back({std::string("offsetX"), {1.0f}});
       }, true},
      {"fewer triangles than the count", [](tools::ShapeMeshModel& m) { m.triangle_count = 4; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tools::ShapeMeshModel m = tools::shape_triangle_mesh("c");
    c.edit(m);
    ParsedSet p(file_of(m));
    EXPECT_EQ(p.loaded, c.loads);
    EXPECT_EQ(p.set.state.load(), c.loads ? rsc::kStateLoaded : rsc::kStateFailed);
    // A failed set has no meshes, so the first one may be read only when the row loads.
    if (c.loads) {
      const ShapeMesh* mesh = p.set.meshes[0];
      // This also covers the row with a count of 4 and fewer triangles in the file: whatever the
      // index copy holds must still name an existing vertex.
      for (int32_t i = 0; i < mesh->index_count; ++i) EXPECT_LT(mesh->index_copy[i], mesh->vertex_count);
    }
  }
}

TEST(ShapeDefinitionText, TheTextEndsAtItsTerminatorWhateverItsLastBytes) {
  const std::string file = file_of(tools::shape_triangle_mesh("t"));
  const std::string tag = "<" + std::string(rsc::kLibraryElement);
  const size_t at = file.find(tag);
  ASSERT_NE(at, std::string::npos);
  // A UTF-8 lead byte (two-, three- or four-byte step) right before the end:
  // the reader must not step over the terminator into the bytes behind it,
  // here a whole library that would otherwise load.
  for (const char* lead : {"\xDF", "\xEF", "\xF0"}) {
    // The cast to uint8_t makes the trace read 223, 239 or 240; a signed char would print as a
    // negative number.
    SCOPED_TRACE(int(uint8_t(lead[0])));
    // The text is cut right after the library's tag name and goes on with an attribute whose value
    // is opened but not closed before the end.
    std::string text = file.substr(0, at + tag.size()) + " a=\"" + lead;
    // The zero has to be pushed as a character: appending the literal "\0" would add nothing,
    // since it reads as an empty C string.
    text.push_back('\0');
    // Behind the zero come the closing quote and the rest of the library. A reader taking a
    // two-byte step from the lead byte would land exactly on that quote and carry on.
    text += "\"" + file.substr(at + tag.size());
    ParsedSet p(text);
    EXPECT_FALSE(p.loaded);
    EXPECT_TRUE(p.set.meshes.empty());
  }
  // The uncut text loads, so the failures above come from the early end and not from the mesh.
  EXPECT_TRUE(ParsedSet(file).loaded);
}

}  // namespace
}  // namespace vantor::testing
