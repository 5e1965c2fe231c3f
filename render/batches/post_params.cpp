/*
 * Copies parameter records field by field, sets up the pass objects and manages the records a
 * parameter set owns. A set goes through param_set_init first, then any number of param_set_assign
 * calls, then param_set_clear. The assign step tests the set's pointers for null to decide whether
 * to allocate, so they must hold null or a live record before it runs.
 */
#include "render/batches/post_params.h"

#include <cmath>
#include <new>

namespace vantor {

void glow_pass_init(GlowPass* pass, RenderTarget* a, RenderTarget* b) {
  pass->work_a = a;
  pass->work_b = b;
}

void blur_pass_init(BlurPass* pass, RenderTarget* a, RenderTarget* b) {
  pass->work_a = a;
  pass->work_b = b;
}

// Placement new checks nothing, so the storage must be aligned for CombinePass as well as large
// enough.
CombinePass* combine_pass_init(void* storage, RenderTarget* a, RenderTarget* b) {
  return new (storage) CombinePass(a, b);
}

void axis_blur_pass_init(AxisBlurPass* pass) { pass->progress = 0.0f; }

// Only bit 0 of flags counts: 3 destroys and frees, 2 just destroys. The returned pointer is then
// no more than an address, and after a free it must not be used.
CombinePass* combine_pass_delete(CombinePass* pass, uint32_t flags) {
  pass->~CombinePass();
  if (flags & 1u) ::operator delete(pass);
  return pass;
}

void blur_axis_params_assign(BlurAxisParams* dst, const BlurAxisParams* src) {
  if (dst == nullptr || src == nullptr) return;
  *dst = *src;
}

void glow_params_assign(GlowParams* dst, const GlowParams* src) {
  if (dst == nullptr || src == nullptr) return;
  dst->prepass[0] = src->prepass[0];
  dst->prepass[1] = src->prepass[1];
  dst->axis1 = src->axis1;
  dst->axis2 = src->axis2;
}

void combine_params_assign(CombineParams* dst, const CombineParams* src) {
  if (dst == nullptr || src == nullptr) return;
  for (int i = 0; i < 4; ++i) dst->parameters1[i] = src->parameters1[i];
  dst->parameters2[0] = src->parameters2[0];
  dst->parameters2[1] = src->parameters2[1];
  for (int i = 0; i < 4; ++i) dst->parameters3[i] = src->parameters3[i];
  dst->blurred = src->blurred;
  dst->axis1 = src->axis1;
  dst->axis2 = src->axis2;
}

void blur_params_assign(BlurParams* dst, const BlurParams* src) {
  if (dst == nullptr || src == nullptr) return;
  dst->axis1 = src->axis1;
  dst->axis2 = src->axis2;
}

void axis_blur_params_assign(AxisBlurParams* dst, const AxisBlurParams* src) {
  if (dst == nullptr || src == nullptr) return;
  dst->use_first_axis = src->use_first_axis;
  dst->from = src->from;
  dst->to = src->to;
}

// With from.sigma 2, to.sigma 4 and t 0.25 the result is 2 * 0.25 + 2 = 2.5; t 1.5 runs on to 5.
// Unlike the assign functions it tests no pointer for null.
void axis_blur_params_lerp(BlurAxisParams* out, const float* t, const AxisBlurParams* p) {
  out->sigma = std::fma(p->to.sigma - p->from.sigma, *t, p->from.sigma);
  out->step_scale = std::fma(p->to.step_scale - p->from.step_scale, *t, p->from.step_scale);
  out->tap_spacing = std::fma(p->to.tap_spacing - p->from.tap_spacing, *t, p->from.tap_spacing);
}

// Overwrites the pointers without deleting, so a set that already holds records must be cleared
// first or they leak.
void param_set_init(PostProcessParamSet* set) { *set = PostProcessParamSet{}; }

void param_set_clear(PostProcessParamSet* set) {
  delete set->glow_params;
  delete set->combine_params;
  delete set->axis_blur_params;
  delete set->blur_params;
  delete set->combine2_params;
  // Nulling the pointers makes a second clear harmless and lets a later assign allocate again. The
  // two flags keep their values.
  set->glow_params = nullptr;
  set->combine_params = nullptr;
  set->axis_blur_params = nullptr;
  set->blur_params = nullptr;
  set->combine2_params = nullptr;
}

namespace {
// Resolves an entry into the set's record of its kind, made on first use.
template <class Record>
void fill(Record*& slot, const DataHandle& entry, void (*assign)(Record*, const Record*)) {
  const auto* record = static_cast<const Record*>(data_handle_resolve(entry));
  if (record == nullptr) return;
  // An existing record is reused, so its address stays the same from its first fill until the set
  // is cleared.
  if (slot == nullptr) slot = new Record();
  assign(slot, record);
}
}  // namespace

void param_set_assign(PostProcessParamSet* set, const ParamSetSource* source) {
  set->flag_a = source->flag_a;
  set->flag_b = source->flag_b;
  fill(set->glow_params, source->glow_params, &glow_params_assign);
  fill(set->combine_params, source->combine_params, &combine_params_assign);
  fill(set->axis_blur_params, source->axis_blur_params, &axis_blur_params_assign);
  fill(set->blur_params, source->blur_params, &blur_params_assign);
  // The second combine slot holds the same record type, so it shares the copier of the first.
  fill(set->combine2_params, source->combine2_params, &combine_params_assign);
}

void entity_hook_noop() {}

}  // namespace vantor
