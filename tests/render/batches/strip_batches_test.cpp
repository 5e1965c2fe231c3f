// The strip batches' drawing on the recording device: one quad per link of a
// strip's chain from its head, each point pushed out by its width along its
// side vector, widths and colours by the place along the strip (or the age
// once released), the colour keys' gradient, the build into the batch's
// buffer and the draw with the strip program.
#include <gtest/gtest.h>

#include <vector>

#include "platform/maths/strip.h"
#include "render/batches/constants.h"
#include "render/batches/strip_batches.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

namespace bc = batch_constants;

AttachmentParams ribbon(const Vec4* keys, int32_t key_count) {
  AttachmentParams s;
  s.enabled = 1;
  s.lifetime = 2.0f;
  s.width_start = 4.0f;
  s.width_end = 0.0f;
  s.alpha_start = 1.0f;
  s.alpha_end = 0.0f;
  s.min_spacing = 1.0f;
  s.keys = keys;
  s.key_count = key_count;
  return s;
}

// Points along x, each with the side vector (0, 1, 0, 0).
void lay(Strip* s, int n) {
  for (int i = 0; i < n; ++i) {
    Mat44 m;
    mat44_identity(&m);
    m.m[3][0] = float(i) * 10.0f;
    strip_record(s, &m);
  }
}

class StripBatchTest : public testing::WorldTest {
 protected:
  StripBatchTest() {
    // What an earlier set-up in this process left goes first.
    strip_batches_teardown();
    strip_pass_table_init();
    strip_batches_setup();
  }
  ~StripBatchTest() override { strip_batches_teardown(); }

  const Vec4 keys_[2] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.5f}};
};

TEST_F(StripBatchTest, EachLinkIsOneQuadFromTheHeadWithWidthsAndColoursAlongTheStrip) {
  Strip* s = strip_create(ribbon(keys_, 2), 0);
  ASSERT_NE(s, nullptr);
  lay(s, 4);  // the head at x = 30 and points at 30, 20, 10, 0
  EXPECT_EQ(strip_segment_count(s), 4);
  std::vector<StripVertex> v(16);
  uint8_t* cursor = reinterpret_cast<uint8_t*>(v.data());
  int32_t counter = 0;
  strip_write_vertices(s, &cursor, &counter);
  EXPECT_EQ(counter, 16);
  EXPECT_EQ(cursor, reinterpret_cast<uint8_t*>(v.data() + 16));
  struct Corner {
    int vertex;
    float x, y, u, v;
  };
  // Width at index i of 4 is 4 - i; the head (index -1) is 5 wide.
  const Corner corners[] = {{0, 30.0f, -5.0f, 0.0f, 1.0f}, {1, 30.0f, 5.0f, 1.0f, 1.0f},
                            {2, 30.0f, 4.0f, 1.0f, 0.0f},  {3, 30.0f, -4.0f, 0.0f, 0.0f},
                            {14, 0.0f, 1.0f, 1.0f, 0.0f},  {15, 0.0f, -1.0f, 0.0f, 0.0f}};
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.vertex);
    EXPECT_FLOAT_EQ(v[c.vertex].position[0], c.x);
    EXPECT_FLOAT_EQ(v[c.vertex].position[1], c.y);
    EXPECT_EQ(v[c.vertex].texture[0], c.u);
    EXPECT_EQ(v[c.vertex].texture[1], c.v);
    EXPECT_EQ(v[c.vertex].texture[2], c.u);
    EXPECT_EQ(v[c.vertex].aux[2], 1.0f);  // the placement's third row
  }
  // Red at the strip's start, blue-ward along it; alpha by the age (all 0 here).
  EXPECT_FLOAT_EQ(v[3].colour[0], 1.0f);
  EXPECT_FLOAT_EQ(v[3].colour[3], 1.0f);
  EXPECT_FLOAT_EQ(v[15].colour[0], 0.25f);
  EXPECT_FLOAT_EQ(v[15].colour[2], 0.75f);
  // The head sits before the start: its place is mirrored, 1 + 1/4.
  EXPECT_FLOAT_EQ(v[0].colour[0], 0.75f);

  // Released, the widths follow the age and a dimmed strip's alpha falls.
  strip_set_age_mode(s);
  s->dimmed = 1;
  strip_update(s, 1.0f);
  float width = 0.0f;
  Vec4 colour;
  strip_point_style(s, s->points.head, 0, &width, &colour);
  EXPECT_FLOAT_EQ(width, 2.0f);  // age 1 of 2
  EXPECT_FLOAT_EQ(colour.w, 1.0f * 0.5f * bc::kStripDimming);
}

TEST_F(StripBatchTest, TheGradientTakesTheDefaultOneKeyOrTheBlendOfTwoNeighbours) {
  const Vec4 three[3] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {0, 2, 0, 1}};
  struct Case {
    int32_t keys;
    float fraction;
    Vec4 expected;
  };
  const Case cases[] = {{0, 0.5f, strip_default_colour}, {1, 0.9f, three[0]},
                        {3, 0.0f, three[0]},            {3, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}},
                        {3, 0.75f, {0.5f, 1.5f, 0.5f, 1.0f}}, {3, 1.5f, three[2]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys << " " << c.fraction);
    StripStyle style;
    style.fields.keys = three;
    style.fields.key_count = c.keys;
    Vec4 out;
    strip_gradient_sample(&out, nullptr, &style, c.fraction);
    EXPECT_FLOAT_EQ(out.x, c.expected.x);
    EXPECT_FLOAT_EQ(out.y, c.expected.y);
    EXPECT_FLOAT_EQ(out.w, c.expected.w);
  }
}

TEST_F(StripBatchTest, TheBuildWritesEveryStripAndTheDrawUsesTheStripProgram) {
  with_shaders();
  StripBatch* batch = strip_batches[0];
  ASSERT_NE(batch, nullptr);
  ASSERT_NE(batch->vertex_buffer, nullptr);
  EXPECT_EQ(strip_pass_table[0].batch, batch);
  // Nothing registered: nothing built or drawn.
  strip_batch_build(batch);
  EXPECT_EQ(strip_batch_draw(batch), 0);
  Strip* a = strip_create(ribbon(keys_, 2), 0);
  Strip* b = strip_create(ribbon(nullptr, 0), 0);
  Strip* empty = strip_create(ribbon(nullptr, 0), 0);  // no points: skipped
  lay(a, 3);
  lay(b, 2);
  ASSERT_NE(empty, nullptr);
  strip_batch_build_pass(0);
  EXPECT_EQ(batch->vertex_count, 20);
  dev().clear_events();
  EXPECT_EQ(strip_batch_draw_pass(0), 1u);
  EXPECT_EQ(dev().count("draw_primitive"), 1u);
  EXPECT_EQ(dev().state().vertex_shader, built_in_shader_objects()[bc::kShaderStrip].vertex_shader);
  // A strip whose quads would pass the buffer's end is left out whole.
  for (int i = 0; i < 200; ++i) {
    Strip* s = strip_create(ribbon(nullptr, 0), 0);
    ASSERT_NE(s, nullptr);
    lay(s, 128);
  }
  strip_batch_build(batch);
  EXPECT_LE(batch->vertex_count, bc::kStripBufferVertices);
  EXPECT_EQ(batch->vertex_count % 4, 0);
  EXPECT_GT(batch->vertex_count, bc::kStripBufferVertices - 128 * 4);
  // The 513th strip of a batch is refused; a null one changes nothing.
  StripBatch full;
  full.count = 512;
  EXPECT_EQ(strip_batch_add(&full, a), 0);
  full.count = 3;
  EXPECT_EQ(strip_batch_add(&full, nullptr), 1);
  EXPECT_EQ(full.count, 3);
  EXPECT_EQ(strip_batch_add(&full, a), 1);
  EXPECT_EQ(full.strips[3], a);
}

}  // namespace
}  // namespace vantor
