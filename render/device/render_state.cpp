/*
 * Packs a draw's settings into one word of signed bit fields beside a program and a texture, and
 * pushes them to the device. A record is initialised first, then altered through the setters,
 * copied, hashed into a key, or applied. Two shared default records start as zero, get their
 * values at start-up, and get their programs from render_state_defaults_init.
 */
#include "render/device/render_state.h"

#include "platform/system/exit_table.h"
#include "render/constants.h"
#include "render/api/render_api.h"
#include "render/device/shader_object.h"
#include "render/device/surfaces.h"

namespace vantor {

RenderState::RenderState() : program(nullptr), texture(nullptr), mode(0), flags(0) { render_state_init(this); }
RenderState::RenderState(const RenderState& other) : RenderState() { render_state_assign(this, &other); }
RenderState& RenderState::operator=(const RenderState& other) {
  render_state_assign(this, &other);
  return *this;
}

void render_state_init(RenderState* r) {
  r->program = nullptr;
  r->texture = nullptr;
  // The low ten bits lie outside the four fields and are kept. The defaults read back as filter
  // 15, blend 10, depth 1 and cull 2.
  r->mode = (r->mode & 0x3FFu) | (15u << 25) | (10u << 19) | (1u << 14) | (2u << 10);
  r->flags |= kRenderStateFlag;
}

void render_state_copy_construct(RenderState* r, const RenderState* s) {
  render_state_init(r);
  render_state_assign(r, s);
}

void render_state_assign(RenderState* r, const RenderState* s) {
  r->program = s->program;
  r->mode = s->mode;
  r->texture = s->texture;
  r->flags = (r->flags & ~kRenderStateFlag) | (s->flags & kRenderStateFlag);
}

void render_state_destroy(RenderState*) {}
void render_state_set_program(RenderState* r, ShaderObject* p) { r->program = p; }
void render_state_set_texture(RenderState* r, Texture* t) {
  // Null is ignored, so this setter cannot clear a texture; render_state_init or
  // render_state_assign can.
  if (t != nullptr && t != r->texture) r->texture = t;
}

namespace {
void set_field(RenderState* r, int shift, int width, int32_t value) {
  // Filter has shift 25 and width 7, giving mask 0xFE000000. A value of -1 fills the field with
  // ones and the signed getter reads -1 again; bits beyond the width are cut off.
  uint32_t mask = ((1u << width) - 1) << shift;
  r->mode = (r->mode & ~mask) | ((uint32_t(value) << shift) & mask);
}
}  // namespace

void render_state_set_filter_bits(RenderState* r, int32_t m) { set_field(r, 25, 7, m); }
void render_state_set_blend_bits(RenderState* r, int32_t m) { set_field(r, 19, 6, m); }
void render_state_set_depth_bits(RenderState* r, int32_t m) { set_field(r, 14, 5, m); }
void render_state_set_cull_bits(RenderState* r, int32_t m) { set_field(r, 10, 4, m); }
void render_state_set_flag(RenderState* r, uint32_t v) {
  r->flags = (r->flags & ~kRenderStateFlag) | ((v & 1u) << 31);
}

uint32_t render_state_key(const RenderState* r) {
  // Equal program, texture and mode give equal keys, but XOR lets different records collide, so a
  // matching key does not prove matching records.
  uint32_t key = r->mode ^ (r->program != nullptr ? uint32_t(r->program->serial) : 0u);
  if (r->texture != nullptr) key ^= r->texture->serial;
  return key;
}

void render_state_apply(const RenderState* r) {
  if (r->program != nullptr) r->program->apply(1, 1, 1);
  render_set_texture(0, r->texture);
  render_set_filter_mode(0, r->filter());
  render_set_blend_mode(0, r->blend(), nullptr);
  render_set_depth_mode(r->depth());
  render_set_cull_mode(r->cull());
  // These constants go to the pixel stage after the program has been applied above.
  if (r->program == ui_image_program_two()) {
    const float c[4] = {render_constants::kDefaultProgramConstantA, render_constants::kDefaultProgramConstantB, 0.0f,
                        0.0f};
    shader_constants_set(1, 4, c, 4);
  }
}

ShaderObject* ui_image_program_one() { return &built_in_shader_objects()[39]; }
ShaderObject* ui_image_program_two() { return &built_in_shader_objects()[40]; }

namespace {
constinit RenderState g_defaults[2] = {RenderState(RenderState::Unset{}), RenderState(RenderState::Unset{})};
void render_state_default_exit() {}
}  // namespace

void render_state_defaults_start() {
  render_state_init(&g_defaults[0]);
  exit_thunk_register(&render_state_default_exit, "render_state_default_first");
  render_state_init(&g_defaults[1]);
  exit_thunk_register(&render_state_default_exit, "render_state_default_second");
}

RenderState* render_state_defaults() {
  // A process that skipped start-up.
  if (!g_defaults[1].flag()) {
    render_state_init(&g_defaults[0]);
    render_state_init(&g_defaults[1]);
  }
  return g_defaults;
}

void render_state_defaults_init() {
  RenderState* d = render_state_defaults();
  d[0].program = &built_in_shader_objects()[41];
  d[1].program = ui_image_program_two();
  render_state_set_filter_bits(&d[1], 15);
}

}  // namespace vantor
