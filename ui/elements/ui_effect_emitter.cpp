/*
 * Posts effect items at randomly picked points while running, at a pace that follows the run's
 * progress. Starting sets the clock and the countdown; each update then moves both on, and once
 * the countdown is used up it takes points from the pool, places them through the anchor and hands
 * them to the hub sink.
 */
#include "ui/elements/ui_effect_emitter.h"

#include <cmath>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "platform/maths/random.h"
#include "render/hub/item_collector.h"
#include "sound/sound_layer.h"
#include "ui/animation/ui_animator.h"
#include "ui/constants.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
void post_to_hub(const Vec4* position, const void* effect, int32_t arg_a, int32_t arg_b) {
  hub_add_item(position, static_cast<const HubItemStyle*>(effect), arg_a, arg_b);
}
}  // namespace

UiHubItemSink ui_hub_item_sink = &post_to_hub;

UiEffectEmitter::UiEffectEmitter(const char* n) : UiElement(uc::kEmitterClassName) {
  std::snprintf(name, sizeof name, uc::kEmitterNameFormat, n != nullptr ? n : "");
}

float UiEffectEmitter::emission_interval() { return uc::kEmitterInterval; }
float UiEffectEmitter::lead_time() { return uc::kEmitterLeadTime; }
float UiEffectEmitter::run_length() { return uc::kEmitterRunLength; }
float UiEffectEmitter::unit() { return 1.0f; }
const UiEmitterData* UiEffectEmitter::emitter_data() { return ui_game_services().emitter_data(); }

void ui_effect_emitter_start(UiEffectEmitter* e) {
  if (e->first_animator != nullptr) ui_pulse_animator_restart(e->first_animator);
  if (e->second_animator != nullptr) ui_pulse_animator_restart(e->second_animator);
  e->running = 1;
  // The clock counts up from below zero, and until it gets there the progress is held at the lower
  // clamp.
  e->clock = -e->lead_time();
  e->countdown = e->lead_time();
  sound_trigger(uc::kEmitterStartSound);
}

void UiEffectEmitter::update(float dt) {
  UiElement::update(dt);
  if (running == 0) return;
  clock += dt;
  float progress = clock / run_length();
  if (progress < 0.0f)
    progress = uc::kEmitterLowerClamp;
  else if (progress - 1.0f >= 0.0f)
    progress = uc::kEmitterUpperClamp;
  const float rate = uc::kHalfFactor * std::cos(progress * uc::kEmitterAngleFactor) + uc::kHalfFactor;
  countdown -= rate * dt;
  if (countdown > 0.0f) return;
  // Adding an interval that is not positive would never lift the countdown.
  const float interval = emission_interval();
  // The negated test also refuses a NaN interval, which a plain <= 0 would let through.
  if (!(interval > 0.0f)) {
    if (refused_interval_logged == 0)
      spdlog::warn("ui: the effect emitter {} has an emission interval of {}; it emits nothing", name, interval);
    refused_interval_logged = 1;
    return;
  }
  // A long frame catches up by emitting several times: a countdown of -0.5 with an interval of
  // 0.25 emits at -0.5, -0.25 and 0, and ends at 0.25.
  while (countdown <= 0.0f) {
    const UiEmitterData* data = emitter_data();
    // Refilled only when empty, so a changed point set is first seen once the current cycle is
    // used up.
    if (pool.empty() && data != nullptr && data->points != nullptr) {
      pool.resize(size_t(data->count > 0 ? data->count : 0));
      for (size_t i = 0; i < pool.size(); ++i)
        pool[i] = {data->points[3 * i], data->points[3 * i + 1] * uc::kEmitterVerticalScale, data->points[3 * i + 2],
                   1.0f};
    }
    if (!pool.empty()) {
      const size_t k = size_t(mt19937_next(&game_random()) % uint32_t(pool.size()));
      const Vec4 point = pool[k];
      // The last point fills the gap; the pool's order is free because the pick is random.
      pool[k] = pool.back();
      pool.pop_back();
      Vec4 placed = point;
      if (anchor != nullptr) vec4_transform_mat4(&placed, &point, ui_element_world_matrix(anchor));
      if (data != nullptr && data->effect != nullptr) ui_hub_item_sink(&placed, data->effect, 1, 1);
    }
    // Added even when nothing was posted, or missing point data would keep the loop from ending.
    countdown += interval;
  }
}

}  // namespace vantor
