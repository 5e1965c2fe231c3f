// Small operations on the drawing hub: the pass-record start values, the
// per-slot record copies into an effect set, the slot-3 strength, and the
// six built-in pass handlers that hub_create registers.
#pragma once

#include <cstdint>

#include "render/batches/post_params.h"
#include "render/passes/pass_driver.h"

namespace vantor {

void render_pass_record_init(RenderPassRecord* pass);
// The pass's camera word and value, then the camera rebuilt and loaded.
void render_pass_apply_camera(const RenderPassRecord* pass);
// Links the pass once: an existing link stays.
void render_pass_link_set(RenderPassRecord* pass, uint32_t object, uint32_t pass_number);
// Every record of the linked pass's list on (or off); nothing without a link.
void render_pass_link_enable(DrawingHub* hub, const RenderPassRecord* pass);
void render_pass_link_disable(DrawingHub* hub, const RenderPassRecord* pass);
RenderPassRecord* render_pass_table_get(DrawingHub* hub);
void render_passes_set_enabled(DrawingHub* hub, uint8_t enabled);

// Copies a record into the set's record of the slot, making it when the set
// has none yet; a null source copies nothing. The flag is passed on.
void effect_set_assign_effect1(EffectSet* set, const GlowParams* source, uint8_t flag);
void effect_set_assign_effect2(EffectSet* set, const CombineParams* source, uint8_t flag);
void effect_set_assign_effect3(EffectSet* set, const AxisBlurParams* source, uint8_t flag);
void effect_set_assign_effect4(EffectSet* set, const BlurParams* source, uint8_t flag);
void effect_set_assign_effect5(EffectSet* set, const CombineParams* source, uint8_t flag);

// The value clamped to the strength bounds, when the hub has a slot-3 pass.
void fx3_strength_set(DrawingHub* hub, float value);

// Marks every item of the hub's collector (when there is one) for removal;
// run when the play field's render data is released.
void hub_pass_items_clear();

uint32_t draw_pool_pass_a_handler(uint32_t argument);
uint32_t draw_pool_pass_b_handler(uint32_t argument);
uint32_t view_pass2_handler(uint32_t argument);
uint32_t scene_pass4_handler(uint32_t argument);
uint32_t link_status_pass10_handler(uint32_t argument);
uint32_t view_pass3_handler(uint32_t argument);

}  // namespace vantor
