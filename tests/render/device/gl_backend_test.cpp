// Read-back tests of the OpenGL back end under a real context (Xvfb and
// Mesa in CI); skipped where no GL 3.3 core context can be made.
#include <string>
#include <vector>

#include "../gl_fixture.h"
#include "render/device/surfaces.h"
#include "../texture_files.h"

namespace vantor {
namespace gfx = kiln::gfx;
namespace {

// Builds a shader container in memory: a 12-byte header of three 32-bit words, the GLSL text and a
// closing zero byte. The second word, 12, equals the header's size and so the offset of the text;
// the third counts the text with its terminator. An empty string still gives a length of 1 and 13
// bytes in all.
std::vector<uint8_t> blob(uint32_t magic, const std::string& glsl) {
  std::vector<uint8_t> b(12);
  uint32_t words[3] = {magic, 12, uint32_t(glsl.size() + 1)};
  // The words are stored high byte first whatever the host's byte order: i = 0 shifts by 24, i = 3
  // by 0, so 12 becomes 00 00 00 0C.
  for (int w = 0; w < 3; ++w)
    for (int i = 0; i < 4; ++i) b[size_t(w) * 4 + i] = uint8_t(words[w] >> (24 - 8 * i));
  b.insert(b.end(), glsl.begin(), glsl.end());
  b.push_back(0);
  return b;
}

// Passes positions through untouched, so vertices are given directly in clip space. The colour is
// multiplied by V.c[0], which therefore has to be white for a vertex colour to arrive unchanged.
// The output must keep the name and type of kPixel's input, as GL matches the two stages by name.
const char* kVertex = R"(#version 330 core
layout(std140) uniform VertexRegisters { vec4 c[256]; } V;
layout(location = 0) in vec4 i_POSITION0;
layout(location = 2) in vec4 i_COLOR0;
out vec4 COLOR0;
void main() {
  gl_Position = i_POSITION0;
  COLOR0 = i_COLOR0 * V.c[0];
}
)";
const char* kPixel = R"(#version 330 core
in vec4 COLOR0;
layout(location = 0) out vec4 o_COLOR0;
void main() { o_COLOR0 = COLOR0; }
)";

// Eight packed floats, 32 bytes; the colour starts at byte 16, the offset the declaration in SetUp
// gives it. A change to this layout needs the same change there.
struct Vertex {
  float x, y, z, w;
  float r, g, b, a;
};

class GlTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // With no ready device nothing below is created and the members stay null, which is why
    // TearDown looks at backend_ before it touches them.
    if (!ready()) return;
    auto vs = blob(gfx::kVertexShaderMagic, kVertex), ps = blob(gfx::kPixelShaderMagic, kPixel);
    vs_ = gfx::d3d_create_vertex_shader(vs);
    ps_ = gfx::d3d_create_pixel_shader(ps);
    ASSERT_TRUE(vs_ && ps_);
    gfx::VertexElement e[3] = {{0, 0, gfx::kDeclTypeFloat4, 0, gfx::kUsagePosition, 0, 0},
                               {0, 16, gfx::kDeclTypeFloat4, 0, gfx::kUsageColour, 0, 0},
                               {gfx::kDeclStreamEnd, 0, gfx::kDeclTypeUnused, 0, 0, 0, 0}};
    decl_ = gfx::d3d_create_vertex_declaration(e);
    // White in register 0 is the neutral factor for the multiplication in kVertex.
    const float white[4] = {1, 1, 1, 1};
    gfx::d3d_set_vertex_shader_constants(0, white, 1);
    render_bind_declaration(decl_);
    render_bind_vertex_shader(vs_);
    render_bind_pixel_shader(ps_);
    // Room for 64 vertices, shared by every draw: quad and triangle each rewrite the buffer from
    // offset 0 and draw at once, so nothing in it outlasts the next call.
    vb_ = vertex_buffer_create(64 * sizeof(Vertex), 13, 0x200);
    ASSERT_NE(vb_, nullptr);
  }
  void TearDown() override {
    // The shaders and the declaration are unbound first, then released, and only then does the
    // base fixture tear down.
    if (backend_) {
      render_unbind_declaration(decl_);
      render_unbind_vertex_shader(vs_);
      render_unbind_pixel_shader(ps_);
      for (gfx::Resource* r : {static_cast<gfx::Resource*>(decl_), static_cast<gfx::Resource*>(vs_),
                               static_cast<gfx::Resource*>(ps_)})
        gfx::d3d_resource_release(r);
    }
    GlFixture::TearDown();
  }

  // Draws the rectangle [x0, x1] x [y0, y1] in clip space as one quad.
  void quad(float x0, float y0, float x1, float y1, const float* rgba) {
    // The corners go in the order top-left, top-right, bottom-right, bottom-left, with y up as in
    // clip space. Depth 0.5 and w 1 keep the quad inside the clip volume. A failed ASSERT leaves
    // only this helper; the calling test carries on.
    auto* v = static_cast<Vertex*>(vertex_buffer_lock(vb_, 0, 4 * sizeof(Vertex)));
    ASSERT_NE(v, nullptr);
    const float xy[4][2] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    for (int i = 0; i < 4; ++i) v[i] = {xy[i][0], xy[i][1], 0.5f, 1, rgba[0], rgba[1], rgba[2], rgba[3]};
    vertex_buffer_unlock(vb_);
    draw_quads(vb_, sizeof(Vertex), 4, 0);
  }
  void triangle(const float (*xy)[2], const float* rgba) {
    auto* v = static_cast<Vertex*>(vertex_buffer_lock(vb_, 0, 3 * sizeof(Vertex)));
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < 3; ++i) v[i] = {xy[i][0], xy[i][1], 0.5f, 1, rgba[0], rgba[1], rgba[2], rgba[3]};
    vertex_buffer_unlock(vb_);
    draw_triangles(vb_, sizeof(Vertex), 3);
  }
  // The colour is packed as alpha, red, green, blue from the high byte down: 0xFF3366CC is opaque
  // with red 0x33, green 0x66 and blue 0xCC.
  void clear(uint32_t argb) { gfx::d3d_device_clear(0, nullptr, 1, argb, 1.0f, 0); }

  std::vector<uint8_t> frame() {
    std::vector<uint8_t> px;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a failed read the vector may be empty, and at() does no bounds check.
    EXPECT_TRUE(gfx::gl_backend_read_surface(backend_.get(), frame_colour_surface()->device_surface, &px));
    return px;
  }
  // RGBA at (x, y), row 0 the top row.
  static std::vector<int> at(const std::vector<uint8_t>& px, uint32_t w, uint32_t x, uint32_t y) {
    // Four bytes a pixel, rows tightly packed: with w = 1280, pixel (10, 10) starts at byte (12800
    // + 10) * 4 = 51240.
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  void on_overlays(uint32_t w, uint32_t h) override {
    window_w_ = w, window_h_ = h;
    // Copies the window's pixels while frame_end_present is still running, for the test to examine
    // afterwards. RGBA rows are multiples of four bytes, so GL's default pack alignment adds no
    // padding and w * h * 4 bytes are enough.
    auto read = reinterpret_cast<void (*)(int, int, int, int, unsigned, unsigned, void*)>(
        SDL_GL_GetProcAddress("glReadPixels"));
    window_pixels_.assign(size_t(w) * h * 4, 0);
    read(0, 0, int(w), int(h), 0x1908 /* RGBA */, 0x1401 /* UNSIGNED_BYTE */, window_pixels_.data());
  }

  gfx::Shader* vs_ = nullptr;
  gfx::Shader* ps_ = nullptr;
  gfx::VertexDeclaration* decl_ = nullptr;
  VertexBuffer* vb_ = nullptr;
  std::vector<uint8_t> window_pixels_;
  uint32_t window_w_ = 0, window_h_ = 0;
};

constexpr uint32_t kW = 1280, kH = 720;
const float kRed[4] = {1, 0, 0, 1};

TEST_F(GlTest, ClearFillsTheTarget) {
  // Four different channel values expose swapped channels, and the two opposite corners show that
  // the clear reaches the whole target.
  clear(0xFF3366CC);
  auto px = frame();
  ASSERT_EQ(px.size(), size_t(kW) * kH * 4);
  EXPECT_EQ(at(px, kW, 0, 0), (std::vector<int>{0x33, 0x66, 0xCC, 0xFF}));
  EXPECT_EQ(at(px, kW, kW - 1, kH - 1), (std::vector<int>{0x33, 0x66, 0xCC, 0xFF}));
}

TEST_F(GlTest, QuadLandsWithTheTitlesOrientation) {
  clear(0xFF000000);
  // Three corners are sampled so that a mirrored picture cannot pass: a vertical flip would turn
  // (10, 710) red, a horizontal one (1270, 10).
  quad(-1, 0, 0, 1, kRed);  // the top-left quarter in the title's clip space
  auto px = frame();
  EXPECT_EQ(at(px, kW, 10, 10), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(at(px, kW, kW - 10, 10), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(at(px, kW, 10, kH - 10), (std::vector<int>{0, 0, 0, 255}));
}

TEST_F(GlTest, BlendedQuadMixesWithTheTarget) {
  clear(0xFF0000FF);
  render_set_blend_mode(0, 3, nullptr);  // source alpha over
  // Half of red over blue gives 0.5 * 255 = 127.5 in both red and blue; the tolerance of 2 covers
  // rounding either way.
  const float half_red[4] = {1, 0, 0, 0.5f};
  quad(-1, -1, 1, 1, half_red);
  auto p = at(frame(), kW, kW / 2, kH / 2);
  EXPECT_NEAR(p[0], 128, 2);
  EXPECT_EQ(p[1], 0);
  EXPECT_NEAR(p[2], 127, 2);
}

TEST_F(GlTest, CullingRemovesTheChosenWinding) {
  // Clockwise on the title's screen: top-left, top-right, bottom-left.
  const float cw[3][2] = {{-1, 1}, {1, 1}, {-1, -1}};
  struct Case {
    int32_t mode;
    bool drawn;
  } cases[] = {{0, true}, {1, false}, {2, true}};
  // One winding is drawn under all three modes, so modes 1 and 2 must give opposite results. The
  // clear inside the loop keeps red left by the previous mode from passing as a drawn triangle.
  for (const auto& c : cases) {
    clear(0xFF000000);
    render_set_cull_mode(c.mode);
    triangle(cw, kRed);
    auto p = at(frame(), kW, 20, 20);
    EXPECT_EQ(p[0], c.drawn ? 255 : 0) << "cull mode " << c.mode;
  }
}

TEST_F(GlTest, ResolveCopiesIntoATexture) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = float(kW);
  d.height.factor = float(kH);
  d.format = 1;
  Texture* t = texture_create(d);
  ASSERT_NE(t, nullptr);
  clear(0xFF000000);
  // A single off-centre quarter makes the copy's orientation visible: flipped vertically, the red
  // would leave the bottom-right corner sampled below.
  quad(0, -1, 1, 0, kRed);  // bottom-right quarter
  render_target_resolve(t, frame_colour_surface());
  std::vector<uint8_t> px;
  ASSERT_TRUE(gfx::gl_backend_read_texture(backend_.get(), t->device_texture, &px));
  EXPECT_EQ(at(px, kW, kW - 10, kH - 10), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(at(px, kW, 10, 10), (std::vector<int>{0, 0, 0, 255}));
}

TEST_F(GlTest, PresentFitsTheFrameIntoTheWindowBeforeTheOverlays) {
  clear(0xFF0000FF);
  quad(-1, 0, 1, 1, kRed);  // the top half
  EXPECT_EQ(frame_end_present(), 1);
  ASSERT_GT(window_w_, 0u);
  // The window's GL rows run bottom-up: its top row is the last one.
  uint32_t w = window_w_, h = window_h_;
  // In a 640 by 480 window, for example, the 16:9 picture is 360 rows high between bars of 60. Row
  // 359 then lies in its upper half, row 120 in its lower half and row 478 in the top bar. The
  // colour limits are loose, leaving room for scaling.
  auto top = at(window_pixels_, w, w / 2, h - 1 - h / 4);
  auto bottom = at(window_pixels_, w, w / 2, h / 4);
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[2], 50);
  EXPECT_GT(bottom[2], 200);
  EXPECT_LT(bottom[0], 50);
  // 16:9 in a 4:3 window: black bars above and below.
  auto bar = at(window_pixels_, w, w / 2, h - 2);
  EXPECT_EQ(bar[0] + bar[1] + bar[2], 0);
}

TEST_F(GlTest, BrokenShadersAreRefusedWithTheDriversMessage) {
  LogCapture capture;
  auto broken = blob(gfx::kPixelShaderMagic, "#version 330 core\nvoid main() { undefined_call(); }\n");
  EXPECT_EQ(gfx::d3d_create_pixel_shader(broken), nullptr);
  auto no_text = blob(gfx::kVertexShaderMagic, "");
  EXPECT_EQ(gfx::d3d_create_vertex_shader(no_text), nullptr);
  // Outputs that no pixel input matches type-wise: the link fails, the draw is skipped.
  auto vs = blob(gfx::kVertexShaderMagic, "#version 330 core\nout vec2 COLOR0;\nvoid main() { gl_Position = vec4(0); COLOR0 = vec2(1); }\n");
  // This shader compiles by itself, so its creation succeeds; its vec2 COLOR0 meets the vec4 input
  // of ps_, still bound from SetUp, only when the two are linked for the draw.
  gfx::Shader* bad_vs = gfx::d3d_create_vertex_shader(vs);
  ASSERT_NE(bad_vs, nullptr);
  render_bind_vertex_shader(bad_vs);
  clear(0xFF000000);
  quad(-1, -1, 1, 1, kRed);
  // The good shader goes back before the bad one is released, so that a bound shader is not
  // released and TearDown finds vs_ bound as it expects.
  render_bind_vertex_shader(vs_);
  gfx::d3d_resource_release(bad_vs);
  std::string log = capture.take();
  EXPECT_NE(log.find("pixel shader does not compile: "), std::string::npos) << log;
  EXPECT_NE(log.find("undefined_call"), std::string::npos) << log;  // the driver's own words
  EXPECT_NE(log.find("vertex shader without GLSL text"), std::string::npos) << log;
  EXPECT_NE(log.find("program does not link: "), std::string::npos) << log;
  EXPECT_EQ(at(frame(), kW, kW / 2, kH / 2)[0], 0);
}

// The sample PNG and JPEG on the GL device: the texture GL holds reads
// back as the image's pixels.
TEST_F(GlTest, SampleImagesLoadIntoTexturesOfTheirPixels) {
  render_set_data_root((sample_root() + "/").c_str());
  for (const SampleImageCase& c : sample_image_cases()) {
    SCOPED_TRACE(c.name);
    Texture* t = texture_load_file(c.name, tools::kSampleImageSide, tools::kSampleImageSide);
    ASSERT_NE(t, nullptr);
    std::vector<uint8_t> px;
    ASSERT_TRUE(gfx::gl_backend_read_texture(backend_.get(), t->device_texture, &px));
    ASSERT_EQ(px.size(), size_t(tools::kSampleImageSide) * tools::kSampleImageSide * 4);
    // Only the largest difference over the image is kept, so a bad image gives one failure instead
    // of one for each pixel. The limit belongs to the case because JPEG is lossy and PNG is not.
    int worst = 0;
    for (uint32_t y = 0; y < tools::kSampleImageSide; ++y)
      for (uint32_t x = 0; x < tools::kSampleImageSide; ++x)
        worst = std::max(worst, sample_difference(at(px, tools::kSampleImageSide, x, y), x, y, c.opaque));
    EXPECT_LE(worst, c.tolerance);
    texture_delete(&t);
  }
  render_set_data_root("");
}

}  // namespace
}  // namespace vantor
