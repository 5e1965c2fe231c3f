// The parameter records of the post-processing passes, the parameter set
// that holds one of each kind, the description a set is filled from, and
// the pass objects that carry a pass's work targets or progress.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "render/device/surfaces.h"

namespace vantor {

// One blur step along one axis.
struct BlurAxisParams {
  float sigma = 0.0f;        // also sets the tap count
  float step_scale = 0.0f;   // multiplier of the texel step
  float tap_spacing = 0.0f;  // distance between taps in the weight function
};

struct GlowParams {
  float prepass[2] = {};
  BlurAxisParams axis1;
  BlurAxisParams axis2;
};

struct CombineParams {
  float parameters1[4] = {};
  float parameters2[2] = {};
  float parameters3[4] = {};
  uint8_t blurred = 0;  // non-zero: the two-step blur form
  BlurAxisParams axis1;
  BlurAxisParams axis2;
};

struct BlurParams {
  BlurAxisParams axis1;
  BlurAxisParams axis2;
};

struct AxisBlurParams {
  uint8_t use_first_axis = 0;
  BlurAxisParams from;  // at progress 0
  BlurAxisParams to;    // at progress 1
};

// One record of each kind, each owned, null until first filled. The drawing
// hub keeps two (outside play and in play) and reads flag_b as the switch of
// its collector composition.
struct PostProcessParamSet {
  uint8_t flag_a = 0;
  uint8_t flag_b = 0;
  GlowParams* glow_params = nullptr;
  CombineParams* combine_params = nullptr;
  AxisBlurParams* axis_blur_params = nullptr;
  BlurParams* blur_params = nullptr;
  CombineParams* combine2_params = nullptr;
};

// A set's description in the loaded data: each entry a typed handle to a
// record of its kind (it resolves only to a record of that type).
struct ParamSetSource {
  uint8_t flag_a = 0;
  uint8_t flag_b = 0;
  DataHandle glow_params;
  DataHandle combine_params;
  DataHandle axis_blur_params;
  DataHandle blur_params;
  DataHandle combine2_params;
};

// Pass objects. None owns its work targets.
struct CopyPass {};

struct GlowPass {
  RenderTarget* work_a = nullptr;
  RenderTarget* work_b = nullptr;
};

struct BlurPass {
  RenderTarget* work_a = nullptr;
  RenderTarget* work_b = nullptr;
};

class CombinePass {
 public:
  CombinePass(RenderTarget* a, RenderTarget* b) : work_a(a), work_b(b) {}
  virtual ~CombinePass() = default;
  // The combine pass of render/batches/post_passes.
  virtual int32_t apply(const CombineParams* params, Texture* source, ColourSurface* destination);

  RenderTarget* work_a;
  RenderTarget* work_b;
};

struct AxisBlurPass {
  float progress = 0.0f;
};

void glow_pass_init(GlowPass* pass, RenderTarget* a, RenderTarget* b);
void blur_pass_init(BlurPass* pass, RenderTarget* a, RenderTarget* b);
// Constructs a combine pass in storage of sizeof(CombinePass) bytes.
CombinePass* combine_pass_init(void* storage, RenderTarget* a, RenderTarget* b);
void axis_blur_pass_init(AxisBlurPass* pass);
// Ends the object's life; with bit 0 of flags set also frees its storage
// (allocated with operator new).
CombinePass* combine_pass_delete(CombinePass* pass, uint32_t flags);

// Field-by-field copies; a null source (or a null destination) copies nothing.
void blur_axis_params_assign(BlurAxisParams* dst, const BlurAxisParams* src);
void glow_params_assign(GlowParams* dst, const GlowParams* src);
void combine_params_assign(CombineParams* dst, const CombineParams* src);
void blur_params_assign(BlurParams* dst, const BlurParams* src);
void axis_blur_params_assign(AxisBlurParams* dst, const AxisBlurParams* src);
// out = from + (to - from) * t per field, one fused step each; t not clamped.
void axis_blur_params_lerp(BlurAxisParams* out, const float* t, const AxisBlurParams* params);

void param_set_init(PostProcessParamSet* set);
void param_set_clear(PostProcessParamSet* set);
// Copies the flags and every entry that resolves, making a record of a kind
// the set does not hold yet; an entry that does not resolve leaves the set's
// record as it was.
void param_set_assign(PostProcessParamSet* set, const ParamSetSource* source);

// Several entity kinds call it; it does nothing.
void entity_hook_noop();

}  // namespace vantor
