// The effect emitter: an invisible element that, while it runs, posts effect
// items to the drawing hub at the points of a point set placed through an
// anchor element's world transform. The rate follows a raised cosine of the
// run's progress, and every point is used once, in random order, before any
// is used again. Screens derive their emitters and give the timing values.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

class UiPulseAnimator;

class UiEffectEmitter : public UiElement {
 public:
  // ui_effect_emitter_construct: the name formatted, at most 255 characters.
  explicit UiEffectEmitter(const char* name);
  void update(float dt) override;  // ui_effect_emitter_update

  // Time units added to the countdown after each emission; one that is not
  // positive stops the emitter from emitting (logged once).
  virtual float emission_interval();
  virtual float lead_time();
  virtual float run_length();
  virtual float unit();  // ui_effect_emitter_unit: 1.0
  // ui_effect_emitter_data: the shared parameter block's emitter entry.
  virtual const UiEmitterData* emitter_data();

  int32_t words_a[4] = {0, 0, 0, 0};
  UiElement* anchor = nullptr;
  int32_t words_b[3] = {0, 0, 0};
  UiPulseAnimator* first_animator = nullptr;
  UiPulseAnimator* second_animator = nullptr;
  uint8_t running = 0;
  float clock = 0.0f;
  float countdown = 0.0f;
  std::vector<Vec4> pool;  // the points not used yet in this cycle
  char name[256];
  uint8_t refused_interval_logged = 0;
};

// Restarts the animators, runs from minus the lead time, plays the sound.
void ui_effect_emitter_start(UiEffectEmitter* emitter);

// Where the emitter posts its items (the drawing hub's hub_add_item);
// replaceable so a test can read what is posted.
using UiHubItemSink = void (*)(const Vec4* position, const void* effect, int32_t arg_a, int32_t arg_b);
extern UiHubItemSink ui_hub_item_sink;

}  // namespace vantor
