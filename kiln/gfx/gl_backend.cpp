/*
 * Draws through OpenGL 3.3 core on behalf of a title's graphics device and shows the result in a
 * window or hands it to the host. Setters mostly record values and mark dirty flags, and a draw
 * call then runs prepare(), which links or finds the program, binds targets, applies state,
 * samplers and constants, and finally streams the vertex bytes. Vertex, index and texture data
 * live in the title's memory and are copied into GL objects when needed, while surfaces exist as
 * GL textures. Operations that disturb GL bindings set the dirty flags again so that the next draw
 * restores them. The functions at the end create the backend, register it as the current one and
 * expose read-back for tests. A current GL context is needed from creation to destruction.
 */
#include "kiln/gfx/gl_backend.h"
#include "kiln/gfx/gl_functions.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "kiln/logging/logging.h"

namespace kiln::gfx {
namespace {

// Adapts the host's symbol lookup to the callback that the table's loader takes. The lambda holds
// the raw host pointer, so the host must stay alive for the duration of the load.
struct GlFunctions : GlFunctionTable {
  bool load(GlHost* host) {
    return GlFunctionTable::load([host](const char* name) { return host->get_proc_address(name); });
  }
};

// Looks the logger up on each call. Callers test the result for null before they log.
spdlog::logger* gpu_log() { return GetLoggerRaw(RegisterLogCategory("gpu")); }

// Larger than kMaxAttribs, so the one range test in stream_vertices rejects unmapped usages as
// well as locations out of range.
constexpr GLuint kAttribNone = 0xFFFFFFFF;
constexpr uint32_t kMaxAttribs = 8;
// Texture units per draw. The programs name their samplers s0 to s7, and program_for ties each
// name to the unit of the same number.
constexpr uint32_t kUnits = 8;
constexpr uint32_t kQuadIndexCapacity = 65536;  // quads covered by the shared index buffer

// Fixed attribute locations by (usage, index), as the programs declare them.
GLuint attrib_location(uint8_t usage, uint8_t index) {
  // Colour 1 lands at location 3 and texcoord 2 at location 6, so every mapped location stays
  // below kMaxAttribs. An index beyond its usage's range gives kAttribNone, and the element is
  // then skipped.
  switch (usage) {
    case kUsagePosition: return index == 0 ? 0 : kAttribNone;
    case kUsageNormal: return index == 0 ? 1 : kAttribNone;
    case kUsageColour: return index < 2 ? 2 + index : kAttribNone;
    case kUsageTexcoord: return index < 3 ? 4 + index : kAttribNone;
    default: return kAttribNone;
  }
}

// Arguments for TexImage2D that have to agree with one another. The depth flag marks formats whose
// texels upload_texture does not copy from memory.
struct GlFormat {
  GLint internal;
  GLenum format, type;
  bool depth;
};
// Maps a device format to GL storage and transfer types. A format without a case falls back to
// plain RGBA8, so adding a format with another texel size needs its own case here.
GlFormat gl_format(uint32_t device_format) {
  switch (device_format) {
    case kFormatL8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, false};
    case kFormatKind4High: case kFormatKind4: case kFormatKind5High: case kFormatKind5: case kFormatKind9High:
      return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, false};
    case kFormatKind6: case kFormatKind7:
      return {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, false};
    case kFormatD24S8: case kFormatKind12: return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, true};
    // Texels are stored [A, R, G, B]: one 32-bit word whose bytes GL reads as
    // B, G, R, A from its high end on a little-endian host.
    case kFormatA8R8G8B8:
    case kFormatLinA8R8G8B8:
      return {GL_RGBA8, GL_BGRA,
              std::endian::native == std::endian::little ? GL_UNSIGNED_INT_8_8_8_8 : GL_UNSIGNED_INT_8_8_8_8_REV,
              false};
    default: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false};
  }
}

// Factors without a case count as GL_ONE. The same table serves colour and alpha, source and
// destination.
GLenum blend_factor(uint32_t f) {
  switch (f) {
    case 0: return GL_ZERO;
    case 1: return GL_ONE;
    case 4: return GL_SRC_COLOR;
    case 5: return GL_ONE_MINUS_SRC_COLOR;
    case 6: return GL_SRC_ALPHA;
    case 7: return GL_ONE_MINUS_SRC_ALPHA;
    case 8: return GL_DST_COLOR;
    case 9: return GL_ONE_MINUS_DST_COLOR;
    case 12: return GL_CONSTANT_COLOR;
    case 13: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ONE;
  }
}
GLenum blend_op(uint32_t op) {
  switch (op) {
    case 1: return GL_FUNC_SUBTRACT;
    case 2: return GL_MIN;
    case 3: return GL_MAX;
    case 4: return GL_FUNC_REVERSE_SUBTRACT;
    default: return GL_FUNC_ADD;
  }
}
// The index is masked to three bits, so a larger value wraps instead of reading past the table: 9
// acts as 1, GL_LESS.
GLenum compare(uint32_t c) {
  static const GLenum kCompare[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                     GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return kCompare[c & 7];
}
// Masked to three bits in the same way as compare().
GLenum stencil_op(uint32_t o) {
  static const GLenum kOps[8] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
  return kOps[o & 7];
}
// Values without a case repeat, including 0, which is what the sampler states hold at the start.
GLint address_mode(uint32_t a) {
  switch (a) {
    case 2: return GL_CLAMP_TO_EDGE;
    case 6: return GL_CLAMP_TO_BORDER;
    case 1: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
  }
}

struct GlSurface final : Surface {
  using Surface::Surface;
  // Owned by the surface and deleted in release(), or in teardown() for the two default surfaces.
  // Zero means no GL texture has been made yet.
  GLuint texture = 0;
};

struct GlShader final : Shader {
  using Shader::Shader;
  // The compiled GL shader. It is deleted in release(), after the programs linked from it.
  GLuint object = 0;
};

// GL copy of a title texture, kept in textures_ under the header's address. The shape fields and
// the memory address record what the GL storage was made for, so texture_for can tell when the
// header has changed.
struct GlTexture {
  GLuint id = 0;
  uint32_t width = 0, height = 0, levels = 0, format = 0, address = 0;
  // False while the GL copy still has to be filled from memory. apply_samplers uploads such a
  // texture before it is used.
  bool uploaded = false;
};

// Wraps the program's main so every vertex program ends with the mapping
// from the title's conventions to GL's: pixels to clip space when the
// viewport transform is off, y negated (memory row 0 is the top row), depth
// from [0, 1] to [-1, 1], and the point size.
constexpr const char* kVertexEpilogue = R"(
#undef main
uniform vec4 kiln_screen;
void main() {
  kiln_program_main();
  vec4 p = gl_Position;
  if (kiln_screen.x > 0.5) {
    p.x = p.x * kiln_screen.y - p.w;
    p.y = p.y * kiln_screen.z - p.w;
  } else {
    p.y = -p.y;
  }
  p.z = 2.0 * p.z - p.w;
  gl_Position = p;
  gl_PointSize = kiln_screen.w;
}
)";

// Finds the GLSL source embedded in the microcode bytes: it starts at "#version" and runs to the
// next zero byte or the end of the data. The search length of 8 leaves out the literal's
// terminator. Without a match the result is empty, which create_shader treats as failure.
std::string glsl_text(const Shader& s) {
  const auto& m = s.microcode;
  static const char kVersion[] = "#version";
  auto it = std::search(m.begin(), m.end(), kVersion, kVersion + 8);
  if (it == m.end()) return {};
  auto end = std::find(it, m.end(), uint8_t(0));
  return std::string(it, end);
}

// GL objects belong to this class, while the host is borrowed and has to outlive it. Pointers
// passed to the setters are kept without taking a reference, so release() and resource_destroyed()
// have to clear them before the objects go away.
class GlBackend final : public GfxBackend {
 public:
  explicit GlBackend(GlHost* host) : host_(host), thread_(std::this_thread::get_id()) {}
  ~GlBackend() override { teardown(); }

  // The function table has to load first because every later step calls through it. The vertex
  // array is bound before any index buffer, since core GL keeps the element buffer binding in the
  // vertex array object.
  bool init() {
    if (!gl_.load(host_)) {
      if (auto* l = gpu_log()) l->error("gl back end: the context lacks OpenGL 3.3 core functions");
      return false;
    }
    gl_.GenVertexArrays(1, &vao_);
    gl_.BindVertexArray(vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    gl_.GenBuffers(1, &quad_ibo_);
    gl_.GenBuffers(2, ubo_);
    for (int i = 0; i < 2; ++i) {
      gl_.BindBuffer(GL_UNIFORM_BUFFER, ubo_[i]);
      gl_.BufferData(GL_UNIFORM_BUFFER, sizeof(constants_[i]), nullptr, GL_DYNAMIC_DRAW);
      // Binding point 0 holds the vertex registers and 1 the pixel registers. program_for ties the
      // uniform blocks to the same numbers.
      gl_.BindBufferBase(GL_UNIFORM_BUFFER, GLuint(i), ubo_[i]);
      // The buffers were allocated without contents, so the dirty range starts as the whole
      // register file and the first draw uploads every register, zeros included.
      dirty_low_[i] = 0;
      dirty_high_[i] = kConstantRegisters;
    }
    // Quads have no primitive of their own in core: one shared index buffer.
    std::vector<uint32_t> q(size_t(kQuadIndexCapacity) * 6);
    // Each quad becomes two triangles, (0, 1, 3) and (1, 2, 3). Quad 1 has b = 4 and gets 4, 5, 7,
    // 5, 6, 7. The largest index is 4 * 65536 - 1 = 262143, which is why the indices are 32 bits
    // wide.
    for (uint32_t i = 0; i < kQuadIndexCapacity; ++i) {
      uint32_t b = 4 * i;
      uint32_t* d = &q[size_t(i) * 6];
      d[0] = b, d[1] = b + 1, d[2] = b + 3, d[3] = b + 1, d[4] = b + 2, d[5] = b + 3;
    }
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(q.size() * 4), q.data(), GL_STATIC_DRAW);
    gl_.GenSamplers(kUnits, samplers_);
    gl_.GenFramebuffers(1, &fbo_);
    gl_.GenFramebuffers(1, &read_fbo_);
    gl_.FrontFace(GL_CW);  // the title's clockwise faces are GL's back faces after the y flip
    return gl_.GetError() == GL_NO_ERROR;
  }

  // --- device ---
  bool create_device(const PresentParams& p) override {
    // The default surfaces are made on the first call. Repeat calls reuse them and take over only
    // the parameters and the swap interval. The surfaces are not bound as targets here; that takes
    // set_render_target and set_depth_stencil_surface.
    check_thread();
    params_ = p;
    host_->set_swap_interval(p.interval);
    if (back_buffer_ == nullptr) back_buffer_ = make_surface(ResourceKind::Surface, p.width, p.height, p.format, 0);
    if (device_depth_ == nullptr)
      device_depth_ = make_surface(ResourceKind::DepthSurface, p.width, p.height, p.depth_format, 0);
    return back_buffer_ != nullptr && device_depth_ != nullptr;
  }
  void get_device_caps(Caps* out) override {
    out->src_blend_caps = out->dest_blend_caps = kBlendCapsBlendFactor;
    out->raster_caps = 0;
  }
  VideoMode video_mode() override { return VideoMode{}; }
  bool present_waited_for_display() const override { return host_->last_present_waited(); }

  void present() override {
    check_thread();
    // The picture shown is whatever sits in target slot 0 at this moment, which need not be the
    // back buffer. With an empty slot the window shows black below the overlays.
    auto* src = static_cast<GlSurface*>(targets_[0]);
    // A host that takes the surface itself returns true. Then no window drawing, overlay or swap
    // happens here, and no state is marked dirty.
    if (host_->present_surface(src ? src->texture : 0, src ? src->width : 0, src ? src->height : 0)) {
      ++presents_;
      return;
    }
    int w = 0, h = 0;
    host_->drawable_size(&w, &h);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both clears and blits obey the scissor, and clears obey the colour mask, so leftovers of
    // either would spoil the black bars or crop the picture.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    if (src != nullptr && w > 0 && h > 0) {
      // Fitted with its aspect kept, flipped once: row 0 is the top row.
      double scale = std::min(double(w) / src->width, double(h) / src->height);
      // A 1280x720 surface in a 1024x768 window gets scale min(0.8, 1.067) = 0.8, so dw = 1024, dh
      // = 576, x0 = 0 and y0 = 96. The blit below then maps source row 0 to window y 672 and the
      // last row to y 96, which puts row 0 at the top because GL counts window rows from the
      // bottom.
      int dw = int(src->width * scale), dh = int(src->height * scale);
      int x0 = (w - dw) / 2, y0 = (h - dh) / 2;
      attach_read(src->texture, false);
      gl_.BlitFramebuffer(0, 0, GLint(src->width), GLint(src->height), x0, y0 + dh, x0 + dw, y0,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
      gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    // The overlays draw straight into the window's framebuffer, over the whole window and not just
    // the fitted picture.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, w, h);
    if (w > 0 && h > 0) host_->draw_overlays(uint32_t(w), uint32_t(h));
    host_->swap();
    // The overlays leave their own state behind: rebind ours at the next draw.
    gl_.BindVertexArray(vao_);
    state_dirty_ = targets_dirty_ = true;
    ++presents_;
  }

  // --- resources ---
  GpuBuffer* create_buffer(ResourceKind kind, uint32_t length, uint32_t usage, uint32_t format) override {
    return gpu_buffer_create(kind, length, usage, format);
  }
  Surface* create_surface(ResourceKind kind, uint32_t w, uint32_t h, uint32_t fmt, uint32_t ms) override {
    // An invalid format or an empty size gives null instead of a surface without storage.
    if (fmt == kFormatInvalid || w == 0 || h == 0) return nullptr;
    return make_surface(kind, w, h, fmt, ms);
  }
  // The caller receives its own reference and has to give it back through release(). The same
  // holds for get_depth_stencil_surface().
  Surface* get_back_buffer() override {
    if (back_buffer_) ++back_buffer_->refs;
    return back_buffer_;
  }
  Surface* get_depth_stencil_surface() override {
    if (device_depth_) ++device_depth_->refs;
    return device_depth_;
  }
  int32_t create_texture_from_file(const char* path, uint32_t w, uint32_t h, uint32_t format,
                                   TextureHeader* out) override {
    check_thread();
    // The image loader fills the header and its memory first. The GL copy is made straight away,
    // so the first draw finds it uploaded.
    if (texture_from_image_file(path, w, h, format, out) < 0) return -1;
    upload_texture(out, texture_for(out));
    return 0;
  }
  void release(Resource* r) override {
    // Other holders remain while the count is above zero, and nothing else happens then. On the
    // last release, the pointers kept by the setters are cleared before the delete, because
    // bind_targets and prepare would otherwise follow them into freed memory.
    if (r == nullptr || --r->refs != 0) return;
    for (auto& t : targets_)
      if (t == r) t = nullptr, targets_dirty_ = true;
    if (depth_ == r) depth_ = nullptr, targets_dirty_ = true;
    if (r == back_buffer_) back_buffer_ = nullptr;
    if (r == device_depth_) device_depth_ = nullptr;
    if (auto* s = dynamic_cast<GlSurface*>(r)) gl_.DeleteTextures(1, &s->texture);
    if (auto* s = dynamic_cast<GlShader*>(r)) {
      // Programs are cached by the addresses of their parts. A later shader allocated at this
      // address would otherwise match the old entry and draw with the wrong program.
      forget_programs(s);
      gl_.DeleteShader(s->object);
      if (vs_ == s) vs_ = nullptr;
      if (ps_ == s) ps_ = nullptr;
    }
    if (auto* d = dynamic_cast<VertexDeclaration*>(r)) {
      // The declaration's address is part of the program key as well, so its entries go with it.
      forget_programs(d);
      if (decl_ == d) decl_ = nullptr;
    }
    // The buffer's memory is freed apart from the object that describes it, and has to be freed
    // before the delete while b->memory can still be read.
    if (auto* b = dynamic_cast<GpuBuffer*>(r)) gpu_physical_free(b->memory);
    delete r;
  }
  void resource_destroyed(const void* header) override {
    // The header's address is only compared here and never read through. Erasing the entry matters
    // because a new texture header may appear at the same address and would otherwise pick up the
    // old GL texture.
    auto it = textures_.find(header);
    if (it != textures_.end()) {
      gl_.DeleteTextures(1, &it->second.id);
      textures_.erase(it);
    }
    for (auto& t : bound_textures_)
      if (t == header) t = nullptr;
    if (stream_ == header) stream_ = nullptr;
    if (indices_ == header) indices_ = nullptr;
  }

  // Buffer data is read from the window at draw time; locks hand out its memory.
  void* lock_buffer(BufferHeader* h, uint32_t offset, uint32_t, uint32_t) override {
    // The pointer leads directly into the memory that draws read, which is why unlock_buffer has
    // nothing to do. The size and flags arguments are ignored, and an offset beyond the buffer's
    // length gives null.
    uint32_t address = buffer_address(*h);
    if (address == 0 || offset > h->length) return nullptr;
    uint8_t* p = gpu_pointer(address);
    return p ? p + offset : nullptr;
  }
  void unlock_buffer(BufferHeader*) override {}
  bool lock_texture(TextureHeader* h, uint32_t level, LockedRect* out, const Rect* rect, uint32_t) override {
    return texture_lock_rect(*h, level, rect, out);
  }
  void unlock_texture(TextureHeader* h) override {
    // The level that was locked is not recorded, so unlocking sends every level again.
    check_thread();
    upload_texture(h, texture_for(h));
  }
  void resource_wait_idle(const void*) override { gl_.Finish(); }

  // --- shaders ---
  VertexDeclaration* create_vertex_declaration(const VertexElement* elements) override {
    // The list has to end with the kDeclStreamEnd marker within 64 entries, which leaves room for
    // 63 real elements. Without the marker the declaration is dropped and null returned. The
    // marker itself is not stored.
    auto* d = new VertexDeclaration();
    for (int i = 0; i < 64; ++i) {
      if (elements[i].stream == kDeclStreamEnd) return d;
      d->elements.push_back(elements[i]);
    }
    delete d;
    return nullptr;
  }
  Shader* create_shader(ResourceKind kind, std::span<const uint8_t> image) override {
    check_thread();
    bool vertex = kind == ResourceKind::VertexShader;
    // Bytes 4 to 7 hold the length of the leading part, high byte first: 00 00 01 20 means 288
    // bytes. That part is kept as the header and the rest as the microcode, where the GLSL text is
    // looked for.
    uint32_t leading = (uint32_t(image[4]) << 24) | (uint32_t(image[5]) << 16) | (uint32_t(image[6]) << 8) | image[7];
    auto* s = new GlShader(kind);
    s->header.assign(image.begin(), image.begin() + leading);
    s->microcode.assign(image.begin() + leading, image.end());
    std::string text = glsl_text(*s);
    if (text.empty()) {
      if (auto* l = gpu_log()) l->error("gl back end: {} shader without GLSL text", vertex ? "vertex" : "pixel");
      delete s;
      return nullptr;
    }
    if (vertex) {
      // GLSL requires #version to come before anything else, so the rename of main goes in after
      // the first line. The title's main becomes kiln_program_main, which the appended epilogue
      // calls from the real main. The #line directive keeps the added define from shifting the
      // line numbers in compile messages.
      size_t eol = text.find('\n');
      if (eol == std::string::npos) eol = text.size();
      text = text.substr(0, eol) + "\n#define main kiln_program_main\n#line 2\n" +
             (eol < text.size() ? text.substr(eol + 1) : std::string()) + kVertexEpilogue;
    }
    s->object = gl_.CreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* src = text.c_str();
    gl_.ShaderSource(s->object, 1, &src, nullptr);
    gl_.CompileShader(s->object);
    GLint ok = 0;
    gl_.GetShaderiv(s->object, GL_COMPILE_STATUS, &ok);
    // The log has to be read before the shader object is deleted. The caller gets null, so a
    // shader that failed to compile never reaches program_for.
    if (!ok) {
      if (auto* l = gpu_log())
        l->error("gl back end: {} shader does not compile: {}", vertex ? "vertex" : "pixel", shader_log(s->object));
      gl_.DeleteShader(s->object);
      delete s;
      return nullptr;
    }
    return s;
  }
  void bind_vertex_shader(Shader* vs, uint32_t, VertexDeclaration* decl, const uint32_t*, Shader* ps) override {
    // Links ahead of time so that the first draw finds the program in the cache. The current
    // shaders are not changed.
    if (vs != nullptr && ps != nullptr) program_for(static_cast<GlShader*>(vs), static_cast<GlShader*>(ps), decl);
  }
  bool shaders_linked(Shader* vs, VertexDeclaration* decl, Shader* ps, std::string* log) override {
    // Both shaders must be non-null, since program_for reads their GL objects. The log is written
    // only when the link failed.
    const Program& p = program_for(static_cast<GlShader*>(vs), static_cast<GlShader*>(ps), decl);
    if (!p.ok && log) *log = p.log;
    return p.ok;
  }
  // Affects programs linked from now on. Entries already in the cache keep their result, so a
  // program refused for the test stays refused after the switch is turned off, until one of its
  // parts is released.
  void fail_links_for_test(bool fail) { fail_links_ = fail; }
  void set_declaration(VertexDeclaration* d) override { decl_ = d; }
  void set_vertex_shader(Shader* vs) override { vs_ = static_cast<GlShader*>(vs); }
  void set_pixel_shader(Shader* ps) override { ps_ = static_cast<GlShader*>(ps); }
  void set_shader_constants(bool pixel, uint32_t reg, const float* data, uint32_t nregs) override {
    // A range that does not fit is dropped whole rather than cut short. Comparing nregs with the
    // room left avoids the overflow that reg + nregs could have.
    if (nregs == 0 || reg >= kConstantRegisters || nregs > kConstantRegisters - reg) return;
    int i = pixel ? 1 : 0;
    std::memcpy(constants_[i][reg], data, size_t(nregs) * 16);
    // One span covers all writes since the last upload. Writing registers 2 and 3 and later
    // register 10 gives low 2 and high 11, so nine registers are sent, including the untouched
    // ones between.
    dirty_low_[i] = std::min(dirty_low_[i], reg);
    dirty_high_[i] = std::max(dirty_high_[i], reg + nregs);
  }

  // --- states ---
  void set_render_state(uint32_t, uint32_t) override {}
  void set_blend_control(uint32_t slot, uint32_t word) override {
    if (slot == 0) blend_word_ = word, state_dirty_ = true;  // one blend for every target in core 3.3
  }
  void set_blend_factor(uint32_t argb) override { blend_factor_ = argb, state_dirty_ = true; }
  void set_cull_mode(uint32_t v) override { cull_ = v, state_dirty_ = true; }
  void set_depth(uint32_t which, uint32_t v) override {
    if (which < 3) depth_state_[which] = v, state_dirty_ = true;
  }
  void set_depth_bias(bool slope, float v) override { (slope ? slope_bias_ : depth_bias_) = v, state_dirty_ = true; }
  void set_stencil(uint32_t which, uint32_t v) override {
    if (which < 7) stencil_[which] = v, state_dirty_ = true;
  }
  void set_texture(uint32_t stage, TextureHeader* t) override {
    // The header is only remembered here. Its GL copy is made or refreshed in apply_samplers at
    // the next draw, so memory written before then is still picked up if the texture has not been
    // uploaded.
    if (stage < kUnits) bound_textures_[stage] = t;
  }
  void set_sampler(uint32_t stage, uint32_t which, uint32_t v) override {
    if (stage < kUnits && which < kSamplerStates) sampler_states_[stage][which] = v, sampler_dirty_[stage] = true;
  }
  void set_sampler_lod_bias(uint32_t, float) override {}
  void set_render_target(uint32_t slot, Surface* s) override {
    // Setting the same surface again leaves the viewport alone. A real change makes bind_targets
    // take the viewport size from the new target.
    if (slot < kTargetSlots && targets_[slot] != s) targets_[slot] = s, targets_dirty_ = true, reset_viewport_ = true;
  }
  void set_depth_stencil_surface(Surface* s) override {
    if (depth_ != s) depth_ = s, targets_dirty_ = true;
  }
  void clear(uint32_t flags, uint32_t argb, float depth, uint32_t stencil) override {
    check_thread();
    // The targets go first because the clear acts on the bound framebuffer, and a clear may be the
    // first use of a newly set target.
    bind_targets();
    gl_.Disable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    // Any of the four low bits clears every bound colour target, since GL clears all enabled draw
    // buffers at once. The colour is ARGB: 0x80FF0000 gives red 1, green 0, blue 0 and alpha
    // 128/255, about 0.5.
    if (flags & 0xF) {
      gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      gl_.ClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
                     float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & 0x10) && depth_) {
      // GL clears obey the write masks, so a depth mask left off by an earlier draw would turn
      // this clear into nothing. The stencil mask below is opened for the same reason.
      gl_.DepthMask(GL_TRUE);
      gl_.ClearDepth(depth);
      bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & 0x20) && depth_) {
      gl_.StencilMask(0xFF);
      gl_.ClearStencil(GLint(stencil));
      bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits) gl_.Clear(bits);
    // The masks and the scissor set above differ from what the recorded state asks for, so the
    // next draw has to apply it again.
    state_dirty_ = true;
  }
  void resolve(TextureHeader* dest) override {
    check_thread();
    auto* src = static_cast<GlSurface*>(targets_[0]);
    if (dest == nullptr || src == nullptr) return;
    // Fetching the entry first makes sure the destination has GL storage of the right size and
    // format before it is attached.
    GlTexture& t = texture_for(dest);
    attach_read(src->texture, false);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    // The framebuffer is the one the draws use, so targets from earlier draws may still be
    // attached. They are detached so that only the destination receives the copy.
    for (uint32_t i = 1; i < kTargetSlots; ++i)
      gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
    gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
    GLenum one = GL_COLOR_ATTACHMENT0;
    gl_.DrawBuffers(1, &one);
    gl_.Disable(GL_SCISSOR_TEST);
    // Source and destination may differ in size, in which case the copy is scaled with nearest
    // filtering. Neither side is flipped, so row 0 stays row 0.
    gl_.BlitFramebuffer(0, 0, GLint(src->width), GLint(src->height), 0, 0, GLint(t.width), GLint(t.height),
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Without this the next draw that samples the texture would upload the title's memory over the
    // resolved picture.
    t.uploaded = true;  // the GPU copy is newer than the memory now
    targets_dirty_ = true;
  }
  void set_stream_source(uint32_t stream, BufferHeader* buf, uint32_t offset, uint32_t stride) override {
    if (stream != 0) return;  // the title draws from stream 0 only
    stream_ = buf, stream_offset_ = offset, stream_stride_ = stride;
  }
  void set_indices(BufferHeader* buf) override { indices_ = buf; }

  void draw_primitive(uint32_t type, uint32_t start, uint32_t count) override {
    check_thread();
    if (count == 0 || stream_ == nullptr || stream_stride_ == 0) return;
    uint8_t* base = gpu_pointer(buffer_address(*stream_));
    // Computed in 64 bits, because start * stride can exceed 32 bits and a wrapped value could
    // pass the length test below.
    uint64_t from = uint64_t(stream_offset_) + uint64_t(start) * stream_stride_;
    uint64_t bytes = uint64_t(count) * stream_stride_;
    if (base == nullptr || from + bytes > stream_->length) return;  // never reads past the buffer
    // Only points need the program to set the point size, hence the test for type 1.
    if (!prepare(type == 1)) return;
    // The copy starts at the first vertex used, so the draws below count from 0 whatever start
    // was.
    stream_vertices(base + from, bytes);
    switch (type) {
      case 13: {
        // Spare vertices are left out: a count of 10 gives 2 quads and 12 indices. Quads beyond
        // the shared index buffer's capacity are not drawn.
        uint32_t quads = std::min(count / 4, kQuadIndexCapacity);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ibo_);
        gl_.DrawElementsBaseVertex(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr, 0);
        break;
      }
      case 1: gl_.DrawArrays(GL_POINTS, 0, GLsizei(count)); break;
      // Line and triangle lists are cut to whole primitives: 5 vertices make 2 lines from 4 of
      // them, and 8 make 2 triangles from 6.
      case 2: gl_.DrawArrays(GL_LINES, 0, GLsizei(count - count % 2)); break;
      case 4: gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(count - count % 3)); break;
      case 5: gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(count)); break;
      default: break;
    }
  }
  void draw_indexed_primitive(uint32_t type, int32_t base_vertex, uint32_t start, uint32_t count) override {
    check_thread();
    // Only indexed triangle lists are drawn; other types return without an effect.
    if (type != 4 || count == 0 || stream_ == nullptr || indices_ == nullptr || stream_stride_ == 0) return;
    uint8_t* vbase = gpu_pointer(buffer_address(*stream_));
    uint8_t* ibase = gpu_pointer(buffer_address(*indices_));
    // Indices are 16 bits wide, so start and count double into bytes. 64-bit sums keep the range
    // test free of wrap-around.
    uint64_t ifrom = uint64_t(start) * 2, ibytes = uint64_t(count) * 2;
    if (vbase == nullptr || ibase == nullptr || ifrom + ibytes > indices_->length ||
        stream_offset_ >= stream_->length)
      return;
    if (!prepare(false)) return;
    // The highest index is not searched for, so everything from the stream offset to the end of
    // the buffer is sent. Base vertex and indices then count from the stream offset.
    stream_vertices(vbase + stream_offset_, stream_->length - stream_offset_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), ibase + ifrom, GL_STREAM_DRAW);
    gl_.DrawElementsBaseVertex(GL_TRIANGLES, GLsizei(count - count % 3), GL_UNSIGNED_SHORT, nullptr, base_vertex);
  }
  void* begin_vertices(uint32_t type, uint32_t count, uint32_t stride) override {
    // The product is taken in 64 bits and limited to 1 MiB, a batch of exactly that size being
    // allowed. Null means no batch was started by this call.
    if (count == 0 || stride == 0 || uint64_t(count) * stride > (1u << 20)) return nullptr;
    immediate_type_ = type, immediate_count_ = count, immediate_stride_ = stride;
    // The caller writes its vertices into this memory, which starts zeroed. The pointer is good
    // until end_vertices or the next begin_vertices, and the draw happens in end_vertices.
    immediate_.assign(size_t(count) * stride, 0);
    return immediate_.data();
  }
  void end_vertices() override {
    check_thread();
    if (immediate_.empty()) return;
    std::vector<uint8_t> v;
    uint32_t n = immediate_count_, s = immediate_stride_;
    if (immediate_type_ == kPrimitiveRectList && n >= 3) {
      // A rectangle from three corners: the fourth is v0 + v2 - v1, per float.
      v.resize(size_t(s) * 6);
      // Works on whole floats across the stride, so texture coordinates are completed like
      // positions. Corners (0, 0), (100, 0) and (100, 50) give a fourth of (0, 50). Memcpy is used
      // because the byte vector promises no float objects to read through.
      std::vector<uint8_t> fourth(s);
      for (uint32_t i = 0; i + 4 <= s; i += 4) {
        float a, b, c;
        std::memcpy(&a, &immediate_[i], 4);
        std::memcpy(&b, &immediate_[s + i], 4);
        std::memcpy(&c, &immediate_[2 * s + i], 4);
        float d = a + c - b;
        std::memcpy(&fourth[i], &d, 4);
      }
      // Two triangles sharing the diagonal from v0 to v2: (v0, v1, v2) and (v0, v2, fourth).
      const uint8_t* corners[6] = {&immediate_[0], &immediate_[s], &immediate_[2 * s],
                                   &immediate_[0], &immediate_[2 * s], fourth.data()};
      for (int i = 0; i < 6; ++i) std::memcpy(&v[size_t(i) * s], corners[i], s);
      n = 6;
    } else {
      v = immediate_;
      // Other types are drawn as a triangle list, with vertices that do not fill a triangle left
      // out.
      n -= n % 3;
    }
    // Emptied before the early return, so a batch that cannot be drawn is used up too and a second
    // end_vertices does nothing.
    immediate_.clear();
    // The stride is passed on because immediate vertices are packed by their own stride and not by
    // the one set with the stream.
    if (n == 0 || !prepare(false, s)) return;
    stream_vertices(v.data(), v.size(), s);
    gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(n));
  }
  void set_viewport_transform(bool on) override { viewport_transform_ = on; }
  void set_mode_bit(uint32_t) override {}  // no effect here
  void set_point_sprite(bool on) override { point_sprite_ = on; }
  void set_point_size(float size) override { point_size_ = size; }

  // Fences are plain counters with no GL object behind them. Waiting on one finishes all earlier
  // GL work, whatever its number. Draws copy their vertex and index bytes at the time of the call,
  // so the title's memory is not read by the GPU later on.
  uint32_t insert_fence() override { return ++fence_; }
  bool block_on_fence(uint32_t) override {
    gl_.Finish();
    return true;
  }
  bool is_fence_pending(uint32_t) override { return false; }
  void block_until_idle() override { gl_.Finish(); }

  // --- read-back for tests and captures ---
  bool read_surface(Surface* s, std::vector<uint8_t>* rgba) {
    auto* g = dynamic_cast<GlSurface*>(s);
    // Depth surfaces are refused because the read goes through a colour attachment.
    if (g == nullptr || g->kind != ResourceKind::Surface) return false;
    return read_texture_id(g->texture, g->width, g->height, rgba);
  }
  bool read_surface_float(Surface* s, std::vector<float>* rgba) {
    auto* g = dynamic_cast<GlSurface*>(s);
    if (g == nullptr || g->kind != ResourceKind::Surface) return false;
    // Reads floats so that values outside [0, 1] in half-float targets survive, where a byte read
    // would clamp them.
    attach_read(g->texture, false);
    rgba->assign(size_t(g->width) * g->height * 4, 0.0f);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, GLsizei(g->width), GLsizei(g->height), GL_RGBA, GL_FLOAT, rgba->data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    targets_dirty_ = true;
    return gl_.GetError() == GL_NO_ERROR;
  }
  bool read_texture(TextureHeader* h, std::vector<uint8_t>* rgba) {
    // Looks the texture up without creating or uploading it, so the result is what GL holds now.
    // False means the header has no GL copy yet.
    auto it = textures_.find(h);
    if (it == textures_.end()) return false;
    return read_texture_id(it->second.id, it->second.width, it->second.height, rgba);
  }

 private:
  // Cached link result, kept for failures too. A failed entry has id 0 and the driver's log.
  struct Program {
    GLuint id = 0;
    // Location of kiln_screen, or -1 when the linked program has no such active uniform. prepare()
    // then skips setting it.
    GLint screen = -1;
    bool ok = false;
    std::string log;  // the driver's message when it did not link
  };

  void check_thread() {
    // Warns once per backend and lets the call go on. GL calls act on the context current on the
    // calling thread, so use from another thread usually has nothing to act on.
    if (std::this_thread::get_id() != thread_ && !warned_thread_) {
      warned_thread_ = true;
      if (auto* l = gpu_log()) l->error("gl back end: called from a thread other than the one that made it");
    }
  }

  Surface* make_surface(ResourceKind kind, uint32_t w, uint32_t h, uint32_t fmt, uint32_t ms) {
    auto* s = new GlSurface(kind);
    s->width = w, s->height = h, s->format = fmt, s->multisample = ms;
    // Depth surfaces are stored as 24-bit depth with 8-bit stencil whatever format was asked for,
    // which matches the combined attachment used in bind_targets. The requested format and sample
    // count are only recorded.
    GlFormat f = gl_format(kind == ResourceKind::DepthSurface ? kFormatD24S8 : fmt);
    gl_.GenTextures(1, &s->texture);
    gl_.BindTexture(GL_TEXTURE_2D, s->texture);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The texture has a single level. GL's default maximum level is far higher, so this tells it
    // that no further levels are expected.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, f.internal, GLsizei(w), GLsizei(h), 0, f.format, f.type, nullptr);
    return s;
  }

  std::string shader_log(GLuint s) {
    GLint n = 0;
    gl_.GetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    // At least one byte, so the driver has room for its terminator even when it reports no log.
    // Returning c_str() cuts the text at the first zero and drops the padding.
    std::string text(size_t(std::max(n, 1)), '\0');
    gl_.GetShaderInfoLog(s, GLsizei(text.size()), nullptr, text.data());
    return text.c_str();
  }

  Program& program_for(GlShader* vs, GlShader* ps, VertexDeclaration* decl) {
    // Returns the cached program for this combination or links it now. The reference stays valid
    // while other entries come and go, because std::map does not move its elements.
    auto key = std::make_tuple(static_cast<const void*>(vs), static_cast<const void*>(ps),
                               static_cast<const void*>(decl));
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second;
    Program& p = programs_[key];
    p.id = gl_.CreateProgram();
    gl_.AttachShader(p.id, vs->object);
    gl_.AttachShader(p.id, ps->object);
    gl_.LinkProgram(p.id);
    GLint ok = 0;
    gl_.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (fail_links_) {
      ok = 0;
      p.log = "refused for the test";
    }
    if (!ok) {
      if (p.log.empty()) {
        GLint n = 0;
        gl_.GetProgramiv(p.id, GL_INFO_LOG_LENGTH, &n);
        std::string text(size_t(std::max(n, 1)), '\0');
        gl_.GetProgramInfoLog(p.id, GLsizei(text.size()), nullptr, text.data());
        p.log = text.c_str();
      }
      if (auto* l = gpu_log()) l->error("gl back end: program does not link: {}", p.log);
      // The entry stays in the map with ok false, so later draws with the same parts are turned
      // away without linking and logging again.
      gl_.DeleteProgram(p.id);
      p.id = 0;
      return p;
    }
    const char* blocks[2] = {"VertexRegisters", "PixelRegisters"};
    for (GLuint i = 0; i < 2; ++i) {
      GLuint index = gl_.GetUniformBlockIndex(p.id, blocks[i]);
      // A program that uses no registers of one kind has no such active block, which is not an
      // error.
      if (index != GL_INVALID_INDEX) gl_.UniformBlockBinding(p.id, index, i);
    }
    // Uniform1i writes to the program in use, so the new program has to be made current before the
    // sampler units are set. That bypasses current_program_, which is reset below so that
    // prepare() binds its program again.
    gl_.UseProgram(p.id);
    for (int u = 0; u < int(kUnits); ++u) {
      char name[4] = {'s', char('0' + u), 0, 0};
      GLint loc = gl_.GetUniformLocation(p.id, name);
      if (loc >= 0) gl_.Uniform1i(loc, u);
    }
    p.screen = gl_.GetUniformLocation(p.id, "kiln_screen");
    p.ok = true;
    current_program_ = 0;
    return p;
  }

  void forget_programs(const void* object) {
    for (auto it = programs_.begin(); it != programs_.end();) {
      auto [a, b, c] = it->first;
      if (a == object || b == object || c == object) {
        if (it->second.id) gl_.DeleteProgram(it->second.id);
        // GL may hand out a deleted name again. A stale value here would make prepare() take a new
        // program with that name for the one already in use.
        if (current_program_ == it->second.id) current_program_ = 0;
        it = programs_.erase(it);
      } else {
        ++it;
      }
    }
  }

  GlTexture& texture_for(TextureHeader* h) {
    // Returns the GL copy for a header, allocating its storage anew when size, format, level count
    // or memory address has changed. New storage is empty and marked as not uploaded; the caller
    // has to fill it. This binds the texture to the active unit on some paths only, so callers
    // bind it themselves.
    GlTexture& t = textures_[h];
    uint32_t levels = std::max(1u, h->levels);
    if (t.id != 0 && t.width == h->width && t.height == h->height && t.format == h->format && t.levels == levels &&
        t.address == h->address)
      return t;
    if (t.id == 0) gl_.GenTextures(1, &t.id);
    t.width = std::max(1u, h->width), t.height = std::max(1u, h->height), t.format = h->format;
    t.levels = levels, t.address = h->address, t.uploaded = false;
    GlFormat f = gl_format(h->format);
    gl_.BindTexture(GL_TEXTURE_2D, t.id);
    // Sampling with mipmaps needs every level up to this maximum to exist, so it has to match the
    // levels allocated below.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
    uint32_t w = t.width, ht = t.height;
    // Each level halves both sides and stops at 1: 256x2 with 4 levels gives 256x2, 128x1, 64x1
    // and 32x1.
    for (uint32_t l = 0; l < levels; ++l) {
      gl_.TexImage2D(GL_TEXTURE_2D, GLint(l), f.internal, GLsizei(w), GLsizei(ht), 0, f.format, f.type, nullptr);
      w = std::max(1u, w / 2), ht = std::max(1u, ht / 2);
    }
    return t;
  }

  void upload_texture(TextureHeader* h, GlTexture& t) {
    uint8_t* p = gpu_pointer(h->address);
    GlFormat f = gl_format(h->format);
    // Leaves the uploaded flag as it is, so a texture without reachable memory is tried again at
    // the next draw.
    if (p == nullptr || f.depth) return;
    gl_.BindTexture(GL_TEXTURE_2D, t.id);
    // Rows are packed without padding. GL's default alignment of 4 would read a one-byte format of
    // width 3 as 4 bytes per row and skew the picture.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uint32_t w = t.width, ht = t.height;
    for (uint32_t l = 0; l < t.levels; ++l) {
      // A level that would run past the texture's data ends the upload. The levels before it are
      // kept and the rest stay without data, yet the texture counts as uploaded and is not tried
      // again at every draw.
      if (uint64_t(texture_level_offset(*h, l)) + uint64_t(w) * ht * texture_format_bytes(h->format) >
          h->data_size)
        break;
      gl_.TexImage2D(GL_TEXTURE_2D, GLint(l), f.internal, GLsizei(w), GLsizei(ht), 0, f.format, f.type,
                     p + texture_level_offset(*h, l));
      w = std::max(1u, w / 2), ht = std::max(1u, ht / 2);
    }
    t.uploaded = true;
  }

  void attach_read(GLuint texture, bool depth) {
    // Uses a framebuffer of its own, so reading does not disturb the attachments of the one used
    // for drawing. Callers unbind it when they are done.
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, read_fbo_);
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, depth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                             GL_TEXTURE_2D, texture, 0);
    gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
  }

  bool read_texture_id(GLuint id, uint32_t w, uint32_t h, std::vector<uint8_t>* rgba) {
    attach_read(id, false);
    // Four bytes per pixel with no row padding, starting at texture row 0, which is the picture's
    // top row for surfaces.
    rgba->assign(size_t(w) * h * 4, 0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    targets_dirty_ = true;
    return gl_.GetError() == GL_NO_ERROR;
  }

  // Attaches the current targets to the draw framebuffer if anything has changed them since the
  // last call. Draws and clears both come through here.
  void bind_targets() {
    if (!targets_dirty_) return;
    targets_dirty_ = false;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    GLenum buffers[kTargetSlots];
    GLsizei count = 0;
    for (uint32_t i = 0; i < kTargetSlots; ++i) {
      auto* s = static_cast<GlSurface*>(targets_[i]);
      gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, s ? s->texture : 0, 0);
      // Empty slots between used ones become GL_NONE, so that shader output i still goes to slot
      // i. With slots 0 and 2 set, the list is attachment 0, none, attachment 2, and count is 3.
      buffers[i] = s ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
      if (s) count = GLsizei(i + 1);
    }
    auto* d = static_cast<GlSurface*>(depth_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, d ? d->texture : 0, 0);
    // A depth-only pass writes no colour, and the draw buffer list has to say so explicitly.
    if (count == 0) {
      GLenum none = GL_NONE;
      gl_.DrawBuffers(1, &none);
    } else {
      gl_.DrawBuffers(count, buffers);
    }
    Surface* size_of = targets_[0] ? targets_[0] : depth_;
    if (size_of != nullptr && reset_viewport_) {
      // A change of target resets the viewport to the slot-0 target's size.
      target_w_ = size_of->width, target_h_ = size_of->height;
      // Cleared only once a size was found. With neither a colour nor a depth target the old size
      // stays, and the reset waits for the next target. prepare() uses the same size to map pixels
      // to clip space.
      reset_viewport_ = false;
    }
    gl_.Viewport(0, 0, GLsizei(target_w_), GLsizei(target_h_));
  }

  void apply_state() {
    if (!state_dirty_) return;
    state_dirty_ = false;
    // Blend: slot 0's control word.
    uint32_t cs = blend_word_ & 0x1F, co = (blend_word_ >> 5) & 7, cd = (blend_word_ >> 8) & 0xFF;
    // The low half of the word controls colour and the high half alpha, each with 5 bits of source
    // factor, 3 bits of operation and 8 bits of destination factor. 0x07060706 decodes to source
    // alpha and one minus source alpha with addition in both halves.
    uint32_t as = (blend_word_ >> 16) & 0x1F, ao = (blend_word_ >> 21) & 7, ad = blend_word_ >> 24;
    bool opaque = cs == 1 && co == 0 && cd == 0 && as == 1 && ao == 0 && ad == 0;
    // 0x00010001 is one times source plus zero times destination, which equals no blending. The
    // word 0 is the value before any was set; decoded literally it would multiply both sides by
    // zero and draw black, so it also means no blending.
    if (blend_word_ == 0 || opaque) {
      gl_.Disable(GL_BLEND);
    } else {
      gl_.Enable(GL_BLEND);
      gl_.BlendEquationSeparate(blend_op(co), blend_op(ao));
      gl_.BlendFuncSeparate(blend_factor(cs), blend_factor(cd), blend_factor(as), blend_factor(ad));
      uint32_t f = blend_factor_;
      gl_.BlendColor(float((f >> 16) & 0xFF) / 255.0f, float((f >> 8) & 0xFF) / 255.0f, float(f & 0xFF) / 255.0f,
                     float(f >> 24) / 255.0f);
    }
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Cull: 0 none, 2 the title's clockwise faces, 6 its counter-clockwise ones.
    if (cull_ == 2 || cull_ == 6) {
      gl_.Enable(GL_CULL_FACE);
      gl_.CullFace(cull_ == 2 ? GL_BACK : GL_FRONT);
    } else {
      gl_.Disable(GL_CULL_FACE);
    }
    bool depth_bound = depth_ != nullptr;
    // GL writes no depth while the depth test is off. When only writing is asked for, the test is
    // therefore enabled with GL_ALWAYS, which lets every fragment pass.
    if (depth_bound && (depth_state_[kZEnable] || depth_state_[kZWriteEnable])) {
      gl_.Enable(GL_DEPTH_TEST);
      gl_.DepthFunc(depth_state_[kZEnable] ? compare(depth_state_[kZFunc]) : GL_ALWAYS);
      gl_.DepthMask(depth_state_[kZWriteEnable] ? GL_TRUE : GL_FALSE);
    } else {
      gl_.Disable(GL_DEPTH_TEST);
    }
    if (depth_bias_ != 0.0f || slope_bias_ != 0.0f) {
      gl_.Enable(GL_POLYGON_OFFSET_FILL);
      // GL takes the constant offset in the smallest steps of the depth buffer. Depth surfaces
      // have 24 bits, so a bias given as a fraction of the depth range is scaled by 2^24 - 1:
      // 0.0001 becomes about 1678 steps.
      gl_.PolygonOffset(slope_bias_, depth_bias_ * 16777215.0f);
    } else {
      gl_.Disable(GL_POLYGON_OFFSET_FILL);
    }
    if (depth_bound && stencil_[kStencilEnable]) {
      gl_.Enable(GL_STENCIL_TEST);
      gl_.StencilFunc(compare(stencil_[kStencilFunc]), GLint(stencil_[kStencilRef]), stencil_[kStencilMask]);
      gl_.StencilOp(stencil_op(stencil_[kStencilFail]), stencil_op(stencil_[kStencilZFail]),
                    stencil_op(stencil_[kStencilPass]));
      gl_.StencilMask(0xFF);
    } else {
      gl_.Disable(GL_STENCIL_TEST);
    }
  }

  void apply_samplers() {
    for (uint32_t u = 0; u < kUnits; ++u) {
      TextureHeader* h = bound_textures_[u];
      // The unit has to be selected first, because texture_for, upload_texture and the binds below
      // all act on the active one.
      gl_.ActiveTexture(GL_TEXTURE0 + u);
      if (h == nullptr) {
        gl_.BindTexture(GL_TEXTURE_2D, 0);
        continue;
      }
      GlTexture& t = texture_for(h);
      if (!t.uploaded) upload_texture(h, t);
      gl_.BindTexture(GL_TEXTURE_2D, t.id);
      // The sampler object overrides the filter and wrap settings stored in the texture, so one
      // texture can be sampled differently on two units.
      gl_.BindSampler(u, samplers_[u]);
      // The minifying filter depends on the number of levels, so a texture with another level
      // count forces an update even when no sampler state changed. Linear filtering gives
      // GL_LINEAR for one level and GL_LINEAR_MIPMAP_LINEAR for several.
      if (sampler_dirty_[u] || sampler_levels_[u] != t.levels) {
        sampler_dirty_[u] = false;
        sampler_levels_[u] = t.levels;
        const uint32_t* s = sampler_states_[u];
        bool linear_mag = s[kMagFilter] != 0, linear_min = s[kMinFilter] != 0;
        GLint min = linear_min ? GL_LINEAR : GL_NEAREST;
        if (t.levels > 1) min = linear_min ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        gl_.SamplerParameteri(samplers_[u], GL_TEXTURE_MIN_FILTER, min);
        gl_.SamplerParameteri(samplers_[u], GL_TEXTURE_MAG_FILTER, linear_mag ? GL_LINEAR : GL_NEAREST);
        gl_.SamplerParameteri(samplers_[u], GL_TEXTURE_WRAP_S, address_mode(s[kAddressU]));
        gl_.SamplerParameteri(samplers_[u], GL_TEXTURE_WRAP_T, address_mode(s[kAddressV]));
        const float border[4] = {0, 0, 0, 0};
        gl_.SamplerParameterfv(samplers_[u], GL_TEXTURE_BORDER_COLOR, border);
      }
    }
    // Back to unit 0, so later binds made while creating or uploading textures do not replace the
    // ones set up here on the higher units.
    gl_.ActiveTexture(GL_TEXTURE0);
  }

  void upload_constants() {
    for (int i = 0; i < 2; ++i) {
      // Low at or above high means nothing was written since the last upload.
      if (dirty_high_[i] <= dirty_low_[i]) continue;
      gl_.BindBuffer(GL_UNIFORM_BUFFER, ubo_[i]);
      gl_.BufferSubData(GL_UNIFORM_BUFFER, GLintptr(dirty_low_[i]) * 16,
                        GLsizeiptr(dirty_high_[i] - dirty_low_[i]) * 16, constants_[i][dirty_low_[i]]);
      gl_.BindBufferBase(GL_UNIFORM_BUFFER, GLuint(i), ubo_[i]);
      // An empty range turned inside out: the first write's min and max then yield exactly the
      // registers written.
      dirty_low_[i] = kConstantRegisters;
      dirty_high_[i] = 0;
    }
  }

  // Everything a draw needs; false when no linked program can draw it.
  bool prepare(bool points, uint32_t stride = 0) {
    // Runs before the vertices are streamed, and the order inside matters: bind_targets may update
    // the target size that the uniform below uses, and linking or uploading textures changes
    // bindings that are set afterwards.
    if (vs_ == nullptr || ps_ == nullptr) return false;
    Program& p = program_for(vs_, ps_, decl_);
    if (!p.ok) return false;
    bind_targets();
    apply_state();
    apply_samplers();
    upload_constants();
    gl_.BindVertexArray(vao_);
    // Skips the bind when the program is already in use. A program id of 0 never gets here because
    // failed links return above.
    if (current_program_ != p.id) gl_.UseProgram(p.id), current_program_ = p.id;
    // Vertices given directly in pixels are not meant to be clipped by depth, so the near and far
    // planes are turned into a clamp for them.
    if (!viewport_transform_) gl_.Enable(GL_DEPTH_CLAMP); else gl_.Disable(GL_DEPTH_CLAMP);
    if (points && point_sprite_) gl_.Enable(GL_PROGRAM_POINT_SIZE); else gl_.Disable(GL_PROGRAM_POINT_SIZE);
    // Set for every draw, since uniforms belong to the program while these values belong to the
    // backend. With the transform off and a 1280x720 target, the scales are 2/1280 and 2/720:
    // pixel x 640 with w 1 maps to 640 * 2 / 1280 - 1 = 0, and pixel y 0 maps to -1, where GL
    // keeps row 0.
    if (p.screen >= 0)
      gl_.Uniform4f(p.screen, viewport_transform_ ? 0.0f : 1.0f, 2.0f / float(std::max(1u, target_w_)),
                    2.0f / float(std::max(1u, target_h_)), point_size_);
    // Remembered for stream_vertices, which falls back to it when called without a stride.
    attrib_stride_ = stride ? stride : stream_stride_;
    return true;
  }

  // Copies the vertex bytes into the streaming buffer and points the
  // attributes of the declaration at them.
  void stream_vertices(const uint8_t* data, uint64_t bytes, uint32_t stride = 0) {
    if (stride == 0) stride = attrib_stride_;
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Allocates new storage for each draw, so the driver can keep the old contents for draws still
    // in flight. Attribute offsets count from the first byte passed in.
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
    bool used[kMaxAttribs] = {};
    if (decl_ != nullptr) {
      for (const VertexElement& e : decl_->elements) {
        GLuint loc = attrib_location(e.usage, e.usage_index);
        // Skips elements the programs have no location for and those that start outside the
        // vertex. They then read the default value set at the end.
        if (loc >= kMaxAttribs || e.offset >= stride) continue;
        GLint size = 4;
        GLenum type = GL_FLOAT;
        GLboolean norm = GL_FALSE;
        switch (e.type) {
          case kDeclTypeFloat1: size = 1; break;
          case kDeclTypeFloat2: size = 2; break;
          case kDeclTypeFloat3: size = 3; break;
          case kDeclTypeFloat4: size = 4; break;
          // GL_BGRA in place of a size swaps the channels for colours stored blue first. GL
          // accepts it here only with normalized unsigned bytes, so 255 arrives as 1.0.
          case kDeclTypeColour: size = GL_BGRA, type = GL_UNSIGNED_BYTE, norm = GL_TRUE; break;
          default: continue;
        }
        gl_.EnableVertexAttribArray(loc);
        gl_.VertexAttribPointer(loc, size, type, norm, GLsizei(stride), reinterpret_cast<const void*>(uintptr_t(e.offset)));
        used[loc] = true;
      }
    }
    // A missing element reads (0, 0, 0, 1).
    for (GLuint loc = 0; loc < kMaxAttribs; ++loc) {
      if (used[loc]) continue;
      // The vertex array object remembers arrays enabled by earlier declarations. One left on
      // would read its old offset from the new vertex data.
      gl_.DisableVertexAttribArray(loc);
      gl_.VertexAttrib4f(loc, 0, 0, 0, 1);
    }
  }

  void teardown() {
    // Also runs after a failed load, when the function pointers may be null. The maps and the
    // default surfaces are empty then, so these loops make no GL calls. The GL context has to be
    // current otherwise.
    for (auto& [k, p] : programs_)
      if (p.id) gl_.DeleteProgram(p.id);
    programs_.clear();
    for (auto& [h, t] : textures_) gl_.DeleteTextures(1, &t.id);
    textures_.clear();
    // The two default surfaces are the only ones deleted here, whatever their reference count.
    // Surfaces handed out by create_surface go through release().
    for (Surface* s : {back_buffer_, device_depth_})
      if (auto* g = static_cast<GlSurface*>(s)) gl_.DeleteTextures(1, &g->texture);
    delete back_buffer_;
    delete device_depth_;
    // One pointer stands for the whole table: without it, nothing was loaded and no GL object was
    // made.
    if (gl_.DeleteBuffers) {
      gl_.DeleteBuffers(1, &vbo_);
      gl_.DeleteBuffers(1, &ibo_);
      gl_.DeleteBuffers(1, &quad_ibo_);
      gl_.DeleteBuffers(2, ubo_);
      gl_.DeleteSamplers(kUnits, samplers_);
      gl_.DeleteFramebuffers(1, &fbo_);
      gl_.DeleteFramebuffers(1, &read_fbo_);
      gl_.DeleteVertexArrays(1, &vao_);
    }
  }

  GlHost* host_;
  std::thread::id thread_;
  bool warned_thread_ = false;
  GlFunctions gl_;
  PresentParams params_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, quad_ibo_ = 0, ubo_[2] = {}, fbo_ = 0, read_fbo_ = 0;
  GLuint samplers_[kUnits] = {};
  // Program last bound by prepare(), or 0 when the binding has to be made again. Code that calls
  // UseProgram elsewhere or deletes programs has to reset it.
  GLuint current_program_ = 0;
  Surface* back_buffer_ = nullptr;
  Surface* device_depth_ = nullptr;
  // Borrowed pointers to the surfaces being drawn to. release() clears a slot when its surface
  // goes away.
  Surface* targets_[kTargetSlots] = {};
  Surface* depth_ = nullptr;
  bool targets_dirty_ = true, reset_viewport_ = true, state_dirty_ = true;
  // Size used for the viewport and the pixel mapping. It starts at 1 so the division in prepare()
  // has a sensible value before any target is bound.
  uint32_t target_w_ = 1, target_h_ = 1;
  GlShader* vs_ = nullptr;
  GlShader* ps_ = nullptr;
  VertexDeclaration* decl_ = nullptr;
  // Keyed by vertex shader, pixel shader and declaration address. forget_programs has to run
  // before one of these is deleted.
  std::map<std::tuple<const void*, const void*, const void*>, Program> programs_;
  // CPU copy of the registers, the first index being 0 for vertex and 1 for pixel. Four floats per
  // register match the 16 bytes used in the uploads.
  float constants_[2][kConstantRegisters][4] = {};
  // Registers still to be sent, from low up to but not including high.
  uint32_t dirty_low_[2] = {}, dirty_high_[2] = {};
  uint32_t blend_word_ = 0, blend_factor_ = 0, cull_ = 0;
  uint32_t depth_state_[3] = {1, 1, 1};
  float depth_bias_ = 0, slope_bias_ = 0;
  uint32_t stencil_[7] = {0, 7, 0, 0, 0, 0, 0xFF};
  TextureHeader* bound_textures_[kUnits] = {};
  uint32_t sampler_states_[kUnits][kSamplerStates] = {};
  bool sampler_dirty_[kUnits] = {true, true, true, true, true, true, true, true};
  uint32_t sampler_levels_[kUnits] = {};
  std::map<const void*, GlTexture> textures_;
  BufferHeader* stream_ = nullptr;
  uint32_t stream_offset_ = 0, stream_stride_ = 0, attrib_stride_ = 0;
  BufferHeader* indices_ = nullptr;
  std::vector<uint8_t> immediate_;
  uint32_t immediate_type_ = 0, immediate_count_ = 0, immediate_stride_ = 0;
  bool viewport_transform_ = true, point_sprite_ = false;
  float point_size_ = 1.0f;
  uint32_t fence_ = 0;
  uint32_t presents_ = 0;
  bool fail_links_ = false;
};

// Connects the backend to an SDL window. The window is borrowed and has to outlive this object.
class SdlGlHost final : public GlHost {
 public:
  SdlGlHost(SDL_Window* w, std::function<void(uint32_t, uint32_t)> overlays)
      : window_(w), overlays_(std::move(overlays)) {}
  void* get_proc_address(const char* name) override { return SDL_GL_GetProcAddress(name); }
  void drawable_size(int* w, int* h) override { SDL_GL_GetDrawableSize(window_, w, h); }
  void draw_overlays(uint32_t w, uint32_t h) override {
    // An empty function means there are no overlays, and calling it would throw.
    if (overlays_) overlays_(w, h);
  }
  void set_swap_interval(uint32_t interval) override {
    // Xvfb and some drivers refuse it; the display clock paces instead.
    swap_waits_ = interval != 0 && SDL_GL_SetSwapInterval(int(interval)) == 0 &&
                  SDL_GL_GetSwapInterval() == int(interval);
  }
  void swap() override { SDL_GL_SwapWindow(window_); }
  bool last_present_waited() const override { return swap_waits_; }

 private:
  SDL_Window* window_;
  // True only when a nonzero interval was accepted and reads back unchanged. It describes the
  // setting and not the timing of a single present.
  bool swap_waits_ = false;
  std::function<void(uint32_t, uint32_t)> overlays_;
};

}  // namespace

std::unique_ptr<GlHost> make_sdl_gl_host(SDL_Window* window, std::function<void(uint32_t, uint32_t)> overlays) {
  return std::make_unique<SdlGlHost>(window, std::move(overlays));
}

// Gives null for a missing host, missing GL functions or a GL error during setup; the half-built
// backend is destroyed on the way out. The returned backend keeps the raw host pointer, so the
// caller has to keep the host alive longer.
std::unique_ptr<GfxBackend> create_gl_backend(GlHost* host) {
  if (host == nullptr) return nullptr;
  auto b = std::make_unique<GlBackend>(host);
  if (!b->init()) return nullptr;
  return b;
}

GlInstallation::GlInstallation(std::unique_ptr<GlHost> host, std::unique_ptr<GfxBackend> backend)
    : host_(std::move(host)), backend_(std::move(backend)) {
  // Registers a raw pointer while this object keeps the ownership, so the backend stays available
  // only as long as the installation does.
  set_backend(backend_.get());
}
GlInstallation::~GlInstallation() {
  // Unregisters before the members are destroyed, so nobody finds a dead backend. If another
  // backend was set in the meantime, it is left in place.
  if (kiln::gfx::backend() == backend_.get()) set_backend(nullptr);
}

std::unique_ptr<GlInstallation> install_gl_backend(SDL_Window* window,
                                                   std::function<void(uint32_t, uint32_t)> overlays) {
  // The context has to be current already, because the checks here and the function loading both
  // rely on it. Null leaves the registered backend unchanged.
  if (window == nullptr || SDL_GL_GetCurrentContext() == nullptr) return nullptr;
  return install_gl_backend(make_sdl_gl_host(window, std::move(overlays)));
}

std::unique_ptr<GlInstallation> install_gl_backend(std::unique_ptr<GlHost> host) {
  if (host == nullptr || SDL_GL_GetCurrentContext() == nullptr) return nullptr;
  // The backend keeps host.get(). Moving the unique_ptr into the installation afterwards does not
  // move the host itself, so that pointer stays valid.
  auto backend = create_gl_backend(host.get());
  if (backend == nullptr) return nullptr;
  return std::make_unique<GlInstallation>(std::move(host), std::move(backend));
}

bool gl_backend_read_surface(GfxBackend* backend, Surface* surface, std::vector<uint8_t>* rgba) {
  // A null backend or one of another kind casts to null and the function returns false, so tests
  // can call this whatever backend is active.
  auto* b = dynamic_cast<GlBackend*>(backend);
  return b != nullptr && surface != nullptr && b->read_surface(surface, rgba);
}

bool gl_backend_read_surface_float(GfxBackend* backend, Surface* surface, std::vector<float>* rgba) {
  auto* b = dynamic_cast<GlBackend*>(backend);
  return b != nullptr && surface != nullptr && b->read_surface_float(surface, rgba);
}

void gl_backend_fail_links_for_test(GfxBackend* backend, bool fail) {
  // Does nothing for a null backend or one of another kind.
  if (auto* b = dynamic_cast<GlBackend*>(backend)) b->fail_links_for_test(fail);
}

bool gl_backend_read_texture(GfxBackend* backend, TextureHeader* texture, std::vector<uint8_t>* rgba) {
  auto* b = dynamic_cast<GlBackend*>(backend);
  // False as well when the texture has never been given a GL copy by an upload, a resolve or a
  // draw.
  return b != nullptr && texture != nullptr && b->read_texture(texture, rgba);
}

}  // namespace kiln::gfx
