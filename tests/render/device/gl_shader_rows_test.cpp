// The built-in programs on a real GL driver (Mesa llvmpipe under Xvfb in
// CI): every catalogue row compiles and links through the GL back end and
// through the set's creation, and every row draws once into a float target
// and is compared, pixel by pixel, with what its vertex and pixel programs
// compute (shader_row_models_support.cpp). Skipped where no GL 3.3 core
// context can be made.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../gl_fixture.h"
#include "render/shaders/built_in_shaders.h"
#include "render/shaders/shader_catalogue.h"
#include "render/shaders/shader_sources.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"
#include "../shader_row_models.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace {

using shader_models::PixelContext;
using shader_models::Regs;
using shader_models::V4;
using shader_models::Varyings;
using shader_models::VertexIn;

struct RowBlobs {
  std::vector<uint8_t> vertex, pixel;
};

// The row counts from 0 here, while messages print row + 1 to agree with the 1-based RowCase::row.
// A failed blob is reported but still returned, so the caller goes on with whatever it holds.
RowBlobs row_blobs(int row) {
  RowBlobs b;
  std::string error;
  EXPECT_TRUE(built_in_shader_blob(row, ShaderStage::Vertex, &b.vertex, &error)) << row + 1 << ": " << error;
  EXPECT_TRUE(built_in_shader_blob(row, ShaderStage::Pixel, &b.pixel, &error)) << row + 1 << ": " << error;
  return b;
}

// Creates the row's program the way the set's creation does: declaration
// from its vertex format, both blobs, then the bind that links them.
bool create_row(int row, const RowBlobs& b, ShaderProgram* program) {
  ShaderImage vs(b.vertex), ps(b.pixel);
  // The format name chosen here is the same one that draw() and fetch() look up for their vertex
  // layout, which keeps the program's declaration and the test's vertex bytes in step.
  return shader_program_create(program, built_in_shader_format_name(row), &vs, &ps) == 1;
}

class GlShaderRows : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (!ready()) return;
    // The layout map is initialised before a test creates a program or calls shader_layout_lookup.
    shader_layout_map_init();
  }
  void TearDown() override {
    // A fatal assertion can leave the set-creation test while forced link failures are still on.
    // They are switched off here, before the base fixture tears down.
    if (backend_) gfx::gl_backend_fail_links_for_test(backend_.get(), false);
    GlFixture::TearDown();
  }
};

TEST_F(GlShaderRows, EveryCatalogueProgramCompilesAndLinks) {
  LogCapture log;
  // Failures are gathered in one string, so a single run names every bad row instead of stopping
  // at the first.
  std::string failures;
  for (int row = 0; row < kBuiltInShaderRows; ++row) {
    RowBlobs b = row_blobs(row);
    // Taking the log here drops what came before, so the text taken after create_row belongs to
    // this row alone.
    log.take();
    ShaderProgram program;
    bool made = create_row(row, b, &program);
    std::string text = log.take();
    // The return value is not trusted alone: a row also counts as failed when the log holds a
    // compile or link complaint although the program was reported as made.
    if (!made || text.find("does not compile") != std::string::npos ||
        text.find("does not link") != std::string::npos)
      failures += "row " + std::to_string(row + 1) + " (" + built_in_shader_row(row).object_name + "): " +
                  (text.empty() ? std::string("not created\n") : text);
  }
  EXPECT_TRUE(failures.empty()) << failures;
}

// The set's own creation: nothing fails on the driver, and a program the
// driver does not link is reported with the driver's message.
TEST_F(GlShaderRows, SetCreationReportsProgramsTheDriverDoesNotLink) {
  built_in_shader_set().create();
  // The streamed message is evaluated only when the expectation fails, that is when the list has
  // an entry, so front() is not called on an empty list.
  EXPECT_TRUE(built_in_shader_failures().empty())
      << built_in_shader_failures().front().row + 1 << ": " << built_in_shader_failures().front().message;
  // The first set's objects are destroyed before the second creation, which would otherwise run
  // over live ones.
  for (int row = 0; row < kBuiltInShaderRows; ++row) shader_object_destroy(built_in_shader_object(row));

  // From here links are made to fail, which shows the reporting path without a broken shader in
  // the catalogue: one entry per row is expected, in row order, each at stage "link".
  gfx::gl_backend_fail_links_for_test(backend_.get(), true);
  built_in_shader_set().create();
  const auto& failures = built_in_shader_failures();
  // A fatal check, because the loop below indexes failures by row and would run past the end of a
  // shorter list.
  ASSERT_EQ(failures.size(), size_t(kBuiltInShaderRows));
  for (int row = 0; row < kBuiltInShaderRows; ++row) {
    EXPECT_EQ(failures[row].row, row);
    EXPECT_EQ(failures[row].stage, "link");
    EXPECT_NE(failures[row].message.find("refused for the test"), std::string::npos) << failures[row].message;
  }
  for (int row = 0; row < kBuiltInShaderRows; ++row) shader_object_destroy(built_in_shader_object(row));
}

// --- Drawing every row into a float target --------------------------------------------

constexpr int kW = 16, kH = 8;  // steps of 1/16 and 1/8 land on texel centres exactly

// Texture patterns: 0-7 the eight input images, then a flat image whose red
// and green are one-texel steps, a ramp that changes only along u, and black.
constexpr int kPatterns = 11;
constexpr int kFlatStep = 8, kRampU = 9, kBlack = 10;
using Stages = std::array<int8_t, 8>;
// Stage i reads pattern i, and the eight patterns differ, so a program that samples the wrong
// stage gives wrong colours.
constexpr Stages kImages = {0, 1, 2, 3, 4, 5, 6, 7};

// Texel (x, y) of a pattern, wrapped as the default sampler addresses it.
V4 texel(int pattern, int x, int y) {
  // The remainder of a negative number is negative in C++, hence the addition and second
  // remainder: x = -1 gives -1, then 15, the last column, as a wrapping sampler would.
  x = ((x % kW) + kW) % kW;
  y = ((y % kH) + kH) % kH;
  int r, g, b, a;
  switch (pattern) {
    // Red 16/255 is about 0.0627 against a texel width of 1/16 = 0.0625, and green 32/255 about
    // 0.1255 against 1/8, so used as offsets they move a read by almost exactly one texel.
    case kFlatStep: r = 16, g = 32, b = 128, a = 255; break;
    // No masking is needed: at the last column, x = 15, the values are 240, 75, 180 and 240, all
    // within a byte.
    case kRampU: r = x * 16, g = 255 - x * 12, b = 60 + x * 8, a = 30 + x * 14; break;
    case kBlack: r = g = b = 0, a = 255; break;
    default:
      // The mask wraps each sum into a byte, and the pattern number shifts every channel. Pattern
      // 1 at (1, 0) gives red 66, green 95, blue 155 and alpha 111.
      r = (x * 16 + y * 3 + pattern * 50) & 255, g = (y * 31 + x * 5 + pattern * 90) & 255;
      b = (x * 7 + y * 19 + pattern * 20 + 128) & 255, a = (x * x + y * 13 + pattern * 70 + 40) & 255;
  }
  // Dividing by 255 is undone exactly when SetUp multiplies by 255 and rounds, so the uploaded
  // bytes and the reference agree.
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// The vertex every case starts from, at corner (u, v) of the target, each of
// u and v 0 or 1; position x and y span clip space, texture coordinate 0
// maps pixel centres onto texel centres.
VertexIn base_vertex(float u, float v) {
  VertexIn in;
  // The fourth position component runs from -0.1 at corner (1, 0) to 0.7 at (0, 1), so it cannot
  // serve as clip w everywhere. Cases that need another value replace it in their fill. The other
  // attributes also vary over the quad, so mixed-up inputs or interpolation show.
  in.p = {2 * u - 1, 1 - 2 * v, 0.3f + 0.3f * u + 0.2f * v, 0.4f - 0.5f * u + 0.3f * v};
  in.n = {0.3f + 0.2f * u, -0.4f + 0.3f * v, -0.7f, 0.15f + 0.1f * u};
  in.c = {0.8f - 0.4f * u, 0.3f + 0.5f * v, 0.6f + 0.2f * u - 0.3f * v, 0.9f - 0.3f * u - 0.2f * v};
  in.t0 = {u, v, 0.7f - 0.2f * v, 0.35f + 0.3f * u};
  in.t1 = {0.4f + 0.2f * u, 0.6f - 0.3f * v, 0.25f + 0.5f * u, 0.8f - 0.4f * v};
  in.t2 = {0.25f + 0.5f * v, 0.75f - 0.5f * u, 0.6f, 0.4f + 0.2f * u};
  return in;
}

void base_registers(Regs& vc, Regs& pc) {
  // Only the diagonal is written, so this is an identity matrix as long as Regs starts out at
  // zero. The same holds for registers 13 to 16 below.
  for (int i = 0; i < 4; ++i) vc.c[i][i] = 1;  // worldViewProjection
  vc.c[4] = {0.3f, -0.2f, -3.0f, 0.7f};        // viewPosition
  // Unit length to four digits: it is (0.2, 0.1, 1) divided by about 1.0247.
  vc.c[5] = {0.1952f, 0.0976f, 0.9759f, 0};    // viewDirection
  vc.c[6] = {0.1f, 0.8f, 0.2f, 0.6f};          // gridFadeParameters
  vc.c[7] = {0.3f, 0.8f, 0.5f, 0.25f};
  vc.c[8] = {0.2f, -0.1f, 0.05f, 0.7f};
  vc.c[9] = {0.1f, 0.3f, -0.2f, 0.6f};
  vc.c[10] = {1.5f, 2.0f, -2.0f, 2.0f};  // lightPosition0
  vc.c[11] = {-1.0f, 1.5f, -1.5f, 0.6f};
  vc.c[12] = {0.9f, 0.6f, 0.3f, 1.5f};  // lightColour
  for (int i = 0; i < 4; ++i) vc.c[13 + i][i] = 1;  // transformMatrix
  vc.c[17] = {0.2f, 0.3f, 0.4f, 0.5f};              // backLightColour
  // The size of one texel of the 16 by 8 patterns in u and v.
  vc.c[22] = {1.0f / 16, 1.0f / 8, 0, 0};           // animatedModelParams
  pc.c[0] = {0.8f, 0.5f, 0, 0};
  pc.c[1] = {0.9f, 0.4f, 0, 0};
  pc.c[2] = {1.3f, 0, 0, 0};
  pc.c[3] = {1.5f, 0.2f, 0.6f, 0};
  pc.c[4] = {0.5f, 2.0f, 0.25f, 0.75f};
  pc.c[5] = {0.3f, 0.6f, 0.4f, 0.2f};
  pc.c[6] = {0.5f, 0.4f, 0.3f, 0.2f};
  pc.c[7] = {0.2f, 0.1f, 0.3f, 0.4f};
  pc.c[8] = {0.1f, 0.2f, 0.35f, 0.25f};
  pc.c[9] = {0.3f, 0.15f, 0.2f, 0.45f};
  pc.c[10] = {2.0f, 0.3f, 0.5f, 0.4f};
  pc.c[11] = {0.5f, 1.5f, 0.6f, 0.3f};  // clipPlanes
  pc.c[12] = {0.05f, 0.3f, 0.9f, 0};
  pc.c[13] = {0.7f, 0.5f, 0.3f, 0};
  pc.c[14] = {0.25f, 0.5f, 0.75f, 1.0f};  // velocity
}

// A slightly turned and moved transformMatrix.
void tilted(Regs& vc) {
  // Each register is one row of the matrix, with the translation in its fourth component: 0.03,
  // -0.02 and 0.05. The last row leaves w alone.
  vc.c[13] = {0.95f, 0.1f, 0, 0.03f};
  vc.c[14] = {-0.1f, 0.95f, 0, -0.02f};
  vc.c[15] = {0, 0.05f, 1, 0.05f};
  vc.c[16] = {0, 0, 0, 1};
}
// Clip x and y are scale times x and y, w the scale: depth runs to `scale`.
void deep(Regs& vc, float scale) {
  // Scaling w along with x and y cancels in the perspective divide, so the outline stays put while
  // z may be as large as the scale. With scale 100 and w = 1, z = 60 becomes depth 0.6, where the
  // identity matrix would put it outside the range that reference_picture checks.
  vc.c[0] = {scale, 0, 0, 0};
  vc.c[1] = {0, scale, 0, 0};
  vc.c[2] = {0, 0, 1, 0};
  vc.c[3] = {0, 0, 0, scale};
}
// Geometry 30 to 50 units from the eye, for the programs that pull points
// 10 units towards it: the pull moves them sideways too.
void far_eye(Regs& vc, Regs&) {
  deep(vc, 100);
  tilted(vc);
  // The eye at z = 10 and far_geometry's z of 40 to 60 give the distance of 30 to 50.
  vc.c[4] = {0.5f, -0.3f, 10.0f, 0};
}
void far_geometry(float u, float, VertexIn* in) { in->p.z = 40 + 20 * u; }
void clip_w_one(float, float, VertexIn* in) { in->p.w = 1; }
void tilted_regs(Regs& vc, Regs&) { tilted(vc); }
void distance_fade_depths(Regs& vc, Regs&) { deep(vc, 1000); }
// 420 to 780: across the fade from 512 to 692.
void distance_fade_geometry(float u, float, VertexIn* in) { in->p.z = 420 + 360 * u; }

const V4 kElementColour = {0.5f, 0.25f, 1.0f, 0.75f};

void blur_weights(Regs& pc, float du, float dv) {
  // Register 4 holds the step between taps, one texel along a single axis in both callers. The
  // eight weights all differ, so exchanged taps change the result.
  pc.c[4] = {du, dv, 0, 0};
  pc.c[5] = {0.30f, 0.20f, 0.10f, 0.05f};
  pc.c[6] = {0.04f, 0.03f, 0.02f, 0.01f};
}
void neighbours(Regs&, Regs& pc) { pc.c[4] = {1.0f / kW, 1.0f / kH, 0, 0}; }
// A sprite quad given in clip space, its texture coordinate 1 (zw) spanning
// the sprite's rectangle (0.2, 0.1)-(0.8, 0.9).
void sprite_quad(float u, float v, VertexIn* in) {
  // Base w is negative at one corner, so a quad meant as clip space needs it set to 1. Only zw of
  // texture coordinate 1 is replaced; xy keep their base values.
  in->p.w = 1;
  in->t1 = {in->t1.x, in->t1.y, u, v};
  in->t2 = {0.2f, 0.1f, 0.8f, 0.9f};
}
void ribbon_fade(Regs& vc, Regs& pc) {
  vc.c[6] = {0.1f, 0.8f, 0.25f, 0.3f};
  pc.c[4] = {1.5f, 0.8f, 0, 0};  // gridSurfaceParameters
}
void billboard_ramp(Regs& vc, Regs& pc) {
  vc.c[6] = {0.3f, 0.5f, 0.5f, 1.0f};
  pc.c[4] = {0.8f, 1.5f, 1.2f, 0.7f};
}
// Two entries of the 46-object tables: the one the instance number names
// and, after it, one that a rounded number would pick.
void instance_tables(Regs& vc, int entry) {
  // Entry n has its matrix in the four registers from 16 + 4n and its colour in 200 + n. The
  // tables adjoin, since 16 + 4 * 46 = 200. For entry 2 this writes 24 to 27 and 202, and for the
  // neighbour, entry 3, registers 31 and 203.
  const int m = 16 + 4 * entry;
  vc.c[m] = {0.95f, 0.1f, 0, 0};
  vc.c[m + 1] = {-0.1f, 0.95f, 0, 0};
  vc.c[m + 2] = {0, 0.05f, 1, 0};
  // Here the translation is in the fourth register, not in the fourth component of each row as in
  // tilted().
  vc.c[m + 3] = {0.03f, -0.02f, 0.05f, 1.3f};
  vc.c[200 + entry] = {0.9f, 0.8f, 0.6f, 0.7f};
  // The neighbour gets visible values of its own, so choosing it gives a wrong picture instead of
  // an empty one.
  vc.c[m + 7] = {0.5f, 0.5f, 0.5f, 0.2f};
  vc.c[201 + entry] = {0.1f, 0.1f, 0.1f, 0.1f};
}

// One draw of one catalogue row. A null setup keeps the base registers and a null fill the base
// vertices; otherwise setup runs once after base_registers and fill once for each corner.
struct RowCase {
  int row;  // catalogue row, 1-based
  const char* what;
  void (*setup)(Regs& vc, Regs& pc) = nullptr;
  void (*fill)(float u, float v, VertexIn* in) = nullptr;
  // A shorter list sets the remaining stages to 0: {0, kFlatStep} puts pattern 0 on stages 2 to 7,
  // not the images the default would give.
  Stages stages = kImages;  // texture pattern per sampler stage
  // When set, the second target is bound, read back and compared as well; otherwise stage 1 of the
  // targets stays empty.
  bool two_targets = false;
};

// Every catalogue row needs at least one entry, which the drawing test checks at its end. Rows 2,
// 45 and 50 have two, for separate paths through the same program.
const RowCase kRows[] = {
    {.row = 1, .what = "velocity"},
    {.row = 2, .what = "motion blur: fifteen reads one texel step apart",
     .setup = [](Regs&, Regs& pc) { pc.c[4].x = 0; }, .stages = {0, kFlatStep}},
    {.row = 2, .what = "motion blur showing its offsets", .setup = [](Regs&, Regs& pc) { pc.c[4].x = 1; }},
    {.row = 3, .what = "colour fade by the fourth position component"},
    {.row = 4, .what = "colour fade with the sixth power of alpha"},
    {.row = 5, .what = "shape glow pulled towards the eye", .setup = far_eye, .fill = far_geometry},
    {.row = 6, .what = "textured shape pushed along its normal", .setup = far_eye, .fill = far_geometry},
    {.row = 7, .what = "background glow displaced along two axes", .setup = far_eye, .fill = far_geometry},
    {.row = 8, .what = "textured background", .setup = far_eye, .fill = far_geometry},
    {.row = 9, .what = "grid line: rim, brightness and depth fade",
     .setup = [](Regs& vc, Regs&) { vc.c[6] = {0.1f, 0.8f, 0.4f, 0.3f}; }},
    {.row = 10, .what = "lit grid surface",
     .setup =
         [](Regs& vc, Regs& pc) {
           // The eye and both lights change sides along z: -3 becomes 3, -2 becomes 2 and -1.5
           // becomes 1.5.
           vc.c[4] = {0.3f, -0.2f, 3.0f, 0};
           vc.c[10] = {1.5f, 2.0f, 2.0f, 2.0f};
           vc.c[11] = {-1.0f, 1.5f, 1.5f, 0.6f};
           pc.c[4] = {0.9f, 0.5f, 2.0f, 0.6f};
           pc.c[5] = {0.2f, 0.1f, 3.0f, 2.0f};
           pc.c[6] = {0.5f, 0.7f, 0.9f, 0};
         }},
    {.row = 11, .what = "point sprite spanned by screenLeft and screenUp",
     .setup =
         [](Regs& vc, Regs&) {
           vc.c[6] = {0.1f, 0.8f, 0.3f, 0.5f};
           vc.c[7] = {1.5f, 0.8f, 2.5f, 0.3f};
           vc.c[8] = {1, 0, 0, 0};
           vc.c[9] = {0, -1, 0, 0};
         },
     .fill =
         [](float u, float v, VertexIn* in) {
           // All four corners share one point, so the quad gets its extent only from the axes in
           // registers 8 and 9, with texture coordinate 0 telling the corners apart.
           in->p = {0, 0, 0.5f, 1};
           in->t0 = {u, v, 0.5f, 0.4f};
         }},
    {.row = 12, .what = "rim-lit solid, glow capped",
     .setup =
         [](Regs& vc, Regs&) {
           tilted(vc);
           vc.c[6] = {0.8f, 0.35f, 0, 0};
           vc.c[12].w = 0.5f;
         }},
    {.row = 13, .what = "glow with mapped coordinates", .setup = tilted_regs, .fill = clip_w_one},
    {.row = 14, .what = "final composition"},
    {.row = 15, .what = "blur along u",
     .setup = [](Regs&, Regs& pc) { blur_weights(pc, 1.0f / kW, 0); }},
    {.row = 16, .what = "blur along v",
     .setup =
         [](Regs&, Regs& pc) {
           // blur_weights has to come first, since it also fills registers 5 and 6; the lines
           // after it give this direction weights of its own.
           blur_weights(pc, 0, 1.0f / kH);
           pc.c[5] = {0.25f, 0.15f, 0.12f, 0.08f};
           pc.c[6] = {0.06f, 0.05f, 0.03f, 0.02f};
         }},
    {.row = 17, .what = "distance fade, brightened", .setup = distance_fade_depths, .fill = distance_fade_geometry},
    {.row = 18, .what = "screen copy"},
    {.row = 19, .what = "animated distortion, facing both ways", .setup = tilted_regs,
     .fill = [](float u, float, VertexIn* in) { in->n.z = -0.7f + 1.4f * u; }},
    {.row = 20, .what = "alpha mask read with u and v exchanged",
     .fill =
         [](float u, float v, VertexIn* in) {
           in->p.w = 1;
           // Pixel (3, 2) has u = 3.5/16 and v = 2.5/8. Exchanged, it reads u = 0.15625, which is
           // 2.5 of 16 texels, and v = 0.4375, which is 3.5 of 8.
           in->t0 = {2 * u, 0.5f * v, 0, 0};  // the exchanged read lands on texel centres
         }},
    {.row = 21, .what = "texel at the origin and depth to a second target",
     .setup = [](Regs& vc, Regs&) { deep(vc, 2); }, .two_targets = true},
    {.row = 22, .what = "sprite modulated",
     .fill =
         [](float u, float v, VertexIn* in) {
           in->p.w = 1;
           in->t1 = {u, v, 0, 0};
         }},
    {.row = 23, .what = "sprite tinted", .fill = sprite_quad},
    {.row = 24, .what = "shock ring",
     .setup = [](Regs&, Regs& pc) { pc.c[4] = {2.0f, 0.9f, 0.1f, 0}; },
     .fill =
         [](float u, float v, VertexIn* in) {
           // The shared sprite setup runs first; the assignments below then replace only texture
           // coordinate 0 and the colour.
           sprite_quad(u, v, in);
           in->t0 = {500, 0, 0.5f, 0.8f};
           in->c = {0.8f, 12.0f, 0.75f, 0.5f};
         }},
    {.row = 25, .what = "twirl inside a radius",
     .fill =
         [](float u, float v, VertexIn* in) {
           sprite_quad(u, v, in);
           in->t0 = {500, 0, 0, 0.7f};
           in->c = {0, 0.4f, 0, 0.3f};
         }},
    {.row = 26, .what = "solid grey"},
    {.row = 27, .what = "grid fade colour",
     .setup = [](Regs& vc, Regs&) { vc.c[6] = {0.4f, 0.3f, 0, 0}; }, .fill = clip_w_one},
    {.row = 28, .what = "distance glow",
     .fill = [](float u, float, VertexIn* in) { in->p.w = 0.6f + 0.3f * u; }},
    {.row = 29, .what = "ribbon", .setup = ribbon_fade,
     .fill = [](float u, float, VertexIn* in) { in->p.w = 0.05f + 0.1f * u; }},
    {.row = 30, .what = "trail fade", .setup = [](Regs&, Regs& pc) { pc.c[4] = {1.5f, 0.8f, 0, 0}; }},
    {.row = 31, .what = "distance glow on transformed geometry",
     .setup =
         [](Regs& vc, Regs&) {
           tilted(vc);
           vc.c[10] = {0.9f, 0.6f, 1.5f, 0};
           vc.c[11] = {0.9f, 0.8f, 0.7f, 0.6f};
         },
     .fill = [](float, float v, VertexIn* in) { in->t0.z = -0.7f + 0.2f * v; }},
    {.row = 32, .what = "distance fade", .setup = distance_fade_depths, .fill = distance_fade_geometry},
    {.row = 33, .what = "distance fade with the power of alpha", .setup = distance_fade_depths,
     .fill = distance_fade_geometry},
    {.row = 34, .what = "UI image", .fill = [](float, float, VertexIn* in) { in->t1 = kElementColour; }},
    {.row = 35, .what = "UI image faded by depth", .setup = [](Regs&, Regs& pc) { pc.c[4] = {0.4f, 2.0f, 0, 0}; }},
    {.row = 36, .what = "UI image with two colours"},
    {.row = 37, .what = "post copy"},
    {.row = 38, .what = "sum of two images"},
    {.row = 39, .what = "two-layer sky",
     .setup =
         [](Regs& vc, Regs&) {
           vc.c[4] = {0, 0, 0.1f, 0};
           vc.c[7] = {0.9f, 0.8f, 1.1f, 0};
           vc.c[8] = {1.0f, 1.2f, 1.4f, 0.5f};
           vc.c[9] = {0.6f, 0.7f, 0.8f, 0.5f};
         }},
    {.row = 40, .what = "background layer raised to a power",
     .setup =
         [](Regs& vc, Regs&) {
           tilted(vc);
           vc.c[7] = {0.9f, 0.8f, 1.1f, 0};
           vc.c[8] = {0, 1.2f, 1.4f, 0};
         }},
    {.row = 41, .what = "menu image", .setup = tilted_regs},
    {.row = 42, .what = "two scrolled layers",
     .setup =
         [](Regs&, Regs& pc) {
           pc.c[4] = {2.0f, 0.25f, 0.6f, 0.125f};
           pc.c[5] = {0.5f, 0, 0, 0};
         }},
    {.row = 43, .what = "textured geometry moved along the view",
     .setup =
         [](Regs& vc, Regs&) {
           tilted(vc);
           vc.c[6].x = 0.2f;
           vc.c[12].w = 0.8f;
         }},
    {.row = 44, .what = "render object around a placed point", .setup = tilted_regs,
     .fill = [](float, float, VertexIn* in) { in->n = {0.1f, -0.05f, 0.05f, 0}; }},
    {.row = 45, .what = "mean log luminance", .setup = neighbours},
    {.row = 45, .what = "mean log luminance of black", .setup = neighbours, .stages = {kBlack}},
    {.row = 46, .what = "exponential of the mean, clamped",
     .setup =
         [](Regs& vc, Regs& pc) {
           neighbours(vc, pc);
           pc.c[5] = {1.5f, 2.2f, 0, 0};
         }},
    {.row = 47, .what = "luminance adaptation", .setup = [](Regs&, Regs& pc) { pc.c[4].x = 0.7f; }},
    {.row = 48, .what = "bright pass, negative values kept"},
    {.row = 49, .what = "weighted sum of eight images",
     .setup =
         [](Regs&, Regs& pc) {
           // The eight weights add up to 1, so the sum of images within 0 to 1 stays within that
           // range.
           pc.c[4] = {0.1f, 0.2f, 0.05f, 0.15f};
           pc.c[5] = {0.12f, 0.08f, 0.2f, 0.1f};
         }},
    {.row = 50, .what = "tone map, desaturation and curve",
     .setup =
         [](Regs&, Regs& pc) {
           pc.c[4] = {0.18f, 0, 0, 0};
           pc.c[5] = {1, 1, 0.5f, 0.25f};
         }},
    {.row = 50, .what = "tone map, only the two extra images",
     .setup =
         [](Regs&, Regs& pc) {
           pc.c[4] = {0.18f, 0, 0, 0};
           pc.c[5] = {0.0005f, 0, 0.75f, 0.5f};
         }},
    {.row = 51, .what = "eight-tap kernel",
     .setup =
         [](Regs&, Regs& pc) {
           // The offsets are whole texels, sixteenths in registers 4 and 5 and eighths in 7 and 8,
           // so each shifted read stays on a texel centre and away from the near ties that
           // ReferencePixel rejects. The eight weights in 9 and 10 add up to 1.
           pc.c[4] = {1.0f / 16, -2.0f / 16, 3.0f / 16, 0};
           pc.c[5] = {-1.0f / 16, 5.0f / 16, 0, 2.0f / 16};
           pc.c[7] = {0, 1.0f / 8, -1.0f / 8, 2.0f / 8};
           pc.c[8] = {3.0f / 8, 0, -2.0f / 8, 1.0f / 8};
           pc.c[9] = {0.2f, 0.1f, 0.15f, 0.05f};
           pc.c[10] = {0.1f, 0.12f, 0.08f, 0.2f};
         }},
    {.row = 52, .what = "vignette",
     .setup =
         [](Regs&, Regs& pc) {
           pc.c[4] = {0.2f, -0.1f, 0.3f, 0.1f};
           pc.c[5] = {0.5f, 0.45f, 0, 0};
           pc.c[6] = {0.2f, 0.9f, 1.6f, 0.9f};
         }},
    {.row = 53, .what = "vignette of two images",
     .setup =
         [](Regs&, Regs& pc) {
           pc.c[4] = {0.2f, -0.1f, 0.3f, 0.1f};
           pc.c[5] = {0.5f, 0.45f, 0, 0};
           pc.c[6] = {0.2f, 0.9f, 1.6f, 0.9f};
         }},
    {.row = 54, .what = "depth of field, near and far ramps",
     .setup =
         [](Regs&, Regs& pc) {
           // Thresholds between two texel values, so no pixel ties.
           pc.c[4] = {0.2f, 0.5f + 0.5f / 255, 0.62f + 0.5f / 255, 0.9f};
           pc.c[5] = {0.7f, 0, 0, 0};
         }},
    {.row = 55, .what = "ripple", .setup = [](Regs&, Regs& pc) { pc.c[4] = {0.45f, 0.55f, 0.3f, 0}; }},
    {.row = 56, .what = "textured billboard", .fill = [](float, float, VertexIn* in) { in->p.w = 0.2f; }},
    {.row = 57, .what = "additive ribbon",
     .fill = [](float u, float, VertexIn* in) { in->p.w = 0.05f + 0.1f * u; }},
    {.row = 58, .what = "billboard sized by a depth ramp", .setup = billboard_ramp,
     .fill = [](float, float, VertexIn* in) { in->n.w = 0.1f; }},
    {.row = 59, .what = "ribbon widened by a depth ramp", .setup = billboard_ramp,
     .fill =
         [](float, float, VertexIn* in) {
           in->p.w = 0.1f;
           in->n.w = 0.5f;
         }},
    {.row = 60, .what = "lit surface with its band",
     .setup =
         [](Regs& vc, Regs& pc) {
           tilted(vc);
           pc.c[4] = {0.2f, 0.5f, 3.0f, 0.4f};
           pc.c[5] = {0.5f, 0.8f, 3.0f, 0.3f};
           pc.c[6] = {0.3f, 0.2f, 0.1f, 0};
           pc.c[7] = {0.2f, 0.1f, 1.0f, -1.0f};
           pc.c[8] = {0.15f, 0.2f, 1.5f, 0.5f};
           pc.c[9] = {0.1f, 0.05f, 2.0f, 1.5f};
           pc.c[10] = {2.0f, 0.3f, 0.4f, 0.25f};
           pc.c[11] = {0.6f, 1.5f, 0.6f, 0.3f};
         },
     // The band coordinate crosses the whole band and both of its limits.
     .fill = [](float, float v, VertexIn* in) { in->t0.y = -800 + 1500 * v; }},
    {.row = 61, .what = "blended texture under a key light, with its band",
     .setup =
         [](Regs& vc, Regs& pc) {
           tilted(vc);
           vc.c[6] = {0, 0, 0.4f, 0.3f};
           pc.c[4] = {3.0f, 0.8f, 0, 0};  // the key light off to the side: a broad rim
           pc.c[5] = {0.6f, 0.7f, 0.8f, 0.9f};
           pc.c[6] = {1.0f, 0.9f, 3.0f, 0};
           pc.c[11] = {0.5f, 100.0f, 0.4f, 0};
         },
     // The band coordinate reaches its cap of 9 at the top and beyond 10 at the bottom.
     .fill = [](float, float v, VertexIn* in) { in->t0.y = -1000 + 2400 * v; }},
    {.row = 62, .what = "menu colour", .setup = [](Regs& vc, Regs& pc) {
       tilted(vc);
       pc.c[4].x = 1.7f;
     }},
    {.row = 63, .what = "menu colour glow", .setup = tilted_regs},
    {.row = 64, .what = "two images and an animated ramp",
     .setup = [](Regs&, Regs& pc) { pc.c[4] = {0.3f, 0.6f, 1.4f, 0}; }, .stages = {0, 1, kRampU}},
    {.row = 65, .what = "menu texture", .setup = tilted_regs},
    {.row = 66, .what = "flat light colour", .setup = tilted_regs},
    {.row = 67, .what = "instanced distance glow, instance 2.9",
     .setup =
         [](Regs& vc, Regs&) {
           // The vertices carry instance number 2.9: truncated it picks entry 2, rounded it would
           // pick the differently filled entry 3.
           instance_tables(vc, 2);
           vc.c[6] = {0.5f, 1.5f, 0.6f, 1.2f};
         },
     .fill = [](float, float, VertexIn* in) { in->t0.w = 2.9f; }},
    {.row = 68, .what = "instanced ribbon, instance 1.7",
     .setup =
         [](Regs& vc, Regs& pc) {
           // The number is 1.7, so entry 1 is the right one and entry 2 the one a rounded number
           // would pick. This row takes it from the normal's fourth component, row 67 from that of
           // texture coordinate 0.
           instance_tables(vc, 1);
           vc.c[6] = {0.5f, 0.9f, 0.3f, 0.4f};
           pc.c[4] = {1.5f, 0.8f, 0, 0};
         },
     .fill =
         [](float u, float, VertexIn* in) {
           in->n.w = 1.7f;
           in->p.w = 0.05f + 0.05f * u;
         }},
    {.row = 69, .what = "model view edge profile",
     .setup = [](Regs&, Regs& pc) { pc.c[4] = {0.5f, 1.2f, 0, 0}; },
     .fill = [](float u, float, VertexIn* in) { in->p.w = 2 * u - 1; }},
    {.row = 70, .what = "model view face lit and rimmed", .setup = [](Regs& vc, Regs&) {
       tilted(vc);
       vc.c[6] = {0, 0, 0.35f, 0.65f};
       vc.c[10] = {0, 0.25f, 2.0f, 0};
       vc.c[11] = {0.9f, 1.0f, 0.8f, 0.85f};
     }},
    {.row = 71, .what = "strip faded across by its second texture coordinate",
     .fill = [](float u, float, VertexIn* in) { in->t1 = {u, 0.5f, u, 0.5f}; }},
    {.row = 72, .what = "path ribbon window, scroll, opacity and glow",
     .setup = [](Regs&, Regs& pc) {
       pc.c[4] = {0.3f, 0.6f, 0.8f, 0.25f};
       pc.c[5] = {1.5f, 0, 0, 0};
     }},
    {.row = 73, .what = "strip shifted texture", .setup = [](Regs&, Regs& pc) { pc.c[4] = {0.2f, -0.1f, 0, 0}; }},
    {.row = 74, .what = "plate colour", .setup = tilted_regs},
    {.row = 75, .what = "tier marks lit and dim over the ramp",
     .setup = [](Regs&, Regs& pc) { pc.c[4] = {0.7f, 0.35f, 1.0f, 0}; }, .stages = {0, 1, kRampU}},
    {.row = 76, .what = "drum lit by two points, faded near the track and pulsing", .setup = tilted_regs},
    {.row = 77, .what = "drum texture scrolled, tinted and faded by distance",
     .setup =
         [](Regs& vc, Regs& pc) {
           tilted(vc);
           vc.c[6] = {0, 0, 0.2f, 1.5f};
           pc.c[6] = {0.1f, 0.05f, 0.8f, 0};
         }},
    {.row = 78, .what = "overlay line faded across and by the entrance",
     .setup =
         [](Regs& vc, Regs& pc) {
           tilted(vc);
           pc.c[4] = {0.7f, 0, 0, 0};
         },
     .fill = [](float u, float, VertexIn* in) { in->p.w = 2 * u - 1; }},
    {.row = 79, .what = "menu quad", .setup = tilted_regs},
};

// A vertex as its program reads it through the row's declaration.
V4 fetched(const V4& value, uint32_t floats) {
  // Components the declaration does not supply take GL's defaults of 0, 0, 0, 1. A position stored
  // as three floats therefore reaches the program with w = 1, whatever w the test's vertex had.
  V4 out = {0, 0, 0, 1};
  for (uint32_t i = 0; i < floats && i < 4; ++i) out[int(i)] = value[int(i)];
  return out;
}
// Attribute locations: position, normal, colour 0-1, texture coordinates 0-2.
int location(uint8_t usage, uint8_t index) {
  // Must agree with the input locations in the GLSL sources. Position falls under the default, as
  // does any usage not listed.
  switch (usage) {
    case gfx::kUsageNormal: return 1;
    case gfx::kUsageColour: return 2 + index;
    case gfx::kUsageTexcoord: return 4 + index;
    default: return 0;
  }
}
// Maps a location to its field inside the given vertex, so the pointer lives only as long as that
// vertex. Location 3, the second colour, has no field and gives null, which callers must handle.
V4* slot(VertexIn& in, int loc) {
  switch (loc) {
    case 0: return &in.p;
    case 1: return &in.n;
    case 2: return &in.c;
    case 4: return &in.t0;
    case 5: return &in.t1;
    case 6: return &in.t2;
    default: return nullptr;
  }
}

// The reference's texture reads and branches for one pixel.
class ReferencePixel final : public PixelContext {
 public:
  // Keeps a reference to the stages, so the RowCase must outlive this object. One object serves
  // one pixel: once undecided is set, nothing resets it.
  explicit ReferencePixel(const Stages& stages) : stages_(stages) {}
  bool undecided = false;

  V4 tex(int stage, float u, float v) override {
    const int pattern = stages_[size_t(stage)];
    // Nearest sampling: the coordinate is scaled to texels and rounded down, and texel() does the
    // wrapping.
    const float fx = u * kW, fy = v * kH;
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    const V4 t = texel(pattern, x, y);
    // Next to a texel boundary the driver may take either texel.
    auto near_edge = [](float f) { return f != 0.0f && std::fabs(f - std::round(f)) < 2e-3f; };
    auto differs = [](V4 a, V4 b) { return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w; };
    // The other candidate is the texel across the nearest boundary: 4.999 reads texel 4 with 5 as
    // its rival, 5.001 reads 5 with 4 as its rival. A coordinate of exactly 0 is exempt, so a read
    // at the origin still counts.
    if (near_edge(fx)) {
      const int other = int(std::round(fx)) == x ? x - 1 : x + 1;
      // A tie matters only if the two texels differ. On a flat image, or across v on the ramp,
      // either choice gives the same value and the pixel stays usable.
      if (differs(t, texel(pattern, other, y))) undecided = true;
    }
    if (near_edge(fy)) {
      const int other = int(std::round(fy)) == y ? y - 1 : y + 1;
      if (differs(t, texel(pattern, x, other))) undecided = true;
    }
    return t;
  }
  bool greater(float a, float b) override {
    // The margin grows with the operands: 0.5 against 0.50005 differ by 0.00005, below the margin
    // of about 0.0002, so the driver might branch either way. Exactly equal values are not a tie
    // and compare as not greater.
    if (a != b && std::fabs(a - b) < 1e-4f * (1 + std::fabs(a) + std::fabs(b))) undecided = true;
    return a > b;
  }

 private:
  const Stages& stages_;
};

// The reference picture of a case: per pixel its colour on each target, or
// undecided where the pixel centre is on a triangle edge or a read or branch
// is a near tie.
struct Reference {
  // Both are indexed by y * kW + x with row 0 at the top, the order in which the read-back pixels
  // are compared.
  std::vector<V4> colour[2];
  std::vector<bool> decided;
};

// A small software rasteriser: runs the vertex model on the four corners, finds the triangle over
// each pixel centre, interpolates the varyings and runs the pixel model. It expects corners that
// have already been through fetch().
Reference reference_picture(const RowCase& c, const Regs& vc, const Regs& pc, const VertexIn corners[4]) {
  const int row = c.row - 1;
  const auto vertex = shader_models::vertex_model(built_in_shader_pairs[row].vertex_source);
  const auto pixel = shader_models::pixel_model(built_in_shader_pairs[row].pixel_source);
  Reference ref;
  ref.colour[0].assign(size_t(kW) * kH, V4{});
  ref.colour[1].assign(size_t(kW) * kH, V4{});
  ref.decided.assign(size_t(kW) * kH, false);
  // With no model for the row every pixel stays undecided, so the caller compares nothing and its
  // minimum count fails too.
  if (vertex == nullptr || pixel == nullptr) {
    ADD_FAILURE() << "no reference for row " << c.row;
    return ref;
  }
  Varyings out[4];
  float sx[4], sy[4];
  for (int k = 0; k < 4; ++k) {
    vertex(corners[k], vc, &out[k]);
    const V4 clip = out[k].clip;
    // This rasteriser does not clip. A corner behind the eye or outside 0 <= z <= w would be cut
    // by the driver but not here, and the pictures would differ for no fault of the shader.
    EXPECT_GT(clip.w, 0.0f) << "corner " << k;
    EXPECT_TRUE(clip.z >= 0 && clip.z <= clip.w) << "corner " << k << " outside the depth range: " << clip.z;
    // Maps clip space to pixels with y turned over: x from -1 to 1 becomes 0 to 16, and y = 1
    // becomes row 0.
    sx[k] = (clip.x / clip.w + 1) * 0.5f * kW;
    sy[k] = (1 - clip.y / clip.w) * 0.5f * kH;
  }
  // The quad's two triangles, as the shared quad index buffer draws them.
  const int triangles[2][3] = {{0, 1, 3}, {1, 2, 3}};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const size_t at = size_t(y) * kW + x;
      bool covered = false, edge = false;
      // Corners outside the covering triangle keep weight 0, so the sums over all four corners
      // below work for either triangle.
      float weight[4] = {};
      for (const auto& t : triangles) {
        const int a = t[0], b = t[1], d = t[2];
        // Twice the signed area. The weights are divided by the same sign, so they come out
        // positive inside the triangle for either winding; a degenerate triangle is skipped before
        // the division.
        const float area = (sx[b] - sx[a]) * (sy[d] - sy[a]) - (sx[d] - sx[a]) * (sy[b] - sy[a]);
        if (std::fabs(area) < 1e-6f) continue;
        const float wb = ((px - sx[a]) * (sy[d] - sy[a]) - (sx[d] - sx[a]) * (py - sy[a])) / area;
        const float wd = ((sx[b] - sx[a]) * (py - sy[a]) - (px - sx[a]) * (sy[b] - sy[a])) / area;
        const float wa = 1 - wb - wd;
        const float lowest = std::fmin(wa, std::fmin(wb, wd));
        // Close to an edge, the shared diagonal included, rounding decides which triangle covers
        // the pixel, so it is left out. A flat quad filling the target loses nothing: its centres
        // come no closer than 0.5/16, about 0.031.
        if (std::fabs(lowest) < 0.02f) edge = true;
        if (lowest > 0 && !covered) {
          covered = true;
          weight[a] = wa, weight[b] = wb, weight[d] = wd;
        }
      }
      if (edge) continue;
      // Set before the coverage test, so a pixel outside the quad is still compared, with black,
      // and stray coverage is caught.
      ref.decided[at] = true;
      if (!covered) continue;  // stays the cleared black
      // Perspective-correct interpolation of every varying.
      float sum = 0;
      // Weights are divided by clip w and scaled back to a sum of 1. Two corners of weight 0.5
      // with w 1 and 3 give 0.5 and 0.167, which become shares of 0.75 and 0.25.
      for (int k = 0; k < 4; ++k) sum += weight[k] / out[k].clip.w;
      Varyings v;
      // A varying missing from this list would reach the pixel model with its default value, so a
      // new field of Varyings belongs here too.
      V4 Varyings::*fields[] = {&Varyings::n0, &Varyings::n1, &Varyings::t0, &Varyings::t1,
                                &Varyings::t2, &Varyings::t3, &Varyings::c0, &Varyings::c1};
      for (auto f : fields) {
        V4 value;
        for (int k = 0; k < 4; ++k) value = value + out[k].*f * (weight[k] / out[k].clip.w / sum);
        v.*f = value;
      }
      ReferencePixel context(c.stages);
      V4 colours[2];
      pixel(v, pc, context, colours);
      // The pixel model had to run before its near ties were known, so the earlier decision is
      // taken back here.
      if (context.undecided) {
        ref.decided[at] = false;
        continue;
      }
      ref.colour[0][at] = colours[0];
      ref.colour[1][at] = c.two_targets ? colours[1] : V4{};
    }
  return ref;
}

class GlShaderRowDraws : public GlShaderRows {
 protected:
  void SetUp() override {
    GlShaderRows::SetUp();
    if (!ready()) return;
    SurfaceDesc sd;
    surface_desc_init(&sd);
    sd.width.factor = float(kW);
    sd.height.factor = float(kH);
    sd.format = 4;  // four half floats
    for (auto*& t : targets_) {
      t = colour_surface_create(sd);
      ASSERT_NE(t, nullptr);
    }
    // All patterns are uploaded once per test; a case only chooses which of them each stage shows.
    for (int i = 0; i < kPatterns; ++i) {
      TextureDesc d;
      texture_desc_init(&d);
      d.width.factor = float(kW);
      d.height.factor = float(kH);
      d.format = 1;
      textures_[i] = texture_create(d);
      ASSERT_NE(textures_[i], nullptr);
      TextureLock lock;
      ASSERT_EQ(texture_lock(&lock, textures_[i], 0), 1);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          // Channel ch goes to byte (ch + 1) % 4: red to 1, green to 2, blue to 3 and alpha to 0.
          V4 t = texel(i, x, y);
          // The format's memory order is A, R, G, B.
          for (int ch = 0; ch < 4; ++ch)
            lock.bits[size_t(y) * lock.pitch + x * 4 + (ch + 1) % 4] = uint8_t(std::lround(t[ch] * 255));
        }
      texture_unlock(textures_[i]);
    }
    // Four vertices of up to 128 bytes each; a row format with a longer stride would not fit the
    // lock in draw().
    vb_ = vertex_buffer_create(4 * 128, 13, 0x200);
    ASSERT_NE(vb_, nullptr);
  }

  // Draws the case's quad with its row's program; the targets' pixels come
  // back through px[0] and px[1].
  void draw(const RowCase& c, const Regs& vc, const Regs& pc, const VertexIn corners[4],
            std::vector<float> px[2]) {
    int row = c.row - 1;
    RowBlobs b = row_blobs(row);
    ShaderProgram program;
    ASSERT_TRUE(create_row(row, b, &program));
    shader_program_apply(&program, 0, 1, 1);
    render_set_targets(0, targets_[0], nullptr);
    // Set for every case, with null for a single target, so a second target from an earlier case
    // cannot stay bound. The clear comes after both bindings and gives the zeros that the
    // reference uses for uncovered pixels.
    render_set_render_target(1, c.two_targets ? targets_[1] : nullptr);
    gfx::d3d_device_clear(0, nullptr, 15, 0, 1.0f, 0);
    // All 256 registers of both stages are sent, so nothing from an earlier case survives in those
    // this case leaves alone.
    gfx::d3d_set_vertex_shader_constants(0, &vc.c[0].x, 256);
    gfx::d3d_set_pixel_shader_constants(0, &pc.c[0].x, 256);
    for (int i = 0; i < 8; ++i) {
      gfx::d3d_set_texture(uint32_t(i), textures_[c.stages[size_t(i)]]->device_texture);
      // These sampler settings must match ReferencePixel::tex, which reads a single texel and
      // wraps in both directions.
      gfx::d3d_set_sampler_mag_filter(uint32_t(i), 0);
      gfx::d3d_set_sampler_min_filter(uint32_t(i), 0);
      gfx::d3d_set_sampler_address_u(uint32_t(i), 0);
      gfx::d3d_set_sampler_address_v(uint32_t(i), 0);
    }
    uint32_t layout = shader_layout_lookup(built_in_shader_format_name(row)).layout;
    uint32_t stride = vertex_layout_stride(layout);
    auto elements = vertex_elements_build(layout);
    auto* bytes = static_cast<uint8_t*>(vertex_buffer_lock(vb_, 0, int32_t(4 * stride)));
    ASSERT_NE(bytes, nullptr);
    ASSERT_NE(elements, nullptr);
    for (int k = 0; k < 4; ++k) {
      VertexIn in = corners[k];
      for (uint32_t e = 0; e < vertex_layout_element_count(layout); ++e) {
        const gfx::VertexElement& el = elements[e];
        // An element without a field in VertexIn is written as zeros. The copy starts at x and
        // runs over the following components, so it relies on V4 being four adjacent floats and on
        // elements of 16 bytes at most.
        const V4* value = slot(in, location(el.usage, el.usage_index));
        const V4 zero;
        std::memcpy(bytes + k * stride + el.offset, value ? &value->x : &zero.x, vertex_layout_element_size(layout, e));
      }
    }
    vertex_buffer_unlock(vb_);
    draw_quads(vb_, int32_t(stride), 4, 0);
    for (int t = 0; t < (c.two_targets ? 2 : 1); ++t)
      EXPECT_TRUE(gfx::gl_backend_read_surface_float(backend_.get(), targets_[t]->device_surface, &px[t]));
    render_set_render_target(1, nullptr);
  }

  // The corners as the row's declaration hands them to its program.
  static void fetch(int row, const VertexIn corners[4], VertexIn fetched_corners[4]) {
    uint32_t layout = shader_layout_lookup(built_in_shader_format_name(row)).layout;
    auto elements = vertex_elements_build(layout);
    for (int k = 0; k < 4; ++k) {
      VertexIn in = corners[k], out;
      // Attributes the declaration lacks get (0, 0, 0, 1), GL's initial value for an attribute
      // with no array. Location 3 is left out because slot() has no field for it.
      for (int loc : {0, 1, 2, 4, 5, 6}) *slot(out, loc) = {0, 0, 0, 1};
      for (uint32_t e = 0; e < vertex_layout_element_count(layout); ++e) {
        const int loc = location(elements[e].usage, elements[e].usage_index);
        // The element's size in bytes divided by 4 is its number of floats: 12 bytes give three,
        // and fetched() supplies w = 1.
        if (V4* s = slot(out, loc)) *s = fetched(*slot(in, loc), vertex_layout_element_size(layout, e) / 4);
      }
      fetched_corners[k] = out;
    }
  }

  ColourSurface* targets_[2] = {};
  Texture* textures_[kPatterns] = {};
  VertexBuffer* vb_ = nullptr;
};

TEST_F(GlShaderRowDraws, EveryRowDrawsWhatItsProgramsCompute) {
  bool drawn[kBuiltInShaderRows] = {};
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(std::to_string(c.row) + " (" + built_in_shader_row(c.row - 1).object_name + "): " + c.what);
    drawn[c.row - 1] = true;
    // Fresh registers for each case; setup then changes only what the case is about.
    Regs vc, pc;
    base_registers(vc, pc);
    if (c.setup) c.setup(vc, pc);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // top-left, top-right, bottom-right, bottom-left
    VertexIn corners[4], seen[4];
    for (int k = 0; k < 4; ++k) {
      corners[k] = base_vertex(uv[k][0], uv[k][1]);
      if (c.fill) c.fill(uv[k][0], uv[k][1], &corners[k]);
    }
    std::vector<float> px[2];
    draw(c, vc, pc, corners, px);
    // The buffer is filled from the raw corners, while the reference gets them as the declaration
    // delivers them, so components that the format drops do not count.
    fetch(c.row - 1, corners, seen);
    const Reference ref = reference_picture(c, vc, pc, seen);
    // compared counts decided pixels, covered or not, once for each target; at least 64 are
    // needed, half of one 16 by 8 picture.
    int compared = 0, wrong = 0;
    for (int t = 0; t < (c.two_targets ? 2 : 1); ++t) {
      // Also catches a draw() that ended early on a fatal assertion: that returns only from
      // draw(), leaving px empty.
      ASSERT_EQ(px[t].size(), size_t(kW) * kH * 4);
      for (size_t at = 0; at < size_t(kW) * kH; ++at) {
        if (!ref.decided[at]) continue;
        ++compared;
        for (int ch = 0; ch < 4; ++ch) {
          // The tolerance is 0.002 plus 0.2 percent of the wanted value, so 0.003 at 0.5. Every
          // mismatch is counted, but only the first four of a case are printed.
          const float want = ref.colour[t][at][ch], got = px[t][at * 4 + ch];
          // Half floats keep 11 significant bits.
          if (std::fabs(got - want) > 2e-3f + 2e-3f * std::fabs(want) && wrong++ < 4)
            ADD_FAILURE() << "target " << t << " pixel (" << at % kW << ", " << at / kW << ") channel " << ch << ": "
                          << got << ", want " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // Enough of the picture is compared for the case to mean something.
    EXPECT_GE(compared, kW * kH / 2);
  }
  // Makes a catalogue row without an entry in kRows fail by name.
  for (int row = 0; row < kBuiltInShaderRows; ++row) EXPECT_TRUE(drawn[row]) << "row " << row + 1 << " not drawn";
}

// Four colours in the texture's [A, R, G, B] memory reach the program as
// R, G, B, A: the upload must not rotate the channels.
TEST_F(GlShaderRowDraws, TextureChannelsReachTheProgramInOrder) {
  // Three pure colours and white, each with a different alpha, so an exchange or rotation of
  // channels changes at least one quadrant. Overwriting pattern 0 is harmless to other tests,
  // since each gets its own textures from SetUp.
  const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 64}, {255, 255, 255, 0}};
  auto quadrant = [](int x, int y) { return (y < kH / 2 ? 0 : 2) + (x < kW / 2 ? 0 : 1); };
  TextureLock lock;
  ASSERT_EQ(texture_lock(&lock, textures_[0], 0), 1);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* c = colours[quadrant(x, y)];
      uint8_t* d = lock.bits + size_t(y) * lock.pitch + x * 4;
      // The second colour, green with alpha 128, is stored as 128, 0, 255, 0.
      d[0] = c[3], d[1] = c[0], d[2] = c[1], d[3] = c[2];
    }
  texture_unlock(textures_[0]);
  // Row 18, the screen copy, hands the texture on, so the target can be compared directly with the
  // colours and no reference picture is needed.
  const RowCase copy = {.row = 18, .what = "copy"};
  Regs vc, pc;
  base_registers(vc, pc);
  VertexIn corners[4] = {base_vertex(0, 0), base_vertex(1, 0), base_vertex(1, 1), base_vertex(0, 1)};
  std::vector<float> px[2];
  draw(copy, vc, pc, corners, px);
  ASSERT_EQ(px[0].size(), size_t(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int ch = 0; ch < 4; ++ch)
        EXPECT_NEAR(px[0][(size_t(y) * kW + x) * 4 + ch], colours[quadrant(x, y)][ch] / 255.0f, 2e-3f)
            << x << "," << y << " channel " << ch;
}

}  // namespace
}  // namespace vantor
