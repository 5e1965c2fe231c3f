// The built-in programs on a real GL driver (Mesa llvmpipe under Xvfb in
// CI): every catalogue row compiles and links through the GL back end, and
// a representative set of rows draws what its formula says into a float
// target. Skipped where no GL 3.3 core context can be made.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "render/shaders/built_in_shaders.h"
#include "render/shaders/shader_catalogue.h"
#include "render/vertex_layout.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace {

using Vec4 = std::array<float, 4>;

struct RowBlobs {
  std::vector<uint8_t> vertex, pixel;
};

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
  return shader_program_create(program, built_in_shader_format_name(row), &vs, &ps) == 1;
}

class GlShaderRows : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (!ready()) return;
    shader_layout_map_init();
  }
};

TEST_F(GlShaderRows, EveryCatalogueProgramCompilesAndLinks) {
  LogCapture log;
  std::string failures;
  for (int row = 0; row < kBuiltInShaderRows; ++row) {
    RowBlobs b = row_blobs(row);
    log.take();
    ShaderProgram program;
    bool made = create_row(row, b, &program);
    std::string text = log.take();
    if (!made || text.find("does not compile") != std::string::npos ||
        text.find("does not link") != std::string::npos)
      failures += "row " + std::to_string(row + 1) + " (" + built_in_shader_row(row).object_name + "): " +
                  (text.empty() ? std::string("not created\n") : text);
  }
  EXPECT_TRUE(failures.empty()) << failures;
}

// --- Drawing the rows into a float target -------------------------------------------

constexpr int kW = 16, kH = 8;  // steps of 1/16 and 1/8 land on texel centres exactly
constexpr int kTextures = 4;

// Texel (x, y) of input texture i, wrapped as the default sampler addresses it.
Vec4 texel(int i, int x, int y) {
  x = ((x % kW) + kW) % kW;
  y = ((y % kH) + kH) % kH;
  int r = (x * 16 + y * 3 + i * 50) & 255, g = (y * 31 + x * 5 + i * 90) & 255;
  int b = (x * 7 + y * 19 + i * 20 + 128) & 255, a = (x * x + y * 13 + i * 70 + 40) & 255;
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Vertex inputs by attribute location: position, normal, colour 0-1, texture coordinates 0-2.
struct Inputs {
  Vec4 at[7] = {};
};
int location(uint8_t usage, uint8_t index) {
  switch (usage) {
    case gfx::kUsageNormal: return 1;
    case gfx::kUsageColour: return 2 + index;
    case gfx::kUsageTexcoord: return 4 + index;
    default: return 0;
  }
}

const Vec4 kColour = {0.8f, 0.4f, 0.2f, 1.0f};
const Vec4 kElementColour = {0.5f, 0.25f, 1.0f, 0.75f};

// A full-screen quad with u, v (0 or 1) at the corner; the texture
// coordinate is (u, v), so pixel (x, y) reads texel (x, y).
void screen_quad(float u, float v, Inputs* in) {
  in->at[0] = {2 * u - 1, 1 - 2 * v, 0.5f, 1};
  in->at[4] = {u, v, 0, 0};
}
// Position w carries the fade f, from -0.6 at the left edge to 0.6 at the right.
void fading_quad(float u, float v, Inputs* in) {
  screen_quad(u, v, in);
  in->at[0][3] = -0.6f + 1.2f * u;
  in->at[2] = kColour;
}
// UI image: texture coordinate 0 and the element colour as texture coordinate 1.
void ui_quad(float u, float v, Inputs* in) {
  screen_quad(u, v, in);
  in->at[5] = kElementColour;
}

struct RowCase {
  int row;  // catalogue row, 1-based
  const char* what;
  Vec4 p[3];  // pixel registers c4-c6
  void (*fill)(float u, float v, Inputs* in);
  Vec4 (*expect)(const RowCase& c, int x, int y);
};

float sat(float x) { return std::fmin(std::fmax(x, 0.0f), 1.0f); }

Vec4 blur(const RowCase& c, int x, int y, int dx, int dy) {
  const Vec4 &p2 = c.p[1], &p3 = c.p[2];
  auto T = [&](int k) { return texel(0, x + k * dx, y + k * dy); };
  Vec4 out{0, 0, 0, 1};
  for (int ch = 0; ch < 3; ++ch)
    out[ch] = p2[0] * T(-1)[ch] + p2[1] * (T(-2)[ch] + T(0)[ch]) + p2[2] * (T(-3)[ch] + T(1)[ch]) +
              p2[3] * (T(-4)[ch] + T(2)[ch]) + p3[0] * (T(-5)[ch] + T(3)[ch]) + p3[1] * (T(-6)[ch] + T(4)[ch]) +
              p3[2] * (T(-7)[ch] + T(5)[ch]) + p3[3] * (T(-7)[ch] + T(6)[ch]);
  return out;
}

Vec4 tone_map(const RowCase& c, int x, int y) {
  const Vec4 &p1 = c.p[0], &p2 = c.p[1];
  Vec4 col = texel(0, x, y), b1 = texel(1, x, y), b2 = texel(2, x, y);
  float l = texel(3, x, y)[0];
  if (p2[0] > 0.001f) {
    float lum = 0.2125f * col[0] + 0.7154f * col[1] + 0.0721f * col[2];
    float k = sat(1.0f - (0.243902f * l + 0.365854f));
    const float tint[3] = {1.05f, 0.97f, 1.27f};
    for (int ch = 0; ch < 3; ++ch) col[ch] += (lum * tint[ch] - col[ch]) * k;
  }
  if (p2[1] > 0.001f) {
    float s = p1[0] / (l + 0.001f);
    for (int ch = 0; ch < 3; ++ch) col[ch] = col[ch] * s / (1.0f + col[ch] * s);
  }
  Vec4 out;
  for (int ch = 0; ch < 4; ++ch) out[ch] = col[ch] + b1[ch] * p2[2] + b2[ch] * p2[3];
  return out;
}

const RowCase kRows[] = {
    {18, "full-screen copy: tex0(uv)", {}, screen_quad, [](const RowCase&, int x, int y) { return texel(0, x, y); }},
    {3, "colour fade: C (1 - |f|)^4", {}, fading_quad,
     [](const RowCase&, int x, int) {
       float f = -0.6f + 1.2f * (x + 0.5f) / kW;
       float k = std::pow(1.0f - std::fabs(f), 4.0f);
       return Vec4{kColour[0] * k, kColour[1] * k, kColour[2] * k, kColour[3] * k};
     }},
    {15, "blur along u, step P1.x", {{1.0f / kW, 0, 0, 0}, {0.30f, 0.20f, 0.10f, 0.05f}, {0.04f, 0.03f, 0.02f, 0.01f}},
     screen_quad, [](const RowCase& c, int x, int y) { return blur(c, x, y, 1, 0); }},
    {16, "blur along v, step P1.y", {{0, 1.0f / kH, 0, 0}, {0.25f, 0.15f, 0.12f, 0.08f}, {0.06f, 0.05f, 0.03f, 0.02f}},
     screen_quad, [](const RowCase& c, int x, int y) { return blur(c, x, y, 0, 1); }},
    {34, "UI image: tex0(T1) T2", {}, ui_quad,
     [](const RowCase&, int x, int y) {
       Vec4 t = texel(0, x, y);
       return Vec4{t[0] * kElementColour[0], t[1] * kElementColour[1], t[2] * kElementColour[2],
                   t[3] * kElementColour[3]};
     }},
    {50, "tone map, desaturation and curve", {{0.18f, 0, 0, 0}, {1, 1, 0.5f, 0.25f}, {}}, screen_quad, tone_map},
    {50, "tone map, only the two extra images", {{0.18f, 0, 0, 0}, {0.001f, 0, 0.75f, 0.5f}, {}}, screen_quad,
     tone_map},
    {38, "sum of two images, alpha 1", {}, screen_quad,
     [](const RowCase&, int x, int y) {
       Vec4 a = texel(0, x, y), b = texel(1, x, y);
       return Vec4{a[0] + b[0], a[1] + b[1], a[2] + b[2], 1};
     }},
    {48, "bright pass, negative values kept", {{0.5f, 2.0f, 0, 0}, {}, {}}, screen_quad,
     [](const RowCase& c, int x, int y) {
       Vec4 t = texel(0, x, y);
       return Vec4{(t[0] - c.p[0][0]) * c.p[0][1], (t[1] - c.p[0][0]) * c.p[0][1], (t[2] - c.p[0][0]) * c.p[0][1],
                   1};
     }},
};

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
    target_ = colour_surface_create(sd);
    ASSERT_NE(target_, nullptr);
    for (int i = 0; i < kTextures; ++i) {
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
          Vec4 t = texel(i, x, y);
          // The format's memory order is A, R, G, B.
          for (int ch = 0; ch < 4; ++ch)
            lock.bits[size_t(y) * lock.pitch + x * 4 + (ch + 1) % 4] = uint8_t(std::lround(t[ch] * 255));
        }
      texture_unlock(textures_[i]);
    }
    vb_ = vertex_buffer_create(4 * 64, 13, 0x200);
    ASSERT_NE(vb_, nullptr);
  }

  // Draws the quad with the row's program and returns the target's pixels.
  std::vector<float> draw(const RowCase& c, ShaderProgram* program) {
    int row = c.row - 1;
    RowBlobs b = row_blobs(row);
    EXPECT_TRUE(create_row(row, b, program));
    shader_program_apply(program, 0, 1, 1);
    render_set_targets(0, target_, nullptr);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    gfx::d3d_set_vertex_shader_constants(0, identity, 4);
    gfx::d3d_set_pixel_shader_constants(4, c.p[0].data(), 3);
    for (int i = 0; i < kTextures; ++i) {
      gfx::d3d_set_texture(uint32_t(i), textures_[i]->resource);
      gfx::d3d_set_sampler_mag_filter(uint32_t(i), 0);
      gfx::d3d_set_sampler_min_filter(uint32_t(i), 0);
      gfx::d3d_set_sampler_address_u(uint32_t(i), 0);
      gfx::d3d_set_sampler_address_v(uint32_t(i), 0);
    }
    uint32_t layout = shader_layout_lookup(built_in_shader_format_name(row)).layout;
    uint32_t stride = vertex_layout_stride(layout);
    auto elements = vertex_elements_build(layout);
    auto* bytes = static_cast<uint8_t*>(vertex_buffer_lock(vb_, 0, int32_t(4 * stride)));
    EXPECT_NE(bytes, nullptr);
    if (bytes == nullptr || elements == nullptr) return {};
    // Top-left, top-right, bottom-right, bottom-left.
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      Inputs in;
      c.fill(corners[k][0], corners[k][1], &in);
      for (uint32_t e = 0; e < vertex_layout_element_count(layout); ++e) {
        const gfx::VertexElement& el = elements[e];
        std::memcpy(bytes + k * stride + el.offset, in.at[location(el.usage, el.usage_index)].data(),
                    vertex_layout_element_size(layout, e));
      }
    }
    vertex_buffer_unlock(vb_);
    draw_quads(vb_, int32_t(stride), 4, 0);
    std::vector<float> px;
    EXPECT_TRUE(gfx::gl_backend_read_surface_float(backend_.get(), target_->device_surface, &px));
    return px;
  }

  ColourSurface* target_ = nullptr;
  Texture* textures_[kTextures] = {};
  VertexBuffer* vb_ = nullptr;
};

TEST_F(GlShaderRowDraws, ReadBackMatchesTheRowsFormula) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.what);
    ShaderProgram program;
    std::vector<float> px = draw(c, &program);
    ASSERT_EQ(px.size(), size_t(kW) * kH * 4);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Vec4 want = c.expect(c, x, y);
        for (int ch = 0; ch < 4; ++ch) {
          float got = px[(size_t(y) * kW + x) * 4 + ch];
          // Half floats keep 11 significant bits.
          float tolerance = 2e-3f + 2e-3f * std::fabs(want[ch]);
          if (std::fabs(got - want[ch]) > tolerance && wrong++ < 4)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << ch << ": " << got << ", want "
                          << want[ch];
        }
      }
    EXPECT_EQ(wrong, 0);
  }
}

// Four colours in the texture's [A, R, G, B] memory reach the program as
// R, G, B, A: the upload must not rotate the channels.
TEST_F(GlShaderRowDraws, TextureChannelsReachTheProgramInOrder) {
  const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 64}, {255, 255, 255, 0}};
  auto quadrant = [](int x, int y) { return (y < kH / 2 ? 0 : 2) + (x < kW / 2 ? 0 : 1); };
  TextureLock lock;
  ASSERT_EQ(texture_lock(&lock, textures_[0], 0), 1);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* c = colours[quadrant(x, y)];
      uint8_t* d = lock.bits + size_t(y) * lock.pitch + x * 4;
      d[0] = c[3], d[1] = c[0], d[2] = c[1], d[3] = c[2];
    }
  texture_unlock(textures_[0]);
  const RowCase copy = {18, "copy", {}, screen_quad, nullptr};
  ShaderProgram program;
  std::vector<float> px = draw(copy, &program);
  ASSERT_EQ(px.size(), size_t(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int ch = 0; ch < 4; ++ch)
        EXPECT_NEAR(px[(size_t(y) * kW + x) * 4 + ch], colours[quadrant(x, y)][ch] / 255.0f, 2e-3f)
            << x << "," << y << " channel " << ch;
}

}  // namespace
}  // namespace vantor
