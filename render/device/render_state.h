// The per-draw render setting: program, stage-0 texture and four packed mode
// numbers, copied by value, keyed for batching and applied through the
// cached setters.
#pragma once

#include <cstdint>

namespace vantor {

class ShaderObject;
struct Texture;

struct RenderState {
  RenderState();
  // A start-up global's record: all zero until render_state_init.
  struct Unset {};
  constexpr explicit RenderState(Unset) : program(nullptr), texture(nullptr), mode(0), flags(0) {}
  RenderState(const RenderState& other);
  RenderState& operator=(const RenderState& other);

  ShaderObject* program;
  Texture* texture;
  uint32_t mode;   // filter bits 31-25, blend 24-19, depth 18-14, cull 13-10
  uint32_t flags;  // flag: bit 31

  int32_t filter() const { return int32_t(mode) >> 25; }
  int32_t blend() const { return int32_t(mode << 7) >> 26; }
  int32_t depth() const { return int32_t(mode << 13) >> 27; }
  int32_t cull() const { return int32_t(mode << 18) >> 28; }
  bool flag() const { return (flags >> 31) != 0; }
};

constexpr uint32_t kRenderStateFlag = 0x80000000u;

void render_state_init(RenderState* r);
void render_state_copy_construct(RenderState* r, const RenderState* source);
void render_state_assign(RenderState* r, const RenderState* source);
void render_state_destroy(RenderState* r);
void render_state_set_program(RenderState* r, ShaderObject* program);
void render_state_set_texture(RenderState* r, Texture* texture);
void render_state_set_filter_bits(RenderState* r, int32_t mode);
void render_state_set_blend_bits(RenderState* r, int32_t mode);
void render_state_set_depth_bits(RenderState* r, int32_t mode);
void render_state_set_cull_bits(RenderState* r, int32_t mode);
void render_state_set_flag(RenderState* r, uint32_t value);
uint32_t render_state_key(const RenderState* r);
void render_state_apply(const RenderState* r);

// The two shared UI image programs: two consecutive built-in objects; the
// second takes four extra pixel constants when applied.
ShaderObject* ui_image_program_one();
ShaderObject* ui_image_program_two();

RenderState* render_state_defaults();  // two records
// Start-up: both records at the defaults, each with an exit thunk that does
// nothing; render set-up then gives them their programs.
void render_state_defaults_start();
void render_state_defaults_init();

}  // namespace vantor
