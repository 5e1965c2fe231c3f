// The render-pass driver: once per frame, after the current game state has
// drawn, it runs the eleven passes in the order 0, 1, 2, 3, 4, 5, 7, 6, 8, 9,
// 10, each a sorted list of handler records, and threads the effect stages
// between them: the scene goes into the back buffer or into an off-screen
// target, the effect passes filter it from one target into the other, and
// the last stage writes the back buffer. A capture can keep the composed
// picture and show it frozen while only passes 0, 9 and 10 run.
#pragma once

#include <cstdint>
#include <vector>

#include "render/batches/post_params.h"

namespace vantor {

struct NamedRecord;
class HubItemCollector;

// The effect set of one play phase: flag_b is the collector composition's
// switch, the five records those of slots 1-5.
using EffectSet = PostProcessParamSet;

struct RenderPassRecord {
  uint8_t enabled = 1;
  uint8_t clear_depth = 0;
  float camera_word = 0.0f;   // the camera's pass word before the pass
  float camera_value = 0.0f;  // and its pass value
  uint32_t link_object = 0;
  uint32_t link_pass = 0;
};

struct DrawingHub {
  const char* name = nullptr;
  EffectSet effect_sets[2];  // 0 outside play, 1 in play
  float clear_colour[4] = {};
  RenderPassRecord passes[11];
  std::vector<NamedRecord*> pass_lists[11];
  uint8_t pass_list_dirty[11] = {};
  int32_t compose_state = 0;
  int32_t compose_request = 0;
  int32_t capture_effect = 2;
  uint8_t fx_enabled = 1;
  uint8_t fx1_enabled = 1;
  uint8_t fx2_enabled = 1;
  uint8_t fx3_enabled = 1;
  uint8_t fx4_enabled = 1;
  uint8_t fx5_enabled = 1;
  uint8_t fx0_enabled = 1;
  uint8_t freeze_after_capture = 0;
  GlowPass* fx1_pass = nullptr;
  CombinePass* fx2_pass = nullptr;
  HubItemCollector* collector = nullptr;
  CopyPass* copy_token = nullptr;
  AxisBlurPass* fx3_pass = nullptr;
  BlurPass* fx4_pass = nullptr;
  CombinePass* fx5_pass = nullptr;
  uint32_t target_formats[3] = {1, 1, 1};
  uint8_t target_flag = 1;
  RenderTarget* fx1_target = nullptr;
  RenderTarget* work_target_b = nullptr;
  RenderTarget* small_target_a = nullptr;
  RenderTarget* small_target_b = nullptr;
  RenderTarget* work_target_a = nullptr;
  RenderTarget* composed_target = nullptr;
  // 1 makes the flagged play query answer "running"; nothing here writes it.
  int32_t running_mode = 0;
};

// The one hub, null until hub_create.
extern DrawingHub* drawing_hub;
// A one-frame request byte, read by a pass-3 handler and cleared at the end
// of every frame.
extern uint8_t hub_frame_flag;
// A flash level that the HUD raises (the clock's beeps) and every frame
// decays.
extern float render_pulse_level;

// The object of the pass driver whose anchor value the scripts read; null
// while the driver has none.
struct RenderPassAnchor {
  float anchor_value = 0.0f;
};
extern RenderPassAnchor* render_pass_anchor;

// A record's handler: its argument in, a result whose low byte is OR-ed into
// the pass result.
using NamedRecordHandler = uint32_t (*)(uint32_t argument);

// What the hub renders into targets of their own before its passes (the
// front end's off-screen model views); null for nothing. The driver binds
// back the target it was given and lets the next pass load its camera.
using OffscreenPass = void (*)();
void render_offscreen_pass_set(OffscreenPass pass);

void render_frame_passes();
// The requested composition state and the collector's update.
void hub_frame_prepare(DrawingHub* hub);
void render_pass_driver(DrawingHub* hub, ColourSurface* back_buffer);
// selector 1 while play is active, 2 while it is not.
uint8_t render_pass_run(DrawingHub* hub, int32_t pass, uint32_t selector);
uint32_t named_record_invoke(const NamedRecord* record, uint32_t selector);
void render_pass_lists_sort(DrawingHub* hub);
bool named_record_order_less(const NamedRecord* a, const NamedRecord* b);

bool fx_slot2_pass_active(const DrawingHub* hub);
bool fx_slot3_pass_active(const DrawingHub* hub);
RenderTarget* hub_other_work_target(const DrawingHub* hub, const RenderTarget* target);

}  // namespace vantor
