// The mesh geometry pass over the small square field: the ribbon of each
// link (its width across the link, colours and the words it leaves), the
// sprite of each anchor (phase, pulse, size by kind), the quad of each face
// (normal, tint, light), and which tasks write which stream.
#include "render/passes/mesh_geometry_pass.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "../mesh_fixture.h"
#include "platform/maths/fma_paths.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/render_workers.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

namespace wc = worker_constants;
using testing::SquareField;

// An exact compare with the marker value the output buffers are blanked with, so it works only
// while that value is no NaN. A pass that happened to write the same number would read as not
// having written.
bool unwritten(const MeshVertex& v, int word) { return v.words[word] == SquareField::kUnwritten; }
// True when all 14 words of each vertex still hold the marker; a single written word makes it
// false. An empty buffer also gives true, so the result says something only for a stream that has
// vertices.
bool stream_unwritten(const std::vector<MeshVertex>& out) {
  for (const MeshVertex& v : out)
    for (int w = 0; w < 14; ++w)
      if (!unwritten(v, w)) return false;
  return true;
}

// The pass reads its field, step and light settings from globals. SetUp therefore gives them known
// values for each test and TearDown puts neutral ones back, so that no test depends on the one
// that ran before it.
class MeshGeometryPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here also keeps the test body from running. With blocks that aren't ready
    // the pass writes nothing, and the later checks would fail for a misleading reason.
    ASSERT_TRUE(blocks.ready());
    play_field_shape = &shape;
    // One of three factors of a ribbon's half width: with a fade of 1 and a width factor of 1 it
    // gives 0.5, with 0.5 and 3 it gives 0.5 * 0.5 * 3 = 0.75.
    blocks.colour_b.ribbon_width = 0.5f;
    NodeStyle& s = blocks.node_style;
    // A floor for the second term of a sprite's colour: base + max(0.2, base).
    for (int c = 0; c < 4; ++c) s.min_colour[c] = 0.2f;
    s.kind0_size = 1.0f;
    s.kind0_brightness = 0.5f;
    s.kind1_size = 2.0f;
    s.kind1_brightness = 0.25f;
    // Together with the step scale 1 and the step length 0.1 set below, one run of task 4 takes 1
    // * 1 * 0.1 = 0.1 off an anchor's phase.
    s.phase_rate = 1.0f;
    s.pulse_amplitude = 2.0f;
    mesh_step_scale = 1.0f;
    step_length = 0.1f;
    face_light_enable = 0;
    tinted_face_count = 0;
    params = MeshPassParams{};
    mesh_pass_params_init(&params);
    params.step_length = step_length;
    params.ribbon_width_scale = 1.0f;
    // The table is shifted by one, entry k holding colour index k - 1. The components differ so
    // that a mixed-up channel shows, and w = 0.4 lies between the two node alphas the ribbon cases
    // use, 0.1 and 0.9.
    params.link_colours[1] = Vec4{0.1f, 0.2f, 0.3f, 0.4f};  // colour index 0
  }
  // The field pointer refers to a member of this fixture, so it must be cleared before the fixture
  // is destroyed.
  void TearDown() override {
    play_field_shape = nullptr;
    mesh_step_scale = 0.0f;
    face_light_enable = 0;
    tinted_face_count = 0;
  }

  testing::FieldColourBlocks blocks;
  ShapedKindDefault shape{10.0f, 10.0f, 1.0f};
  SquareField field;
  MeshPassParams params;
};

// Each case works out the four vertices of one link by hand and compares them word by word: the
// position offset from the end, the normal, the light factor, the two texture coordinates and the
// colour.
TEST_F(MeshGeometryPassTest, ARibbonSpansItsLinkAcrossTheNormalWithTheLinksColours) {
  struct Case {
    const char* name;
    int link;          // 0: node 0 to 1 along +x; 4: node 0 to 3 along +y
    float scale;       // the fade the launch took
    float width;       // the link's width factor
    float node_alpha;  // colour_b alpha of both ends
    bool tint_a;
    // This is the link's direction crossed with the normal +z: +x gives (0, -1, 0) and +y gives
    // (1, 0, 0). Swapping the operands would flip the ribbon and exchange its two V edges.
    Vec4 across;  // the unit vector the ribbon is widened along
    float half_width;
  } cases[] = {
      {"along x: widened along -y", 0, 1.0f, 1.0f, 0.9f, false, {0.0f, -1.0f, 0.0f, 0.0f}, 0.5f},
      {"along y: widened along +x", 4, 1.0f, 1.0f, 0.9f, false, {1.0f, 0.0f, 0.0f, 0.0f}, 0.5f},
      {"the fade and the width factor scale it", 0, 0.5f, 3.0f, 0.9f, false, {0.0f, -1.0f, 0.0f, 0.0f}, 0.75f},
      {"the entry's w above the nodes' alpha", 0, 1.0f, 1.0f, 0.1f, false, {0.0f, -1.0f, 0.0f, 0.0f}, 0.5f},
      {"a tint adds after the max", 0, 1.0f, 1.0f, 0.9f, true, {0.0f, -1.0f, 0.0f, 0.0f}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new install blanks the output again. Without it, words left by the case before could pass
    // for this case's, and the check that word 7 stays unwritten would mean little.
    field.install();
    params.ribbon_width_scale = c.scale;
    field.links[size_t(c.link)].width_factor = c.width;
    for (ShapePartRecord& n : field.nodes) {
      // Chosen so that both sides of the max win somewhere: against the link colour (0.1, 0.2,
      // 0.3) red and blue come from the link and green from the node.
      const float colour[4] = {0.05f, 0.5f, 0.05f, c.node_alpha};
      for (int k = 0; k < 4; ++k) n.base_colour[k] = colour[k];
      // The gain scales red, green and blue but not alpha: green becomes max(0.5, 0.2) * 2 = 1,
      // while alpha stays at the plain maximum.
      n.gain = 2.0f;
      n.step_input[0] = 0.75f;
      n.highlight_on = 0;
    }
    ShapePartRecord* a = field.links[size_t(c.link)].point_a;
    ShapePartRecord* b = field.links[size_t(c.link)].point_b;
    // Tinting end a alone shows that the tint belongs to an end and not to the whole ribbon:
    // vertices 2 and 3, at end b, must keep the untinted red.
    if (c.tint_a) {
      a->highlight_on = 1;
      a->highlight_colour[0] = 1.0f;
    }
    mesh_geometry_pass(&params, 3);
    const Vec4 colour = params.link_colours[1];
    const float alpha = std::max(c.node_alpha, colour.w);
    // With the tint this is (max(0.05, 0.1) + 1) * 2 = 2.2. Adding the tint before the max would
    // give 1.05 * 2 = 2.1, so the order of the two steps is tested.
    const float want_r_a = (std::max(0.05f, colour.x) + (c.tint_a ? 1.0f : 0.0f)) * 2.0f;
    const float want_g = std::max(0.5f, colour.y) * 2.0f;
    // The vertices go round the quad: end a minus, end a plus, end b plus, end b minus. Two minus
    // corners next to each other in the middle would make a crossed quad.
    const float signs[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    for (size_t k = 0; k < 4; ++k) {
      const MeshVertex& v = SquareField::vertex(field.link_out, size_t(c.link), k);
      const ShapePartRecord* end = k < 2 ? a : b;
      EXPECT_FLOAT_EQ(v.words[0], end->frame_position.x + signs[k] * c.half_width * c.across.x) << k;
      EXPECT_FLOAT_EQ(v.words[1], end->frame_position.y + signs[k] * c.half_width * c.across.y) << k;
      EXPECT_FLOAT_EQ(v.words[2], 0.0f);
      EXPECT_FLOAT_EQ(v.words[5], 1.0f);  // the end's normal
      EXPECT_EQ(v.words[6], 0.75f);       // its light factor
      // The ribbon path leaves word 7 alone, and whatever the buffer held there survives.
      EXPECT_TRUE(unwritten(v, 7));
      // U depends on the w of the link's colour entry and so is the same at all four corners; V
      // below tells the two edges apart.
      EXPECT_FLOAT_EQ(v.words[8], colour.w * wc::kRibbonUSlope + wc::kRibbonUBase);
      EXPECT_EQ(v.words[9], signs[k] < 0 ? wc::kRibbonVMinus : wc::kRibbonVPlus);
      EXPECT_FLOAT_EQ(v.words[10], k < 2 ? want_r_a : std::max(0.05f, colour.x) * 2.0f);
      EXPECT_FLOAT_EQ(v.words[11], want_g);
      EXPECT_FLOAT_EQ(v.words[13], alpha);
    }
  }
}

// In both links the cross product that gives the widening direction has no length, and scaling it
// to unit length would divide by zero. The pass must instead collapse the ribbon onto its ends,
// without NaN or infinity reaching the buffer.
TEST_F(MeshGeometryPassTest, ALinkAlongItsNormalOrOfOnePlaceHasNoWidth) {
  // Node 1 stands above node 0 (the link along the normal), node 4 on node 3.
  field.nodes[1].frame_position = Vec4{0.0f, 0.0f, 2.0f, 1.0f};
  field.nodes[4].frame_position = field.nodes[3].frame_position;
  // No install() comes first here: the test relies on the field being in place since the fixture
  // was built, and the node edits above are seen through the nodes themselves.
  mesh_geometry_pass(&params, 3);
  for (size_t link : {size_t(0), size_t(2)}) {
    for (size_t k = 0; k < 4; ++k) {
      const MeshVertex& v = SquareField::vertex(field.link_out, link, k);
      const ShapePartRecord* end = k < 2 ? field.links[link].point_a : field.links[link].point_b;
      // Word 7 is left out because ribbons do not write it, so its content is the buffer's marker
      // and not a result.
      for (int w = 0; w < 14; ++w) EXPECT_TRUE(w == 7 || std::isfinite(v.words[w])) << link << " " << w;
      EXPECT_EQ(v.words[0], end->frame_position.x) << link;
      EXPECT_EQ(v.words[1], end->frame_position.y) << link;
      EXPECT_EQ(v.words[2], end->frame_position.z) << link;
    }
  }
}

// Task 4 changes its input: it steps the anchor's phase in place and then builds the sprite from
// the new phase. A second run on the same anchors gives another phase and another pulse.
TEST_F(MeshGeometryPassTest, AnAnchorsPhaseRunsDownAndWrapsAndItsSpritePulsesBySize) {
  struct Case {
    const char* name;
    uint32_t kind;
    float phase, step_scale;
    float size_spread;
    bool tinted;
    // The phase is lowered by step scale * rate * step length, so 0.5 becomes 0.4. A phase that
    // falls below zero is set to 1 and does not keep the remainder: 0 - 0.1 gives 1, not 0.9. The
    // size is the kind's size * (1 + spread): 2 * 1.5 = 3 for kind 1.
    float want_phase, want_size;
  } cases[] = {
      {"kind 0 runs down", 0, 0.5f, 1.0f, 0.0f, false, 0.4f, 1.0f},
      {"kind 0 with its spread", 0, 0.5f, 1.0f, 0.5f, false, 0.4f, 1.5f},
      {"kind 1", 1, 0.5f, 1.0f, 0.5f, false, 0.4f, 3.0f},
      {"another kind ignores the spreads", 5, 0.5f, 1.0f, 0.5f, false, 0.4f, wc::kAnchorOtherSize},
      {"below zero it wraps to 1", 0, 0.0f, 1.0f, 0.0f, false, 1.0f, 1.0f},
      {"suspended it stands still", 0, 0.3f, 0.0f, 0.0f, false, 0.3f, 1.0f},
      {"a tint counts in the base colour", 0, 0.5f, 1.0f, 0.0f, true, 0.4f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.install();
    mesh_step_scale = c.step_scale;
    MeshAnchor& anchor = field.anchors[2];
    anchor.kind = c.kind;
    anchor.phase = c.phase;
    anchor.size_spread = c.size_spread;
    // With no spread the brightness is exactly the style's value for the kind, which the expected
    // pulse below takes for granted.
    anchor.brightness_spread = 0.0f;
    ShapePartRecord& n = *anchor.node;
    n.fade = 0.125f;
    n.step_input[0] = 0.5f;
    n.highlight_on = c.tinted ? 1 : 0;
    n.highlight_colour[0] = 1.0f;
    n.highlight_colour[1] = n.highlight_colour[2] = 0.0f;
    mesh_geometry_pass(&params, 4);
    EXPECT_FLOAT_EQ(anchor.phase, c.want_phase);
    // Taken from the phase after the step; the phase from before it would give a different pulse.
    const float s = std::sin(wc::kAnchorPulseRate * c.want_phase);
    const float bright = c.kind == 0 ? 0.5f : c.kind == 1 ? 0.25f : wc::kAnchorOtherBrightness;
    const float g = 0.5f * (s * s * 2.0f + bright);
    const float base_r = wc::kAnchorBaseColour[0] + (c.tinted ? 1.0f : 0.0f);
    // The base colour goes in twice, once plain and once raised to the floor of 0.2. A tint of 1
    // is already part of the base, so it adds 2 to red before the pulse factor.
    const float red = base_r + std::max(0.2f, base_r);
    const float alpha = wc::kAnchorBaseAlpha + std::max(0.2f, wc::kAnchorBaseAlpha);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t k = 0; k < 4; ++k) {
      const MeshVertex& v = SquareField::vertex(field.anchor_out, 2, k);
      // All four vertices sit at the node itself. Words 6 and 7 say which corner each one is and
      // word 8 holds the size, so the quad is not yet spread out in this buffer.
      EXPECT_EQ(v.words[0], n.frame_position.x);
      EXPECT_EQ(v.words[1], n.frame_position.y);
      EXPECT_EQ(v.words[5], 1.0f);  // the normal
      EXPECT_EQ(v.words[6], corners[k][0]);
      EXPECT_EQ(v.words[7], corners[k][1]);
      EXPECT_FLOAT_EQ(v.words[8], c.want_size);
      EXPECT_EQ(v.words[9], 0.125f);
      // Compared with a tolerance because the expected value goes through its own std::sin and
      // several roundings.
      EXPECT_NEAR(v.words[10], g * red, 1e-5f);
      EXPECT_NEAR(v.words[13], g * alpha, 1e-5f);
    }
  }
}

// Covers the two normals a face vertex carries (the corner's own in words 4 to 6, the face's in
// words 7 to 9), the tint averaged over the face and the light added per corner.
TEST_F(MeshGeometryPassTest, AFaceHasItsCornersNormalsTheFaceNormalAndItsTint) {
  struct Case {
    const char* name;
    // All edges then have zero length, and the face normal must come out as the zero vector and
    // not as the NaN a plain scaling to unit length would give.
    bool degenerate;  // every corner of face 0 at node 0
    int tinted_corners;
    uint8_t light;
    Vec4 normal;
    int tinted_faces;
  } cases[] = {
      {"counter-clockwise from +z", false, 0, 0, {0.0f, 0.0f, 1.0f, 0.0f}, 0},
      {"two tinted corners count once", false, 2, 0, {0.0f, 0.0f, 1.0f, 0.0f}, 1},
      {"lit corners add their light", false, 0, 1, {0.0f, 0.0f, 1.0f, 0.0f}, 0},
      {"one node: a zero normal", true, 0, 0, {0.0f, 0.0f, 0.0f, 0.0f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.install();
    for (ShapePartRecord& n : field.nodes) {
      const float colour[4] = {0.4f, 0.8f, 0.2f, 1.0f};
      for (int k = 0; k < 4; ++k) n.colour[k] = colour[k];
      n.highlight_on = 0;
      // Set on all nodes, so that face_light_enable alone decides whether the 0.5 of red light is
      // added.
      n.step_flag = 1;
      n.tint[0] = 0.5f;
      n.step_input[0] = 0.5f;
    }
    if (c.degenerate)
      field.faces[0] = ShapeQuadRecord{&field.nodes[0], &field.nodes[0], &field.nodes[0], &field.nodes[0]};
    // Corners 0 and 1 of face 0 (nodes 0 and 1) carry a tint of red 1.
    for (int k = 0; k < c.tinted_corners; ++k) {
      field.nodes[size_t(k)].highlight_on = 1;
      field.nodes[size_t(k)].highlight_colour[0] = 1.0f;
    }
    face_light_enable = c.light;
    // Set again for each case, so that a count from the case before cannot enter this one.
    tinted_face_count = 0;
    mesh_geometry_pass(&params, 5);
    // Face 1 shares node 1 with face 0 and so counts too when it is tinted.
    EXPECT_EQ(tinted_face_count, c.tinted_corners ? 2 : 0);
    const ShapeQuadRecord& face = field.faces[0];
    const ShapePartRecord* corners[4] = {face.corner0, face.corner1, face.corner2, face.corner3};
    // The corner tints are summed and averaged over the face, so all four vertices get the same
    // amount, including the two whose nodes have no tint.
    const float tint = c.tinted_corners * 1.0f * wc::kFaceAverage;
    for (size_t k = 0; k < 4; ++k) {
      const MeshVertex& v = SquareField::vertex(field.face_out, 0, k);
      EXPECT_EQ(v.words[0], corners[k]->frame_position.x);
      EXPECT_EQ(v.words[1], corners[k]->frame_position.y);
      EXPECT_EQ(v.words[3], 0.5f);   // light factor
      EXPECT_EQ(v.words[6], 1.0f);   // the corner's normal
      EXPECT_FLOAT_EQ(v.words[7], c.normal.x);
      EXPECT_FLOAT_EQ(v.words[8], c.normal.y);
      EXPECT_FLOAT_EQ(v.words[9], c.normal.z);
      EXPECT_FLOAT_EQ(v.words[10], 0.4f + tint + (c.light ? 0.5f : 0.0f));
      EXPECT_FLOAT_EQ(v.words[11], 0.8f);
      // Of the colour words only alpha is multiplied by the light factor: 1 * 0.5. Green above
      // stays at 0.8.
      EXPECT_FLOAT_EQ(v.words[13], 1.0f * 0.5f);  // alpha by the light factor
    }
  }
}

// The fused face quads against the plain ones: seeded corners, colours,
// tints and light, the faces' words compared byte for byte.
TEST_F(MeshGeometryPassTest, TheFusedFaceQuadsAreTheBytesOfThePlainOnes) {
  // The fixed seed makes a failure repeatable, but the draws form one sequence, so iteration i can
  // be reached only by running those before it. Another standard library may turn the same seed
  // into other floats; the comparison holds regardless, as both paths get the same nodes.
  std::mt19937 pick(94);
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    for (ShapePartRecord& n : field.nodes) {
      n.frame_position = Vec4{in(-8, 8), in(-8, 8), in(-2, 2), 1.0f};
      // Now and then a corner on another: short edges whose products cancel.
      if (pick() % 5 == 0) n.frame_position = field.nodes[0].frame_position;
      for (int k = 0; k < 4; ++k) n.colour[k] = in(0, 1);
      n.normal = Vec4{in(-1, 1), in(-1, 1), in(-1, 1), 0.0f};
      n.highlight_on = uint8_t(pick() % 2);
      for (float& h : n.highlight_colour) h = in(0, 1);
      n.step_flag = uint8_t(pick() % 2);
      for (float& t : n.tint) t = in(0, 1);
      n.step_input[0] = in(0, 1);
    }
    face_light_enable = uint8_t(pick() % 2);
    std::vector<MeshVertex> out[2];
    for (int fused : {0, 1}) {
      // This allows the fused path but does not ensure it. The eight-at-a-time tests further down
      // also ask fma_fused() and skip when it is false; this one runs either way.
      fma_paths_allowed = uint8_t(fused);
      field.install();
      tinted_face_count = 0;
      mesh_geometry_pass(&params, 5);
      out[fused] = field.face_out;
    }
    // Restored ahead of the ASSERT, which leaves the test at once when it fails.
    fma_paths_allowed = 1;
    ASSERT_EQ(std::memcmp(out[0].data(), out[1].data(), out[0].size() * sizeof(MeshVertex)), 0);
  }
}

// Seeded fields: the ribbons and sprites by the fused instruction are the
// bytes of the plain ones, the anchors' phases as well.
TEST_F(MeshGeometryPassTest, TheFusedRibbonsAndSpritesAreTheBytesOfThePlainOnes) {
  std::mt19937 pick(95);
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    for (ShapePartRecord& n : field.nodes) {
      n.frame_position = Vec4{in(-8, 8), in(-8, 8), in(-2, 2), 1.0f};
      // Now and then an end on another: a link of no length.
      if (pick() % 5 == 0) n.frame_position = field.nodes[0].frame_position;
      n.normal = Vec4{in(-1, 1), in(-1, 1), in(-1, 1), 0.0f};
      n.normal_offset = Vec4{in(-1, 1), in(-1, 1), in(-1, 1), 0.0f};
      for (float& c : n.base_colour) c = in(0, 1);
      n.highlight_on = uint8_t(pick() % 2);
      for (float& h : n.highlight_colour) h = in(0, 1);
      n.gain = in(0, 2);
      n.step_input[0] = in(0, 1);
      n.fade = in(0, 1);
    }
    for (ShapeLinkRecord& l : field.links) {
      l.width_factor = in(0, 3);
      l.line_phase = int32_t(pick() % 7) - 2;
    }
    for (MeshAnchor& a : field.anchors) {
      a.kind = pick() % 3;
      // The range starts below zero so that wrapping occurs often, not just for phases smaller
      // than one step.
      a.phase = in(-0.1f, 1.0f);
      a.size_spread = in(0, 1);
      a.brightness_spread = in(0, 1);
    }
    for (Vec4& c : params.link_colours) c = Vec4{in(0, 1), in(0, 1), in(0, 1), in(0, 1)};
    mesh_step_scale = in(0, 2);
    // Task 4 moves the phases, so both runs must start from this copy. Without it the second run
    // would begin where the first ended and the sprites would differ for no fault of the path.
    const std::vector<MeshAnchor> anchors = field.anchors;
    std::vector<MeshVertex> links[2], sprites[2];
    std::vector<MeshAnchor> phases[2];
    for (int fused : {0, 1}) {
      fma_paths_allowed = uint8_t(fused);
      field.anchors = anchors;
      field.install();
      mesh_geometry_pass(&params, 3);
      mesh_geometry_pass(&params, 4);
      links[fused] = field.link_out;
      sprites[fused] = field.anchor_out;
      phases[fused] = field.anchors;
    }
    fma_paths_allowed = 1;
    ASSERT_EQ(std::memcmp(links[0].data(), links[1].data(), links[0].size() * sizeof(MeshVertex)), 0);
    ASSERT_EQ(std::memcmp(sprites[0].data(), sprites[1].data(), sprites[0].size() * sizeof(MeshVertex)), 0);
    for (size_t k = 0; k < anchors.size(); ++k) ASSERT_EQ(phases[0][k].phase, phases[1][k].phase) << k;
  }
}

// Words alike bit for bit, a NaN matching any NaN.
bool same_words(const std::vector<MeshVertex>& x, const std::vector<MeshVertex>& y) {
  if (x.size() != y.size()) return false;
  for (size_t v = 0; v < x.size(); ++v)
    for (int w = 0; w < 14; ++w) {
      const float p = x[v].words[w], q = y[v].words[w];
      // Comparing bytes tells -0.0 from 0.0, which == would not. NaNs are let through in pairs
      // because their sign and payload may depend on operand order; a NaN against a number still
      // fails.
      if (std::memcmp(&p, &q, 4) != 0 && !(std::isnan(p) && std::isnan(q))) return false;
    }
  return true;
}

// The seeded values of the eight-at-a-time cases: ordinary ones within a
// range and, one time in twelve, one of the odd ones (small: the odd normal
// value near the path's threshold).
struct OddDraws {
  OddDraws(uint32_t seed, float small) : pick(seed), small(small) {}
  float in(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); }
  // An odd value ignores lo and hi: value(0, 1) can return infinity or a NaN. Use in() where the
  // quantity has to stay finite and in range.
  float value(float lo, float hi) {
    // 1.0e-40f is below the smallest normal float, so it also shows a path that treats denormals
    // differently. The two zeros differ in their sign bit alone.
    const float odd[] = {-0.0f, 0.0f, 1.0e-40f, std::nanf(""), small, std::numeric_limits<float>::infinity()};
    return pick() % 12 == 0 ? odd[pick() % 6] : in(lo, hi);
  }
  std::mt19937 pick;
  float small;
};

// The pass three ways: plain, fused, then fused eight at a time, which the
// other two are held to; every path allowed again after.
template <class Run>
void three_ways(Run run) {
  // Eight at a time without the fused instruction is not among the runs. Run 2 is the reference,
  // and the callers compare runs 0 and 1 with it.
  const int runs[3][2] = {{0, 0}, {1, 0}, {1, 1}};  // fused?, eight at a time?
  for (int r = 0; r < 3; ++r) {
    fma_paths_allowed = uint8_t(runs[r][0]);
    mesh_geometry_allow_lanes(runs[r][1] != 0);
    // The callers keep their ASSERTs out of run and make them after three_ways returns, when the
    // switches below are already restored.
    run(r);
  }
  fma_paths_allowed = 1;
  mesh_geometry_allow_lanes(true);
}

// Seeded links in runs of eight and a tail, odd values among their ends:
// the ribbons eight at a time are the words of the one-by-one loop, plain
// and fused, and word 7 keeps what the buffer held.
TEST_F(MeshGeometryPassTest, RibbonsEightAtATimeAreTheWordsOfTheLoop) {
  // Both conditions are needed: without the wide path the third run would have nothing of its own
  // to compare.
  if (!fma_fused() || !mesh_geometry_allow_lanes(true)) GTEST_SKIP() << "no AVX2 and FMA here";
  OddDraws draw(96, 1.0e-4f);
  std::mt19937& pick = draw.pick;
  auto in = [&](float lo, float hi) { return draw.in(lo, hi); };
  auto value = [&](float lo, float hi) { return draw.value(lo, hi); };
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    for (ShapePartRecord& n : field.nodes) {
      n.frame_position = Vec4{value(-8, 8), value(-8, 8), value(-2, 2), value(0, 2)};
      if (pick() % 5 == 0) n.frame_position = field.nodes[0].frame_position;
      n.normal = Vec4{value(-1, 1), value(-1, 1), value(-1, 1), value(-0.1f, 0.1f)};
      n.normal_offset = Vec4{value(-1, 1), value(-1, 1), value(-1, 1), value(-0.1f, 0.1f)};
      // Now and then a normal too short to scale.
      if (pick() % 6 == 0) n.normal_offset = Vec4{-n.normal.x, -n.normal.y, -n.normal.z, 0.0f};
      for (float& c : n.base_colour) c = value(0, 1);
      // Draws 0, 1 or 2, so a path that tests for exactly 1 instead of nonzero is caught.
      n.highlight_on = uint8_t(pick() % 3);
      for (float& h : n.highlight_colour) h = value(0, 1);
      n.gain = value(0, 2);
      n.step_input[0] = value(0, 1);
    }
    field.links.clear();
    // Gives 0 to 47 links: none at all, a tail without a full run, full runs without a tail, and
    // both, as in 8 * 2 + 3 = 19, two runs and a tail of three.
    const size_t count = 8 * (pick() % 6) + pick() % 8;
    for (size_t k = 0; k < count; ++k) {
      // Both ends can be the same node, which gives a link of no length inside a run of ordinary
      // ones.
      ShapeLinkRecord l{&field.nodes[pick() % 6], &field.nodes[pick() % 6], value(0, 3), 0.0f, int32_t(pick() % 7) - 2};
      field.links.push_back(l);
    }
    for (Vec4& c : params.link_colours) c = Vec4{value(0, 1), value(0, 1), value(0, 1), value(0, 1)};
    params.ribbon_width_scale = in(0, 2);
    std::vector<MeshVertex> out[3];
    three_ways([&](int r) {
      // Installed within each run: the links were rebuilt above, so their storage may have moved,
      // and the output must be blank again for the check of word 7.
      field.install();
      mesh_geometry_pass(&params, 3);
      out[r] = field.link_out;
    });
    ASSERT_TRUE(same_words(out[0], out[2]));
    ASSERT_TRUE(same_words(out[1], out[2]));
    for (const MeshVertex& v : out[2]) ASSERT_TRUE(unwritten(v, 7));
  }
  field.links.resize(7);
  field.install();
}

// Seeded faces in runs of eight and a tail: the faces eight at a time are
// the words of the one-by-one loop, plain and fused, and count the same
// tinted faces.
TEST_F(MeshGeometryPassTest, FacesEightAtATimeAreTheWordsOfTheLoop) {
  if (!fma_fused() || !mesh_geometry_allow_lanes(true)) GTEST_SKIP() << "no AVX2 and FMA here";
  OddDraws draw(97, 1.0e-4f);
  std::mt19937& pick = draw.pick;
  auto value = [&](float lo, float hi) { return draw.value(lo, hi); };
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    for (ShapePartRecord& n : field.nodes) {
      n.frame_position = Vec4{value(-8, 8), value(-8, 8), value(-2, 2), 1.0f};
      if (pick() % 5 == 0) n.frame_position = field.nodes[0].frame_position;
      for (float& c : n.colour) c = value(0, 1);
      n.normal = Vec4{value(-1, 1), value(-1, 1), value(-1, 1), 0.0f};
      // Off in 1/3 + 2/3 * 1/3 = 5 of 9 draws, so that faces with no tinted corner turn up beside
      // tinted ones. When on, the value is 1 or 2.
      n.highlight_on = uint8_t(pick() % 3 == 0 ? 0 : pick() % 3);
      for (float& h : n.highlight_colour) h = value(0, 1);
      n.step_flag = uint8_t(pick() % 3);
      for (float& t : n.tint) t = value(0, 1);
      n.step_input[0] = value(0, 1);
    }
    field.faces.clear();
    const size_t count = 8 * (pick() % 6) + pick() % 8;
    for (size_t k = 0; k < count; ++k)
      field.faces.push_back(ShapeQuadRecord{&field.nodes[pick() % 6], &field.nodes[pick() % 6],
                                            &field.nodes[pick() % 6], &field.nodes[pick() % 6]});
    face_light_enable = uint8_t(pick() % 2);
    // Starting from 0 to 4 and not always from zero exposes a path that overwrites the count where
    // the others add to it.
    const int32_t tinted_before = int32_t(pick() % 5);
    std::vector<MeshVertex> out[3];
    int32_t tinted[3];
    three_ways([&](int r) {
      field.install();
      tinted_face_count = tinted_before;
      mesh_geometry_pass(&params, 5);
      out[r] = field.face_out;
      tinted[r] = tinted_face_count;
    });
    ASSERT_TRUE(same_words(out[0], out[2]));
    ASSERT_TRUE(same_words(out[1], out[2]));
    ASSERT_EQ(tinted[0], tinted[2]);
    ASSERT_EQ(tinted[1], tinted[2]);
  }
  field.faces.resize(2);
  // Back to the square's two quads, each counter-clockwise seen from +z and sharing the edge
  // between nodes 1 and 4.
  field.faces[0] = ShapeQuadRecord{&field.nodes[0], &field.nodes[1], &field.nodes[4], &field.nodes[3]};
  field.faces[1] = ShapeQuadRecord{&field.nodes[1], &field.nodes[2], &field.nodes[5], &field.nodes[4]};
  field.install();
}

// Seeded anchors in runs of eight and a tail: the sprites eight at a time
// are the words of the one-by-one loop, plain and fused, and leave the
// same phases.
TEST_F(MeshGeometryPassTest, SpritesEightAtATimeAreTheWordsOfTheLoop) {
  if (!fma_fused() || !mesh_geometry_allow_lanes(true)) GTEST_SKIP() << "no AVX2 and FMA here";
  OddDraws draw(98, 1.0e-6f);
  std::mt19937& pick = draw.pick;
  auto in = [&](float lo, float hi) { return draw.in(lo, hi); };
  auto value = [&](float lo, float hi) { return draw.value(lo, hi); };
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    for (ShapePartRecord& n : field.nodes) {
      n.frame_position = Vec4{value(-8, 8), value(-8, 8), value(-2, 2), 1.0f};
      n.normal = Vec4{value(-1, 1), value(-1, 1), value(-1, 1), value(-0.1f, 0.1f)};
      n.normal_offset = Vec4{value(-1, 1), value(-1, 1), value(-1, 1), value(-0.1f, 0.1f)};
      // The offset cancels the normal, so their sum has zero x, y and z and cannot be scaled to
      // unit length. A lane in that state must not disturb the seven beside it.
      if (pick() % 6 == 0) n.normal_offset = Vec4{-n.normal.x, -n.normal.y, -n.normal.z, 0.0f};
      n.highlight_on = uint8_t(pick() % 3);
      for (float& h : n.highlight_colour) h = value(0, 1);
      n.step_input[0] = value(0, 1);
      n.fade = value(0, 1);
    }
    field.anchors.clear();
    const size_t count = 8 * (pick() % 6) + pick() % 8;
    // Kinds 0 to 3 are drawn, so one run of eight can mix both styled kinds with others that
    // ignore the spreads. The phase may itself be a NaN or infinite.
    for (size_t k = 0; k < count; ++k)
      field.anchors.push_back(
          MeshAnchor{&field.nodes[pick() % 6], uint32_t(pick() % 4), value(-0.1f, 1.0f), value(0, 1), value(0, 1)});
    NodeStyle& style = blocks.node_style;
    for (float& c : style.min_colour) c = value(0, 1);
    style.kind0_size = value(0, 2);
    style.kind0_brightness = value(0, 2);
    style.kind1_size = value(0, 2);
    style.kind1_brightness = value(0, 2);
    style.phase_rate = value(0, 2);
    style.pulse_amplitude = value(0, 2);
    mesh_step_scale = in(0, 2);
    const std::vector<MeshAnchor> start = field.anchors;
    std::vector<MeshVertex> out[3];
    std::vector<MeshAnchor> phases[3];
    three_ways([&](int r) {
      // The phases go back to their start first, since the run before has stepped them.
      field.anchors = start;
      field.install();
      mesh_geometry_pass(&params, 4);
      out[r] = field.anchor_out;
      phases[r] = field.anchors;
    });
    ASSERT_TRUE(same_words(out[0], out[2]));
    ASSERT_TRUE(same_words(out[1], out[2]));
    // Compared as bits because == is false for a NaN against itself. This is stricter than
    // same_words: here even the NaN's bits have to agree.
    for (size_t k = 0; k < start.size(); ++k)
      for (int r : {0, 1}) ASSERT_EQ(std::bit_cast<uint32_t>(phases[r][k].phase), std::bit_cast<uint32_t>(phases[2][k].phase)) << k;
  }
  field.anchors.clear();
  for (size_t i = 0; i < field.nodes.size(); ++i)
    field.anchors.push_back(MeshAnchor{&field.nodes[i], uint32_t(i % 3), 0.5f, 0.0f, 0.0f});
  field.install();
}

// Tasks 3, 4 and 5 each own one stream, so they can run apart without touching each other's
// output; -1 does all three, and other numbers write nothing.
TEST_F(MeshGeometryPassTest, EachTaskWritesItsStreamAndNothingWithoutTheFieldOrItsBlocks) {
  struct Case {
    const char* name;
    int32_t task;
    bool links, anchors, faces;
  } cases[] = {
      {"task 0", 0, false, false, false}, {"task 1", 1, false, false, false}, {"task 2", 2, false, false, false},
      {"task 3", 3, true, false, false},  {"task 4", 4, false, true, false},  {"task 5", 5, false, false, true},
      {"task 6", 6, false, false, false}, {"task -1: all three", -1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field.install();
    mesh_geometry_pass(&params, c.task);
    EXPECT_EQ(!stream_unwritten(field.link_out), c.links);
    EXPECT_EQ(!stream_unwritten(field.anchor_out), c.anchors);
    EXPECT_EQ(!stream_unwritten(field.face_out), c.faces);
  }
  // The pass does not look at the skip flag.
  field.install();
  params.skip = 1;
  mesh_geometry_pass(&params, -1);
  EXPECT_FALSE(stream_unwritten(field.link_out));
  params.skip = 0;
  // No field, a stale style block, or no links: nothing written there.
  field.install();
  // Two runs, one without a field and one with a stale style block, share the three checks below:
  // a write by either would show.
  play_field_shape = nullptr;
  mesh_geometry_pass(&params, -1);
  play_field_shape = &shape;
  blocks.stale_style();
  mesh_geometry_pass(&params, -1);
  // Must come before the next run, which expects faces to be written.
  blocks.fresh_style();
  EXPECT_TRUE(stream_unwritten(field.link_out));
  EXPECT_TRUE(stream_unwritten(field.anchor_out));
  EXPECT_TRUE(stream_unwritten(field.face_out));
  // The streams are gated separately: with no links the ribbons stay blank while the faces are
  // still written.
  mesh_link_count = 0;
  mesh_geometry_pass(&params, -1);
  EXPECT_TRUE(stream_unwritten(field.link_out));
  EXPECT_FALSE(stream_unwritten(field.face_out));
}

// The plain form blends words 0 to 2 and 6 to 13, the x4 form leaves word 6 out as well as 3 to 5.
// Words not blended must keep what the destination held.
TEST(MeshVertexBlend, BothFormsBlendTheirWordsAndLeaveTheRest) {
  std::vector<MeshVertex> a(6), b(6);
  for (size_t i = 0; i < a.size(); ++i)
    for (int w = 0; w < 14; ++w) {
      a[i].words[w] = float(w) + float(i);
      b[i].words[w] = 100.0f + float(w);
    }
  struct Case {
    const char* name;
    bool x4;
    // Six makes the x4 form do one group of four and a rest of two. Zero and negative counts must
    // write nothing.
    int32_t count;
    float t;
  } cases[] = {
      {"t 0 copies a", false, 6, 0.0f}, {"t 1 copies b", false, 6, 1.0f}, {"a quarter", false, 6, 0.25f},
      {"four at a time and the rest", true, 6, 0.25f}, {"x4, t 1", true, 6, 1.0f}, {"no count", false, 0, 0.5f},
      {"a negative count", true, -3, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MeshVertex> d(6, SquareField::blank());
    (c.x4 ? pass_vertices_blend_x4 : pass_vertices_blend)(d.data(), a.data(), b.data(), c.count, c.t);
    // Runs over all six vertices whatever the count, so a write past the count is noticed too.
    for (int32_t i = 0; i < 6; ++i)
      for (int w = 0; w < 14; ++w) {
        const bool blended = i < c.count && (w <= 2 || w >= 7 || (w == 6 && !c.x4));
        // b * t is rounded first and then joined to a * (1 - t) with a single rounding. At a
        // quarter, word 2 of vertex 3 is 5 * 0.75 + 102 * 0.25 = 29.25. The comparison is exact,
        // so a blend rounded in another order could fail in the last bit.
        const float want = blended ? std::fma(a[size_t(i)].words[w], 1.0f - c.t, b[size_t(i)].words[w] * c.t)
                                   : SquareField::kUnwritten;
        EXPECT_EQ(d[size_t(i)].words[w], want) << i << " " << w;
      }
  }
}

}  // namespace
}  // namespace vantor
