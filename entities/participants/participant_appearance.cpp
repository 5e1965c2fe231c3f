/*
 * Copies style records onto a participant and runs its protection countdown. Player and colour
 * styles go through apply_style, which sets four colours and may have participant_rebuild_parts
 * replace the drawable. While protection runs on a local participant, participant_protection_step
 * sets the blink and the tick sound, and at its end it can bring the normal appearance back.
 */
#include <cmath>
#include <limits>

#include "core/shared/shared_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_update.h"
#include "entities/world_services.h"
#include "platform/maths/strip.h"
#include "render/api/device_setup.h"
#include "render/api/render_objects.h"
#include "render/resources/drawables.h"
#include "render/resources/shape_instance.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = participant_constants;

namespace {

int32_t truncate_saturating(float f) {
  // Converting NaN or an out-of-range float to int is undefined, hence the tests. 2147483647.0f
  // rounds to 2147483648, so >= catches the first float that does not fit.
  if (std::isnan(f) || f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (f >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(f);
}

bool any_countdown_running(const Participant* p) {
  // Slots 2, 9 and 11 are left out. The control step uses 2 as a hold timer and 11 only to space
  // out the trail, so neither delays the return to normal appearance.
  static constexpr int kSlots[] = {0, 1, 3, 4, 5, 7, 6, 8, 10, 12};
  for (int slot : kSlots)
    if (p->timers.slots[slot] > 0.0f) return true;
  return false;
}

// Record index of the table, or null outside it (or without the block).
const PlayerStyle* style_record(bool colour_table, int32_t index) {
  return style_block_record(world_services().style_block(), colour_table, index);
}

void apply_style(Participant* p, const PlayerStyle* style) {
  if (!style) return;
  const PlayerStyle r = *style;
  for (int i = 0; i < 4; ++i) {
    p->colour[i] = r.colour_a[i];
    p->colour_c[i] = r.colour_c[i];
    p->colour_d[i] = r.colour_d[i];
    p->colour_b[i] = r.colour_b[i];
  }
  if (data_handle_resolve(r.part_resource)) participant_rebuild_parts(p, &r);
}

}  // namespace

void participant_apply_player_style(Participant* p, int32_t index) { apply_style(p, style_record(false, index)); }

// Colour numbers start at 1 and records at 0: colour 1 reads record 0, and colour 0 gives -1,
// which finds no record and changes nothing.
void participant_apply_colour_style(Participant* p) { apply_style(p, style_record(true, p->colour_number - 1)); }

void participant_rebuild_parts(Participant* p, const PlayerStyle* style) {
  const auto* resource = static_cast<const PartDescription*>(data_handle_resolve(style->part_resource));
  if (!resource) return;
  // The old parts go only once the resource resolves; if creating the new one then fails, the
  // participant is left without parts.
  for (RenderObject* part : p->drawable_parts) render_object_schedule_removal(part);
  p->drawable_parts.clear();
  RenderObject* part = render_object_create(resource);
  if (!part) return;
  const float r = pc::kParticipantRadius;
  const float size[4] = {p->scale_x * r, p->scale_y * r, p->scale_z * r, 1.0f};
  drawable_set_scale(part, size);
  p->drawable_parts.push_back(part);
  p->step_extras_maybe = 1;
}

void participant_apply_appearance(Participant* p) {
  ParticipantServices& services = participant_services();
  DataHandle handle;
  // One source is chosen with no falling back: a missing player or colour record does not lead on
  // to the kind's attachment.
  if (services.play_single_record_test()) {
    if (const PlayerStyle* r = style_record(false, p->player_index)) handle = r->appearance;
  } else if (services.participant_count() >= 2) {
    if (const PlayerStyle* r = style_record(true, p->colour_number - 1)) handle = r->appearance;
  } else if (const auto* params = static_cast<const KindParamRecord*>(data_handle_resolve(p->kind_params))) {
    handle = params->attachment;
  }
  if (const auto* block = static_cast<const AttachmentParams*>(data_handle_resolve(handle))) {
    const AttachmentParams copy = *block;
    p->set_attachment(copy);
  }
}

void participant_protection_step(Participant* p) {
  if (!object_is_local(&p->shared)) return;
  // The blink counts whole steps at the device's step rate.
  const float rate = float(display_info.refresh_hz);
  float t = p->protection_time;
  if (t > 0.0f) {
    t -= world_services().step_length();
    p->protection_time = t;
    if (t > 0.0f && t < 1.0f) {
      const int32_t k = truncate_saturating(t * rate);
      // k counts down, so remainder 4 marks the return to visible after the hidden remainders from
      // 5 up, and the tick sounds there. At 60 Hz, 0.5 s left gives k = 30.
      if (k % pc::kBlinkCycle == 4) sound_trigger(pc::kProtectionTickSound);
    }
    // Reached only on the step that ends the protection. If a countdown still runs then, this
    // function does not try again later.
    if (t <= 0.0f && data_handle_resolve(p->kind_params) && !any_countdown_running(p)) {
      participant_apply_appearance(p);
      object_parts_apply(p, nullptr);
    }
  }
  uint8_t visible = 0;
  if (p->protection_time > 0.0f) {
    visible = 1;
    if (p->protection_time <= 1.0f) {
      const int32_t k = truncate_saturating(p->protection_time * rate);
      if (k % pc::kBlinkCycle >= 5) visible = 0;
    }
  }
  p->protection_visible = visible;
  if (p->named_part) p->named_part->visible = visible;
}

void participant_hold_step(Participant* p, float step) {
  if (!object_is_local(&p->shared)) {
    world_object_update(p, step);
  } else {
    // A local participant is held by removing its velocity and gets no world update here; the
    // others keep updating.
    p->velocity = Vec4{p->velocity.x * 0.0f, p->velocity.y * 0.0f, p->velocity.z * 0.0f, p->velocity.w * 0.0f};
  }
  participant_protection_step(p);
}

}  // namespace vantor
