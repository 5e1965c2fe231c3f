/*
 * Edits the hub's pass records, effect sets and record lists in place, and forwards the built-in
 * pass handlers to their draw calls. A pass record copies the global camera pair when it is
 * initialised and puts it back when applied, just before the camera is updated. A link stored in a
 * record later picks the pass list whose records are switched on or off.
 */
#include "render/passes/hub_operations.h"

#include "render/camera/game_camera.h"
#include "render/loader/draw_pools.h"
#include "render/hub/item_collector.h"
#include "render/passes/constants.h"
#include "render/passes/hub_create.h"
#include "render/passes/named_record.h"
#include "render/device/render_init.h"
#include "render/batches/shape_drawing.h"

namespace vantor {
namespace pc = pass_constants;

// The camera pair is taken from the globals as they stand now, so they must be set before the
// record is initialised. A link_object of 0 means the record has no link.
void render_pass_record_init(RenderPassRecord* p) {
  p->enabled = 1;
  p->clear_depth = 0;
  p->camera_word = camera_pass_word;
  p->camera_value = camera_pass_value;
  p->link_object = 0;
  p->link_pass = 0;
}

void render_pass_apply_camera(const RenderPassRecord* p) {
  camera_pass_word = p->camera_word;
  camera_pass_value = p->camera_value;
  camera_update(0, 1);
}

void render_pass_link_set(RenderPassRecord* p, uint32_t object, uint32_t pass) {
  // A non-zero object marks the link as taken. Passing object 0 stores the pass number but leaves
  // the record unlinked, so a later call can still link it.
  if (p->link_object != 0) return;
  p->link_object = object;
  p->link_pass = pass;
}

namespace {
void link_lists_enable(DrawingHub* h, const RenderPassRecord* p, uint8_t value) {
  // link_pass indexes pass_lists directly, so numbers from 11 up are turned away here; 10 is the
  // last one accepted.
  if (h == nullptr || p == nullptr || p->link_object == 0 || p->link_pass >= 11) return;
  for (NamedRecord* r : h->pass_lists[p->link_pass])
    if (r != nullptr) r->enabled = value;
}
}  // namespace

void render_pass_link_enable(DrawingHub* h, const RenderPassRecord* p) { link_lists_enable(h, p, 1); }
void render_pass_link_disable(DrawingHub* h, const RenderPassRecord* p) { link_lists_enable(h, p, 0); }

RenderPassRecord* render_pass_table_get(DrawingHub* h) { return &h->passes[0]; }

void render_passes_set_enabled(DrawingHub* h, uint8_t enabled) {
  for (RenderPassRecord& p : h->passes) p.enabled = enabled;
}

namespace {
// A slot never filled gets its record first: the copy never writes through
// a missing one.
template <class Record>
void assign_into(Record*& slot, const Record* source, void (*assign)(Record*, const Record*)) {
  if (source == nullptr) return;
  // The slot is held by reference, so the new record stays in the set and later calls copy into
  // that same one.
  if (slot == nullptr) slot = new Record();
  assign(slot, source);
}
}  // namespace

// The flag names the set the caller chose; the copy itself does not read it.
void effect_set_assign_effect1(EffectSet* s, const GlowParams* src, uint8_t) {
  assign_into(s->glow_params, src, &glow_params_assign);
}
void effect_set_assign_effect2(EffectSet* s, const CombineParams* src, uint8_t) {
  assign_into(s->combine_params, src, &combine_params_assign);
}
void effect_set_assign_effect3(EffectSet* s, const AxisBlurParams* src, uint8_t) {
  assign_into(s->axis_blur_params, src, &axis_blur_params_assign);
}
void effect_set_assign_effect4(EffectSet* s, const BlurParams* src, uint8_t) {
  assign_into(s->blur_params, src, &blur_params_assign);
}
void effect_set_assign_effect5(EffectSet* s, const CombineParams* src, uint8_t) {
  // Same record type and copy function as effect 2, but a separate record, so the two slots can
  // hold different values.
  assign_into(s->combine2_params, src, &combine_params_assign);
}

void hub_pass_items_clear() {
  if (drawing_hub != nullptr && drawing_hub->collector != nullptr) hub_collector_items_mark(drawing_hub->collector);
}

void fx3_strength_set(DrawingHub* h, float v) {
  if (h->fx3_pass == nullptr) return;
  // Values of 0 and below take the lower bound and values of 1 and above the upper; 0.5 passes
  // through unchanged.
  const double t = -v >= 0.0f ? pc::kStrengthLower : double(v);
  const double r = v - 1.0f >= 0.0f ? pc::kStrengthUpper : t;
  h->fx3_pass->progress = float(r);
}

uint32_t draw_pool_pass_a_handler(uint32_t) {
  draw_pool_pass_a();
  return 0;
}

uint32_t draw_pool_pass_b_handler(uint32_t) {
  draw_pool_pass_b();
  return 0;
}

uint32_t view_pass2_handler(uint32_t) {
  view_draw_a(&render_front_view);
  return 1;
}

uint32_t scene_pass4_handler(uint32_t argument) {
  render_scene_draw(argument);
  return 0;
}

uint32_t link_status_pass10_handler(uint32_t) {
  const HubForeignHandlers& f = hub_foreign_handlers();
  // Only state 2 counts as handled: it returns 1 even when no draw function is installed.
  if (f.link_status_word == nullptr || f.link_status_word() != 2) return 0;
  if (f.menu_pass10_draw != nullptr) f.menu_pass10_draw();
  return 1;
}

uint32_t view_pass3_handler(uint32_t) {
  view_draw_b(&render_front_view);
  return 1;
}

}  // namespace vantor
