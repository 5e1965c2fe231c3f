/*
 * Chooses each frame's targets by looking ahead: a stage writes to a work target only when
 * something later has to read its picture, and otherwise straight to the back buffer. The two work
 * targets take turns as source and destination, so an effect does not read the surface it writes.
 * render_frame_passes prepares the hub first, because the driver picks its path from the
 * composition state and the collector's items, and then settles the per-frame values.
 */
#include "render/passes/pass_driver.h"

#include <algorithm>

#include "render/api/device_setup.h"
#include "render/api/frame_step.h"
#include "render/api/state_cache.h"
#include "render/api/targets.h"
#include "render/batches/post_passes.h"
#include "render/batches/world_batches.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/hub/item_collector.h"
#include "render/hub/pass_switches.h"
#include "render/passes/hub_operations.h"
#include "render/passes/constants.h"
#include "render/passes/named_record.h"
#include "render/play/play_source.h"
#include "render/shape_mesh/render_texture.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace pc = pass_constants;

DrawingHub* drawing_hub = nullptr;
uint8_t hub_frame_flag = 0;
float render_pulse_level = 0.0f;
RenderPassAnchor* render_pass_anchor = nullptr;

namespace {

OffscreenPass g_offscreen_pass = nullptr;

Texture* texture_of(const RenderTarget* t) { return t ? t->texture : nullptr; }

void clear_depth() {
  render_clear_depth(render_get_depth_surface(), pc::kDepthClearValue, pc::kStencilClearValue);
}

}  // namespace

void render_offscreen_pass_set(OffscreenPass pass) { g_offscreen_pass = pass; }

bool named_record_order_less(const NamedRecord* a, const NamedRecord* b) { return a->order_key < b->order_key; }

void render_pass_lists_sort(DrawingHub* h) {
  for (int p = 0; p < pc::kPassCount; ++p) {
    if (!h->pass_list_dirty[p]) continue;
    // std::sort does not keep the order of equal keys, so records that share an order_key may run
    // in either order.
    std::sort(h->pass_lists[p].begin(), h->pass_lists[p].end(), &named_record_order_less);
    h->pass_list_dirty[p] = 0;
  }
}

uint32_t named_record_invoke(const NamedRecord* r, uint32_t selector) {
  if (!r->enabled) return 0;
  RenderPlaySource& play = render_play_source();
  // A set_mask of 1 accepts selector 1 and rejects 2, while 255 accepts both. The second test
  // ignores the mask: the driver fixes its selector before the passes, so play may have started
  // since.
  const bool runs = (selector & r->set_mask) != 0 ||
                    (selector == pc::kSelectorOutside && play.play_phase_is_running(0) && !play.play_is_suspended(1));
  if (!runs || r->handler == nullptr) return 0;
  return r->handler(r->handler_arg);
}

uint8_t render_pass_run(DrawingHub* h, int32_t pass, uint32_t selector) {
  const RenderPassRecord& p = h->passes[pass];
  if (!p.enabled) return 0;
  if (p.clear_depth) clear_depth();
  render_pass_apply_camera(&p);
  uint8_t result = 0;
  // A handler may register records; they join the list but run from the
  // next frame, after the sort.
  std::vector<NamedRecord*>& list = h->pass_lists[pass];
  const size_t count = list.size();
  // The second bound keeps the index in range if a handler shortens the list.
  for (size_t i = 0; i < count && i < list.size(); ++i) result |= uint8_t(named_record_invoke(list[i], selector));
  return result;
}

bool fx_slot2_pass_active(const DrawingHub* h) { return hub_pass2_extra_active(h) != 0; }

bool fx_slot3_pass_active(const DrawingHub* h) {
  return hub_pass_active_3(h) && h->fx3_pass != nullptr && h->fx3_pass->progress > pc::kStrengthThreshold;
}

// Target b gives a; anything else, null included, gives b. The answer can be null, so callers test
// it.
RenderTarget* hub_other_work_target(const DrawingHub* h, const RenderTarget* target) {
  return target == h->work_target_b ? h->work_target_a : h->work_target_b;
}

void render_pass_driver(DrawingHub* h, ColourSurface* bb) {
  if (g_offscreen_pass != nullptr) {
    ColourSurface* bound = render_get_render_target(0);
    g_offscreen_pass();
    render_set_render_target(0, bound);
    projection_mode = ProjectionMode::None;
  }
  RenderPlaySource& play = render_play_source();
  render_pass_lists_sort(h);
  const uint32_t c = play.play_phase_is_running(0) ? pc::kSelectorPlay : pc::kSelectorOutside;
  const EffectSet& s = h->effect_sets[play.play_phase_is_running(0) ? 1 : 0];
  clear_depth();
  render_set_stencil_mode(0, 0, pc::kStencilMask);
  render_pass_run(h, 0, c);

  if (h->compose_state != pc::kComposeFrozen) {
    const bool active = play.play_phase_is_running(0) != 0;
    // a says that the collector has main items to draw over the picture, b that the finished
    // picture must stay in a work target for composed_target. Both are settled before a target is
    // chosen, because earlier stages need them to know where to write.
    const bool a = hub_pass_active_6(h) && h->collector != nullptr && h->copy_token != nullptr &&
                   h->collector->main_item_count > 0;
    bool b = false;
    if (h->compose_state == pc::kComposeCapture) {
      b = (h->freeze_after_capture && !play.play_single_record_test() && active) ||
          (h->capture_effect == pc::kCaptureSlot4 && hub_pass_active_4(h)) ||
          (h->capture_effect == pc::kCaptureSlot5 && hub_pass_active_5(h));
    }
    const bool slot1 = hub_pass_active_1(h) && h->fx1_pass != nullptr && h->fx1_target != nullptr;
    auto wants_work_a = [&] { return fx_slot2_pass_active(h) || fx_slot3_pass_active(h) || a || b; };

    // The scene target; a stage whose target was never made is skipped.
    RenderTarget* x = nullptr;
    // x is the work target holding the picture so far; it is null when the picture is in the back
    // buffer or, under slot1, still in fx1_target.
    ColourSurface* t = bb;
    if (slot1) {
      t = h->fx1_target->surface;
    } else if (wants_work_a() && h->work_target_a != nullptr) {
      x = h->work_target_a;
      t = x->surface;
    }
    render_set_render_target(0, t);
    // The back buffer took the frame's clear, by the play phase, and the
    // scene's opaque shapes: only an off-screen scene target starts clear.
    if (pc::kClearSwitch && t != bb) render_clear_colour(t, h->clear_colour);
    for (int p = 1; p <= 4; ++p) render_pass_run(h, p, c);
    render_set_cull_mode(pc::kCullAfterScene);

    if (slot1) {
      ColourSurface* d = bb;
      if (wants_work_a() && h->work_target_a != nullptr) {
        x = h->work_target_a;
        d = x->surface;
      }
      render_pass_resolve_and_restore(h->fx1_target);
      glow_pass_run(h->fx1_pass, s.glow_params, h->fx1_target->texture, d);
    }
    // With a later stage waiting, the picture goes from work target a to b. With none, it goes to
    // the back buffer and x becomes null, which makes the stages below skip themselves.
    if (hub_pass_active_2(h) && h->fx2_pass != nullptr && h->work_target_a != nullptr) {
      ColourSurface* d = bb;
      if ((a || fx_slot3_pass_active(h) || b) && h->work_target_b != nullptr) {
        x = h->work_target_b;
        d = x->surface;
      } else {
        x = nullptr;
      }
      render_pass_resolve_and_restore(h->work_target_a);
      h->fx2_pass->apply(s.combine_params, h->work_target_a->texture, d);
    }
    if (a && x != nullptr) {
      render_pass_resolve_and_restore(x);
      Texture* source = x->texture;
      ColourSurface* d = bb;
      if ((b || fx_slot3_pass_active(h)) && hub_other_work_target(h, x) != nullptr) {
        x = hub_other_work_target(h, x);
        d = x->surface;
      } else {
        x = nullptr;
      }
      // The copy gives the destination the whole picture before the items are drawn; the collector
      // is handed the source texture, which is a different surface from d.
      copy_pass_run(h->copy_token, source, d);
      hub_collector_draw_main(h->collector, source);
    }

    render_pass_run(h, 5, c);
    render_pass_run(h, 7, c);
    if (fx_slot3_pass_active(h)) render_set_stencil_mode(1, 0, pc::kStencilMask);
    render_pass_run(h, 6, c);
    if (fx_slot3_pass_active(h)) render_set_stencil_mode(0, 0, pc::kStencilMask);
    render_pass_run(h, 8, c);

    if (fx_slot3_pass_active(h) && x != nullptr) {
      render_pass_resolve_and_restore(x);
      Texture* source = x->texture;
      ColourSurface* d = bb;
      if (b && hub_other_work_target(h, x) != nullptr) {
        x = hub_other_work_target(h, x);
        d = x->surface;
      } else {
        x = nullptr;
      }
      // The copy fills the destination in stencil mode 0 and the blur follows in mode 2, so
      // whatever the blur leaves untouched still shows the picture.
      copy_pass_run(h->copy_token, source, d);
      render_set_stencil_mode(2, 0, pc::kStencilMask);
      axis_blur_pass_run(h->fx3_pass, s.axis_blur_params, source, d);
      render_set_stencil_mode(0, 0, pc::kStencilMask);
    }

    // Reset only on frames that compose; a frozen frame skips this block and so keeps the target
    // of the last capture.
    h->composed_target = nullptr;
    if (b && x != nullptr) {
      // The plain case keeps x as it is. Slots 4 and 5 read x while they write, so they need the
      // other target; without it composed_target stays null and nothing is frozen.
      if (h->capture_effect == pc::kCapturePlain) {
        h->composed_target = x;
      } else if (RenderTarget* other = hub_other_work_target(h, x)) {
        h->composed_target = other;
        render_pass_resolve_and_restore(x);
        if (h->capture_effect == pc::kCaptureSlot5) {
          if (h->fx5_pass != nullptr && s.combine2_params != nullptr)
            h->fx5_pass->apply(s.combine2_params, x->texture, other->surface);
        } else if (h->capture_effect == pc::kCaptureSlot4) {
          if (h->fx4_pass != nullptr && s.blur_params != nullptr)
            blur_pass_run(h->fx4_pass, s.blur_params, x->texture, other->surface);
        }
      }
      if (h->composed_target != nullptr) {
        render_pass_resolve_and_restore(h->composed_target);
        if (h->freeze_after_capture) {
          // hub_frame_prepare copies the request over the state every frame, so both are set; with
          // the state alone, the next frame would return to the old request.
          h->compose_request = pc::kComposeFrozen;
          h->compose_state = pc::kComposeFrozen;
        }
      }
    }
  }

  // This copy brings the composed picture to the back buffer, also on frozen frames, before passes
  // 9 and 10 run.
  if (h->compose_state != 0 && h->composed_target != nullptr)
    copy_pass_run(h->copy_token, texture_of(h->composed_target), bb);
  render_pass_run(h, 9, c);
  render_pass_run(h, 10, c);
}

// The request is taken over once per frame, so one made while the passes run counts from the next
// frame.
void hub_frame_prepare(DrawingHub* h) {
  h->compose_state = h->compose_request;
  if (h->collector != nullptr) hub_collector_update(h->collector, step_length, render_play_source().play_is_suspended(1));
}

void render_frame_passes() {
  DrawingHub* h = drawing_hub;
  if (h == nullptr) return;
  hub_frame_prepare(h);
  render_pass_driver(h, frame_colour_surface());
  if (hub_frame_flag) hub_frame_flag = 0;
  pass_params_changed = 0;
  // The decay is applied once per frame without step_length, so the fade follows the frame rate.
  render_pulse_level *= pc::kRenderPulseDecay;
}

}  // namespace vantor
