/*
 * Runs each image pass as a chain of full-screen draws. A run function checks its inputs, sets the
 * blend mode once and then describes every draw as a Step, which draw_step binds, draws and, for a
 * work target, resolves. The passes alternate between work targets A and B: a step's resolve
 * supplies the texture the next step samples, so the steps can't be reordered, and no step samples
 * the work target it draws into.
 */
#include "render/batches/post_passes.h"

#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/batches/constants.h"
#include "render/camera/gaussian.h"
#include "render/device/sampler_modes.h"
#include "render/device/shader_constants.h"
#include "render/device/shader_object.h"
#include "render/shape_mesh/render_texture.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace bc = batch_constants;

namespace {

constexpr uint32_t kPixelStage = 1;
// These handles are shared by all the programs here and their content depends on the step: a blur
// puts its texel step and weights in them, a combine its three parameter groups.
constexpr uint32_t kParameters1 = 4;
constexpr uint32_t kParameters2 = 5;
constexpr uint32_t kParameters3 = 6;

ShaderProgram* program(int object) { return &built_in_shader_objects()[object]; }

struct Vec4f {
  float v[4] = {};
};

// One step: a screen rectangle with program p into the target's surface;
// a work target is resolved afterwards.
struct Step {
  // Holds only borrowed pointers, so the constants must stay alive until draw_step returns. The
  // builders below meet this by drawing before their locals go out of scope.
  int program = 0;
  ColourSurface* target = nullptr;
  RenderTarget* work = nullptr;  // resolved after the draw when set
  Texture* texture0 = nullptr;
  Texture* texture1 = nullptr;
  const Vec4f* constants[3] = {};  // handles 4, 5, 6
  uint8_t point = 0;
};

void draw_step(const Step& s) {
  shader_object_bind(program(s.program), 1, 1, 1);
  render_set_render_target(0, s.target);
  render_set_texture(0, s.texture0);
  // A step with one texture leaves slot 1 as it was instead of unbinding it.
  if (s.texture1 != nullptr) render_set_texture(1, s.texture1);
  const uint32_t handles[3] = {kParameters1, kParameters2, kParameters3};
  for (int i = 0; i < 3; ++i)
    if (s.constants[i] != nullptr) shader_constants_upload(kPixelStage, handles[i], s.constants[i]->v, 4);
  // The rectangle takes its size from the target, not from the sampled texture, so a step between
  // different sizes scales the image.
  SurfaceDesc desc;
  surface_get_desc(&desc, s.target);
  screen_rect_draw(s.point, surface_size_resolve(desc.width), surface_size_resolve(desc.height));
  // This has to follow the draw, because the next step reads the work target through its texture.
  // Steps into the destination leave work null and skip it.
  if (s.work != nullptr) render_pass_resolve_and_restore(s.work);
}

// A blur step along one axis: the texel step of the reference size, the
// eight kernel weights, linear sampling.
void blur_step(int prog, ColourSurface* target, RenderTarget* work, Texture* sampled, const SizeSpec& ref_w,
               const SizeSpec& ref_h, const BlurAxisParams& a) {
  // The reference size must resolve to non-zero values. A width of 512 with step_scale 2 gives a
  // horizontal step of 2 / 512 = 0.00390625. Both components are filled whichever axis program
  // runs, and the last two stay 0.
  const float rw = 1.0f / float(surface_size_resolve(ref_w));
  const float rh = 1.0f / float(surface_size_resolve(ref_h));
  Vec4f step;
  step.v[0] = a.step_scale * rw;
  step.v[1] = a.step_scale * rh;
  float weights[8];
  // The second argument is the array's size in bytes, 8 * 4 = 32, not the number of weights.
  gaussian_weights(weights, int32_t(sizeof weights), a.sigma, a.tap_spacing, true);
  Vec4f w1, w2;
  // Each constant holds four floats, so the eight weights are split over two: weights[5], for
  // example, lands in w2.v[1].
  for (int i = 0; i < 4; ++i) {
    w1.v[i] = weights[i];
    w2.v[i] = weights[4 + i];
  }
  Step s;
  s.program = prog;
  s.target = target;
  s.work = work;
  s.texture0 = sampled;
  s.constants[0] = &step;
  s.constants[1] = &w1;
  s.constants[2] = &w2;
  draw_step(s);
}

void blur_step_from_surface(int prog, RenderTarget* into, Texture* sampled, const ColourSurface* ref,
                            const BlurAxisParams& a) {
  // The texel step follows the size of ref, which the callers set to the surface behind the
  // sampled texture, not to the target.
  SurfaceDesc d;
  surface_get_desc(&d, ref);
  blur_step(prog, into->surface, into, sampled, d.width, d.height, a);
}

void blur_step_from_texture(int prog, ColourSurface* target, RenderTarget* work, Texture* sampled,
                            const Texture* ref, const BlurAxisParams& a) {
  // Target and work are separate arguments so that a last step can draw into the destination,
  // which has no work target to resolve.
  TextureDesc d;
  texture_get_desc(&d, ref);
  blur_step(prog, target, work, sampled, d.width, d.height, a);
}

// The combine constants: parameters1, (parameters2, 0, 0), parameters3.
struct CombineConstants {
  // The steps point into this object, so it has to outlive the combine_step call that uses it.
  explicit CombineConstants(const CombineParams& p) {
    for (int i = 0; i < 4; ++i) c1.v[i] = p.parameters1[i], c3.v[i] = p.parameters3[i];
    c2.v[0] = p.parameters2[0];
    c2.v[1] = p.parameters2[1];
  }
  Vec4f c1, c2, c3;
};

// The texture as it is into the target; point sampled when point is set.
void copy_step(ColourSurface* target, RenderTarget* work, Texture* texture, uint8_t point) {
  Step s;
  s.program = bc::pp_copy_shader;
  s.target = target;
  s.work = work;
  s.texture0 = texture;
  s.point = point;
  draw_step(s);
}

// The source, and its blurred copy when there is one, combined into the
// destination with the pass's constants.
void combine_step(int prog, ColourSurface* destination, Texture* source, Texture* blurred,
                  const CombineConstants& k) {
  Step s;
  s.program = prog;
  s.target = destination;
  s.texture0 = source;
  s.texture1 = blurred;
  s.constants[0] = &k.c1;
  s.constants[1] = &k.c2;
  s.constants[2] = &k.c3;
  s.point = 1;
  draw_step(s);
}

}  // namespace

int32_t copy_pass_run(const CopyPass*, Texture* texture, ColourSurface* surface) {
  if (texture == nullptr || surface == nullptr) return 0;
  render_set_blend_mode(0, 0, nullptr);
  copy_step(surface, nullptr, texture, 1);
  return 1;
}

// The image goes from source to A through the prepass, from A to B along the first axis and back
// to A along the second. The last draw then combines the untouched source with A. The pass itself
// must not be null, as it is read without a test.
int32_t glow_pass_run(const GlowPass* pass, const GlowParams* params, Texture* source, ColourSurface* destination) {
  if (params == nullptr || pass->work_a == nullptr || pass->work_b == nullptr || source == nullptr ||
      destination == nullptr)
    return 0;
  RenderTarget* a = pass->work_a;
  RenderTarget* b = pass->work_b;
  render_set_blend_mode(0, 0, nullptr);
  Vec4f prepass;
  prepass.v[0] = params->prepass[0];
  prepass.v[1] = params->prepass[1];
  Step pre;
  pre.program = bc::pp_glow_prepass_shader;
  pre.target = a->surface;
  pre.work = a;
  pre.texture0 = source;
  pre.constants[0] = &prepass;
  draw_step(pre);
  blur_step_from_surface(bc::pp_blur_axis1_shader, b, a->texture, a->surface, params->axis1);
  blur_step_from_surface(bc::pp_blur_axis2_shader, a, b->texture, b->surface, params->axis2);
  // Uploads no constants and leaves point at 0, so the sampling is linear and A may differ in size
  // from the destination.
  Step combine;
  combine.program = bc::pp_glow_combine_shader;
  combine.target = destination;
  combine.texture0 = source;
  combine.texture1 = a->texture;
  draw_step(combine);
  return 1;
}

int32_t combine_pass_run(const CombinePass* pass, const CombineParams* params, Texture* source,
                         ColourSurface* destination) {
  if (params == nullptr || source == nullptr || destination == nullptr) return 0;
  const CombineConstants k(*params);
  // The plain form draws straight from the source, so it works on a pass without work targets.
  // They are tested only after this branch, yet still before the first render call, so a refusal
  // changes no render state.
  if (params->blurred == 0) {
    render_set_blend_mode(0, 0, nullptr);
    combine_step(bc::pp_combine_shader, destination, source, nullptr, k);
    return 1;
  }
  if (pass->work_a == nullptr || pass->work_b == nullptr) return 0;
  RenderTarget* a = pass->work_a;
  RenderTarget* b = pass->work_b;
  render_set_blend_mode(0, 0, nullptr);
  copy_step(a->surface, a, source, 1);
  // The first step samples A but takes its texel step from the source's size.
  blur_step_from_texture(bc::pp_blur_axis1_shader, b->surface, b, a->texture, source, params->axis1);
  blur_step_from_surface(bc::pp_blur_axis2_shader, a, b->texture, b->surface, params->axis2);
  // The blur ends in A. The sharp source goes in as texture 0 and its blurred copy as texture 1.
  combine_step(bc::pp_combine_blurred_shader, destination, source, a->texture, k);
  return 1;
}

// Lets callers run the pass through the virtual table; the work is all in the free function.
int32_t CombinePass::apply(const CombineParams* params, Texture* source, ColourSurface* destination) {
  return combine_pass_run(this, params, source, destination);
}

int32_t blur_pass_run(const BlurPass* pass, const BlurParams* params, Texture* source, ColourSurface* destination) {
  if (params == nullptr || pass->work_a == nullptr || pass->work_b == nullptr || source == nullptr ||
      destination == nullptr)
    return 0;
  RenderTarget* a = pass->work_a;
  RenderTarget* b = pass->work_b;
  render_set_blend_mode(0, 0, nullptr);
  // Samples the source directly, without the copy the blurred combine makes first. The chain is
  // therefore one step shorter and its result ends in B, not in A.
  blur_step_from_texture(bc::pp_blur_axis1_shader, a->surface, a, source, source, params->axis1);
  blur_step_from_surface(bc::pp_blur_axis2_shader, b, a->texture, a->surface, params->axis2);
  // Linear, so a smaller B is filtered up.
  copy_step(destination, nullptr, b->texture, 0);
  return 1;
}

int32_t axis_blur_pass_run(const AxisBlurPass* pass, const AxisBlurParams* params, Texture* source,
                           ColourSurface* destination) {
  if (params == nullptr || source == nullptr || destination == nullptr) return 0;
  BlurAxisParams axis;
  // The blur values are worked out anew on each call from the pass's progress: with sigma going
  // from 1 to 3, a progress of 0.25 blurs with 1.5.
  axis_blur_params_lerp(&axis, &pass->progress, params);
  render_set_blend_mode(0, 0, nullptr);
  // One call blurs along one axis only, straight into the destination, which is why this pass
  // carries no work targets.
  const int prog = params->use_first_axis ? bc::pp_blur_axis1_shader : bc::pp_blur_axis2_shader;
  blur_step_from_texture(prog, destination, nullptr, source, source, axis);
  return 1;
}

}  // namespace vantor
