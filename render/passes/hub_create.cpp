/*
 * Builds the drawing hub, registers its pass handlers, and creates and frees the render targets
 * and effect objects it needs. hub_create resolves two parameter sources and passes them to
 * hub_render_init, which sets defaults, fills both effect sets and calls hub_targets_create. That
 * function asks which effect slots are active in either set and allocates only what those slots
 * use, so the sets must be filled first. hub_render_release takes the same things down again,
 * effects before parameter sets.
 */
#include "render/passes/hub_create.h"

#include <new>

#include "render/api/device_setup.h"
#include "render/api/textures.h"
#include "render/hub/hub_pass_handlers.h"
#include "render/hub/item_collector.h"
#include "render/hub/pass_switches.h"
#include "render/passes/constants.h"
#include "render/passes/hub_operations.h"
#include "render/passes/named_record.h"
#include "render/passes/play_field_mesh.h"
#include "render/play/play_source.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {
namespace pc = pass_constants;

namespace {

HubForeignHandlers g_foreign;

// A slot that either effect set can enable: the stages of both play phases
// find their targets.
bool either(const DrawingHub* h, int slot) {
  return hub_slot_active_in(h, h->effect_sets[0], slot) || hub_slot_active_in(h, h->effect_sets[1], slot);
}

// Slot 2 counts here only with blurred on; combine_params is read only for a set whose slot 2 is
// active.
bool either_slot2_ready(const DrawingHub* h) {
  for (const EffectSet& s : h->effect_sets)
    if (hub_slot_active_in(h, s, 2) && s.combine_params->blurred) return true;
  return false;
}

RenderTarget* make_target(TextureDesc* d, int32_t index) {
  // The tag holds the index just for this creation and goes back to -1, because the caller reuses
  // one descriptor for several targets.
  d->tag = index;
  RenderTarget* t = render_texture_target_create(*d);
  d->tag = -1;
  return t;
}

// Frees what the target holds, then the object, then nulls the caller's pointer, so a target that
// was never made or is already released is skipped.
void release_target(RenderTarget** t) {
  if (*t == nullptr) return;
  render_target_release(*t);
  delete *t;
  *t = nullptr;
}

void register_row(DrawingHub* h, const char* name, int32_t pass, int32_t key, uint8_t mask, uint32_t arg,
                  NamedRecordHandler handler) {
  NamedRecord r;
  named_record_init(&r, name);
  // Key 0 means no key: the record keeps the value named_record_init gave it.
  if (key != 0) named_record_store_value(&r, key);
  named_record_set_mode(&r, pass);
  r.set_mask = mask;
  r.handler_arg = arg;
  r.handler = handler;
  (void)named_record_create(h, r);
  named_record_noop(&r);
}

const ParamSetSource* resolve_source(const DataHandle& h) {
  return static_cast<const ParamSetSource*>(data_handle_resolve(h));
}

}  // namespace

// Kept by value, so a reference from hub_foreign_handlers stays valid and shows a later set.
void hub_foreign_handlers_set(const HubForeignHandlers& handlers) { g_foreign = handlers; }
const HubForeignHandlers& hub_foreign_handlers() { return g_foreign; }

void hub_create() {
  const HubParamBlock block = render_play_source().named_block_cached_get();
  auto* h = new DrawingHub();
  // The order crosses over: block.second feeds effect_sets[0] and block.first feeds
  // effect_sets[1]. A handle that resolves to null leaves its set as param_set_init made it.
  const ParamSetSource* s1 = resolve_source(block.first);
  const ParamSetSource* s0 = resolve_source(block.second);
  hub_render_init(h, pc::kHubName, s0, s1);
  drawing_hub = h;
  // These two settings must follow hub_render_init, which initialises every pass record.
  h->passes[2].camera_value = pc::kPass2CameraValue;
  h->passes[pc::kPassWithDepthClear].clear_depth = 1;

  // Names are matched to handlers by position, so kRowNames needs at least 16 entries in this
  // order.
  const char* const* n = pc::kRowNames;
  register_row(h, n[0], 0, 0, 255, 0, &draw_pool_pass_a_handler);
  register_row(h, n[1], 10, 0, 255, 0, &draw_pool_pass_b_handler);
  register_row(h, n[2], 0, 0, 255, 0, &hub_pass0_handler);
  register_row(h, n[3], 2, 2, 3, 0, &view_pass2_handler);
  register_row(h, n[4], 3, 3, 1, 1, &play_field_mesh_draw);
  register_row(h, n[5], 3, 5, 1, 0, &hub_pass3_handler_a);
  register_row(h, n[6], 4, 0, 255, 0, &scene_pass4_handler);
  register_row(h, n[7], 10, 0, 255, 0, &link_status_pass10_handler);
  register_row(h, n[8], 3, 9, 2, 0, &hub_pass3_handler_b);
  register_row(h, n[9], 3, 12, 1, 0, &view_pass3_handler);
  register_row(h, n[10], 3, 12, 1, 0, &ui_pass3_handler);
  register_row(h, n[11], 3, 13, 1, 0, &hub_pass3_handler_c);
  register_row(h, n[12], 6, 0, 255, 0, &ui_pass6_handler);
  register_row(h, n[13], 7, 0, 255, 0, &ui_pass7_handler);
  register_row(h, n[14], 7, 0, 255, 0, &hub_pass7_handler);
  register_row(h, n[15], 9, 15, 255, 0, &ui_pass9_handler);
}

void hub_render_init(DrawingHub* h, const char* name, const ParamSetSource* s0, const ParamSetSource* s1) {
  h->name = name;
  param_set_init(&h->effect_sets[0]);
  param_set_init(&h->effect_sets[1]);
  for (float& c : h->clear_colour) c = pc::kClearColourValue;
  for (RenderPassRecord& p : h->passes) render_pass_record_init(&p);
  for (auto& list : h->pass_lists) list.clear();
  h->compose_state = 0;
  h->compose_request = 0;
  h->capture_effect = pc::kCapturePlain;
  h->fx_enabled = h->fx1_enabled = h->fx2_enabled = h->fx3_enabled = h->fx4_enabled = h->fx5_enabled =
      h->fx0_enabled = 1;
  // hub_targets_create tests this flag, so during init the effect slots alone decide which targets
  // are made.
  h->freeze_after_capture = 0;
  h->fx1_pass = nullptr;
  h->fx2_pass = nullptr;
  h->collector = nullptr;
  h->copy_token = nullptr;
  h->fx3_pass = nullptr;
  h->fx4_pass = nullptr;
  h->fx5_pass = nullptr;
  for (uint32_t& f : h->target_formats) f = pc::kTargetFormat;
  h->target_flag = pc::kTargetFlag;
  // Nulled up front because hub_targets_create assigns only the targets it needs, and the release
  // tests for null.
  h->fx1_target = h->work_target_b = h->small_target_a = h->small_target_b = h->work_target_a = nullptr;
  h->composed_target = nullptr;
  h->running_mode = 0;
  if (s0 != nullptr) param_set_assign(&h->effect_sets[0], s0);
  if (s1 != nullptr) param_set_assign(&h->effect_sets[1], s1);
  for (uint8_t& d : h->pass_list_dirty) d = 0;
  hub_targets_create(h);
  h->collector = hub_collector_construct();
  if (h->collector != nullptr) hub_collector_setup(h->collector, h);
}

void hub_targets_create(DrawingHub* h) {
  TextureDesc d;
  texture_desc_init(&d);
  // The size is the address of a display_info field with a factor, not a copied number.
  d.width = SizeSpec{&display_info.width, 1.0f};
  d.height = SizeSpec{&display_info.height, 1.0f};
  d.format = h->target_formats[0];
  d.word_d = pc::kTargetFlagsWord;
  d.byte_a = h->target_flag;
  // Made first, because work_target_b below names its texture.
  if (either(h, 1)) h->fx1_target = make_target(&d, 0);

  d.format = h->target_formats[1];
  // With slot 4 alone active, the function makes work_target_a, the small pair, a BlurPass and a
  // CopyPass, but no work_target_b. Slot 1 alone gives fx1_target, the small pair and a GlowPass.
  if (either(h, 0) || either(h, 2) || either(h, 3) || h->freeze_after_capture || either(h, 4) || either(h, 5))
    h->work_target_a = make_target(&d, 1);
  if (either(h, 2) || either(h, 3) || h->freeze_after_capture || either(h, 5)) {
    // Only this target names the first-slot target's texture.
    d.word_a = h->fx1_target != nullptr ? reinterpret_cast<uintptr_t>(h->fx1_target->texture) : 0;
    h->work_target_b = make_target(&d, 1);
    // Cleared so that the small targets, made from the same descriptor, do not name that texture.
    d.word_a = 0;
  }

  // Slot 2 without blurred does not ask for the small pair; if no other slot does either, its
  // CombinePass is initialised with null targets.
  if (either_slot2_ready(h) || either(h, 3) || either(h, 4) || either(h, 5) || either(h, 1)) {
    d.format = h->target_formats[2];
    d.width = SizeSpec{&display_info.width, pc::kSmallTargetFactor};
    d.height = SizeSpec{&display_info.height, pc::kSmallTargetFactor};
    h->small_target_a = make_target(&d, 2);
    h->small_target_b = make_target(&d, 3);
  }

  if (either(h, 1)) {
    h->fx1_pass = new GlowPass();
    glow_pass_init(h->fx1_pass, h->small_target_a, h->small_target_b);
  }
  // combine_pass_init works on raw storage, so this object is released through combine_pass_delete
  // and not a plain delete.
  if (either(h, 2)) h->fx2_pass = combine_pass_init(::operator new(sizeof(CombinePass)), h->small_target_a, h->small_target_b);
  if (either(h, 3)) {
    h->fx3_pass = new AxisBlurPass();
    axis_blur_pass_init(h->fx3_pass);
  }
  bool capture_object = false;
  if (either(h, 4)) {
    h->fx4_pass = new BlurPass();
    blur_pass_init(h->fx4_pass, h->small_target_a, h->small_target_b);
    capture_object = true;
  }
  if (either(h, 5)) {
    h->fx5_pass = combine_pass_init(::operator new(sizeof(CombinePass)), h->small_target_a, h->small_target_b);
    capture_object = true;
  }
  // Slots 4 and 5 need the copy pass as well, which capture_object carries down to here.
  if (either(h, 0) || h->freeze_after_capture || capture_object) h->copy_token = new CopyPass();
}

// Passes go before the targets they were initialised with. Every pointer is nulled, so a second
// call frees nothing.
void hub_effects_release(DrawingHub* h) {
  delete h->fx1_pass;
  h->fx1_pass = nullptr;
  if (h->fx2_pass != nullptr) combine_pass_delete(h->fx2_pass, 1);
  h->fx2_pass = nullptr;
  delete h->fx4_pass;
  h->fx4_pass = nullptr;
  if (h->fx5_pass != nullptr) combine_pass_delete(h->fx5_pass, 1);
  h->fx5_pass = nullptr;
  delete h->copy_token;
  h->copy_token = nullptr;
  delete h->fx3_pass;
  h->fx3_pass = nullptr;
  release_target(&h->fx1_target);
  release_target(&h->work_target_b);
  release_target(&h->small_target_a);
  release_target(&h->small_target_b);
  release_target(&h->work_target_a);
  // It named one of the work targets.
  h->composed_target = nullptr;
}

void hub_render_release(DrawingHub* h) {
  pass_lists_clear(h);
  hub_effects_release(h);
  if (h->collector != nullptr) {
    // Unregistering needs the collector still whole, so it comes before the destroy; the delete
    // then frees the object itself.
    hub_collector_unregister(h->collector, h);
    hub_collector_destroy(h->collector);
    delete h->collector;
    h->collector = nullptr;
  }
  // The swap gives back each vector's storage. The hub object h is not deleted here.
  for (int p = pc::kPassCount - 1; p >= 0; --p) std::vector<NamedRecord*>().swap(h->pass_lists[p]);
  param_set_clear(&h->effect_sets[1]);
  param_set_clear(&h->effect_sets[0]);
}

}  // namespace vantor
